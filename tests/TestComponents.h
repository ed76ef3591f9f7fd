#pragma once

#include "platform/data/ComponentRegistry.h"

// A component or data-asset type that only a test program knows, registered as PLATFORM_COMPONENT and
// PLATFORM_ASSET register the layers' types, at global scope, and added to the registry when the program starts:
// test sources are linked whole, so this static initialiser always runs.
#define PINFLOW_TEST_COMPONENT(Type, ...)                                                                              \
    PLATFORM_COMPONENT(Type __VA_OPT__(, ) __VA_ARGS__)                                                                \
    PINFLOW_REGISTER_AT_START(Type)
#define PINFLOW_TEST_ASSET(Type, ...)                                                                                  \
    PLATFORM_ASSET(Type __VA_OPT__(, ) __VA_ARGS__)                                                                    \
    PINFLOW_REGISTER_AT_START(Type)

#define PINFLOW_REGISTER_AT_START(Type)                                                                                \
    namespace                                                                                                          \
    {                                                                                                                  \
    [[maybe_unused]] const bool PLATFORM_CONCAT(s_testTypeRegistered,                                                  \
                                                __LINE__) = (::platform::registration::RegisterType<Type>(), true);    \
    }

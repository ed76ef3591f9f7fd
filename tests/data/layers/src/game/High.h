#pragma once

#include "core/Low.h"
#include "platform/Base.h"

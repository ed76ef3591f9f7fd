#pragma once

namespace VXCore
{
// Registers every component and data-asset type of the framework for data files, with its other start-up hooks.
// Made once by the app's main and by the test mains, after the layers below; a second call does nothing.
void RegisterCoreTypes();
} // namespace VXCore

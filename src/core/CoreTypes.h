#pragma once

namespace VXCore
{
// Registers every component and data-asset type of the framework for data files, with its other start-up hooks.
// Registers the layers it links first. Made by the app's main and by the test mains; a second call does nothing.
void RegisterCoreTypes();
} // namespace VXCore

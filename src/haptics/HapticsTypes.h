#pragma once

namespace VXHaptics
{
// Registers every component and data-asset type of the haptics layer for data files, with its other start-up hooks.
// Registers the layers it links first. Made by the app's main and by the test mains; a second call does nothing.
void RegisterHapticsTypes();
} // namespace VXHaptics

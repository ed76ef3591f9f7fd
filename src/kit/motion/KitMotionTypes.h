#pragma once

namespace VXGameplay
{
// Registers every component and data-asset type of the motion kit for data files, with its other start-up hooks.
// Registers the layers it links first. Made by the app's main and by the test mains; a second call does nothing.
void RegisterKitMotionTypes();
} // namespace VXGameplay

#pragma once

namespace VXUserInterface
{
// Registers every component and data-asset type of the pop-up layer for data files, with its other start-up hooks.
// Registers the layers it links first. Made by the app's main and by the test mains; a second call does nothing.
void RegisterUITypes();
} // namespace VXUserInterface

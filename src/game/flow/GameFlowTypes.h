#pragma once

// Registers every component and data-asset type of the game's flow for data files, with its other start-up hooks.
// Made once by the app's main and by the test mains, after the layers below; a second call does nothing.
void RegisterGameFlowTypes();

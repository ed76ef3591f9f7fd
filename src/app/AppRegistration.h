#pragma once

namespace pinflow
{
// Registers the types and hooks of every layer, lowest first, then the app's own; made once by main (and by the
// tests that load the shipped game). A second call does nothing.
void RegisterEveryLayer();

// The app's own hooks and resolvers, each in its file.
void AddPreferenceStoreHook();
void AddGameControllerHooks();
void AddWorldReplayTargets();
void AddStateHashHooks();
} // namespace pinflow

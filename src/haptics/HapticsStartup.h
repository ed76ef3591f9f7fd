#pragma once

namespace VXHaptics::Haptics
{
// Gives the start-up its haptics stage: a "Haptics" node with the manager, installed as Vovirare's haptics access.
void InstallHapticsStage();
} // namespace VXHaptics::Haptics

#pragma once

namespace VXAudio
{
// Gives the start-up its audio stage: the manager over the scene's audio interface, installed as Vovirare's audio
// access.
void InstallAudioStage();
} // namespace VXAudio

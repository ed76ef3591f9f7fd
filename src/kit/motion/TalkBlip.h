#pragma once

#include "platform/scene/Delegate.h"

namespace VXGameplay
{
// The text writer's talk blip: the sound list's `Talk` clip played through the framework's audio access
// (no delay, forced, not looping, no callback, the effects channel, pitch 1).
class TalkBlip
{
  public:
    static void Play();
    // Told of every blip, after the sound was asked for (read-outs and tests).
    static inline platform::Delegate<> Played;
};
} // namespace VXGameplay

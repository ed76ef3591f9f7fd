#include "TalkBlip.h"

namespace VXGameplay
{
// The audio access is not part of the framework yet: until it is, the blip is silent and only Played is raised.
void TalkBlip::Play() { Played.Raise(); }
}  // namespace VXGameplay

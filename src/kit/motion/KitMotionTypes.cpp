/*
 * Holds one list of the layer's types and expands it twice: first at file scope to declare a
 * registration for each type, then inside RegisterKitMotionTypes to call them. Because both passes
 * read the same list, a declaration can't lack its call or the other way round. The function
 * guards itself with a flag, runs the core and audio layers' registration, and only then walks its
 * own list. A new type needs its header included above and one X line in the list.
 */
#include "KitMotionTypes.h"

#include "audio/AudioTypes.h"
#include "core/CoreTypes.h"
#include "kit/motion/CameraAutoFit.h"
#include "kit/motion/InfinityControls.h"
#include "kit/motion/Pattern.h"
#include "kit/motion/PatternDrawer.h"
#include "kit/motion/PatternMovement.h"
#include "kit/motion/RankedPlayer.h"
#include "kit/motion/Ranking.h"
#include "kit/motion/RankingCell.h"
#include "kit/motion/RankingWidget.h"
#include "kit/motion/RealTimeRankingWidget.h"
#include "kit/motion/Spline.h"
#include "kit/motion/SplineDrawer.h"
#include "kit/motion/SplinePlacer.h"
#include "kit/motion/SwipeDetector.h"
#include "kit/motion/TextWriter.h"
#include "kit/motion/TimerWidget.h"
#include "kit/motion/TouchArea.h"
#include "kit/motion/UIFollowWorldSpaceObject.h"
#include "kit/motion/gallery/KitGalleryPager.h"
#include "kit/motion/gallery/LeaderboardGalleryRow.h"
#include "kit/motion/gallery/PoolGalleryRow.h"
#include "kit/motion/gallery/SwipeGalleryReadout.h"
#include "kit/motion/gallery/TextGalleryRow.h"
#include "kit/motion/gallery/TimerGalleryRow.h"
#include "kit/motion/gallery/TweenGalleryRow.h"
#include "platform/data/ComponentRegistry.h"

#include <utility>

// Every type registered by a PLATFORM_COMPONENT or PLATFORM_ASSET in this layer's sources. A type left out is
// never registered; the layer's registration test compares this list with the sources.
#define KIT_MOTION_TYPES(X)                                                                                            \
    X(VXGameplay::CameraAutoFit)                                                                                       \
    X(VXGameplay::InfinityControls)                                                                                    \
    X(VXGameplay::KitGalleryPager)                                                                                     \
    X(VXGameplay::LeaderboardGalleryRow)                                                                               \
    X(VXGameplay::Pattern)                                                                                             \
    X(VXGameplay::PatternDrawer)                                                                                       \
    X(VXGameplay::PatternMovement)                                                                                     \
    X(VXGameplay::PoolGalleryRow)                                                                                      \
    X(VXGameplay::RankedPlayer)                                                                                        \
    X(VXGameplay::Ranking)                                                                                             \
    X(VXGameplay::RankingCell)                                                                                         \
    X(VXGameplay::RankingWidget)                                                                                       \
    X(VXGameplay::RealTimeRankingWidget)                                                                               \
    X(VXGameplay::Spline)                                                                                              \
    X(VXGameplay::SplineDrawer)                                                                                        \
    X(VXGameplay::SplinePlacer)                                                                                        \
    X(VXGameplay::SwipeDetector)                                                                                       \
    X(VXGameplay::SwipeGalleryReadout)                                                                                 \
    X(VXGameplay::TextGalleryRow)                                                                                      \
    X(VXGameplay::TextWriter)                                                                                          \
    X(VXGameplay::TimerGalleryRow)                                                                                     \
    X(VXGameplay::TimerWidget)                                                                                         \
    X(VXGameplay::TouchArea)                                                                                           \
    X(VXGameplay::TweenGalleryRow)                                                                                     \
    X(VXGameplay::UIFollowWorldSpaceObject)

// The macro's name is passed without parentheses, so it isn't expanded here but once per X line,
// with that type as its argument. The list puts no semicolon between entries, so whatever macro is
// passed must give text that can stand directly beside its neighbours. The names are written with
// their namespace, which lets the same list work here and inside VXGameplay below.
KIT_MOTION_TYPES(PLATFORM_DECLARE_REGISTRATION)

namespace VXGameplay
{
void RegisterKitMotionTypes()
{
    // The flag is set before the work starts, not after it, so a call that comes back here while
    // registration is still running returns at once instead of recursing. It also stays set if a
    // registration throws, so a later call won't try again. It is a plain bool, so calls must not
    // overlap on several threads.
    static bool s_registered = false;
    if (std::exchange(s_registered, true))
        return;
    // The layers it links first: its types may build on theirs, and its data uses them.
    VXCore::RegisterCoreTypes();
    VXAudio::RegisterAudioTypes();
    // Calls run in the order of the list, which is alphabetical by class name and not by
    // dependency: Pattern comes before the PatternMovement it plays.
    KIT_MOTION_TYPES(PLATFORM_CALL_REGISTRATION)
}
} // namespace VXGameplay

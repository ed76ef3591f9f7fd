/*
 * Registers this layer's components and assets with the platform. The types stand in one list
 * macro that takes another macro as its argument, so the same list is expanded twice: at global
 * scope with the declaring macro, and inside RegisterKitProgressionTypes with the calling one.
 * That function does its work on the first call only, starting with the core, audio and UI layers,
 * going on to the list and ending with the kit's sprites.
 */
#include "KitProgressionTypes.h"

#include "audio/AudioTypes.h"
#include "core/CoreTypes.h"
#include "kit/progression/Analytics.h"
#include "kit/progression/AndroidAdIcon.h"
#include "kit/progression/CoinWidget.h"
#include "kit/progression/CosmeticData.h"
#include "kit/progression/CosmeticManager.h"
#include "kit/progression/ExpData.h"
#include "kit/progression/Experience.h"
#include "kit/progression/ExperienceManager.h"
#include "kit/progression/ExperienceWidget.h"
#include "kit/progression/KitSprites.h"
#include "kit/progression/PrizeBoxKeyCell.h"
#include "kit/progression/ProgressRewardItem.h"
#include "kit/progression/ProgressRewardManager.h"
#include "kit/progression/ResourcesManager.h"
#include "kit/progression/ResourcesWidget.h"
#include "kit/progression/ScoreManager.h"
#include "kit/progression/ScoreWidget.h"
#include "kit/progression/SimpleBank.h"
#include "kit/progression/SimplePaletteManager.h"
#include "kit/progression/SimplePaletteScriptable.h"
#include "kit/progression/UpgradeButton.h"
#include "kit/progression/UpgradeData.h"
#include "kit/progression/UpgradeManager.h"
#include "kit/progression/VideoEarningsButtons.h"
#include "kit/progression/gallery/GalleryRows.h"
#include "kit/progression/gallery/ProgressionGalleryReport.h"
#include "kit/progression/gallery/ProgressionGallerySetup.h"
#include "kit/progression/popups/OfflineEarningsPopUp.h"
#include "kit/progression/popups/PopUpCosmeticUnlock.h"
#include "kit/progression/popups/PopUpProgressReward.h"
#include "platform/data/ComponentRegistry.h"
#include "ui/UITypes.h"

#include <utility>

// Every type registered by a PLATFORM_COMPONENT or PLATFORM_ASSET in this layer's sources. A type left out is
// never registered; the layer's registration test compares this list with the sources.
#define KIT_PROGRESSION_TYPES(X)                                                                                       \
    X(VXGameplay::Analytics)                                                                                           \
    X(VXGameplay::AndroidAdIcon)                                                                                       \
    X(VXGameplay::BankGalleryRow)                                                                                      \
    X(VXGameplay::CoinWidget)                                                                                          \
    X(VXGameplay::CosmeticData)                                                                                        \
    X(VXGameplay::CosmeticGalleryRow)                                                                                  \
    X(VXGameplay::CosmeticManager)                                                                                     \
    X(VXGameplay::ExpData)                                                                                             \
    X(VXGameplay::Experience)                                                                                          \
    X(VXGameplay::ExperienceGalleryRow)                                                                                \
    X(VXGameplay::ExperienceManager)                                                                                   \
    X(VXGameplay::ExperienceWidget)                                                                                    \
    X(VXGameplay::OfflineEarningsGalleryRow)                                                                           \
    X(VXUserInterface::OfflineEarningsPopUp)                                                                           \
    X(VXUserInterface::PopUpCosmeticUnlock)                                                                            \
    X(VXUserInterface::PopUpProgressReward)                                                                            \
    X(VXGameplay::PrizeBoxKeyCell)                                                                                     \
    X(VXGameplay::ProgressRewardGalleryRow)                                                                            \
    X(VXGameplay::ProgressRewardItem)                                                                                  \
    X(VXGameplay::ProgressRewardManager)                                                                               \
    X(VXGameplay::ProgressionGalleryReport)                                                                            \
    X(VXGameplay::ProgressionGallerySetup)                                                                             \
    X(VXGameplay::ResourcesGalleryRow)                                                                                 \
    X(VXGameplay::ResourcesManager)                                                                                    \
    X(VXGameplay::ResourcesWidget)                                                                                     \
    X(VXGameplay::ScoreGalleryRow)                                                                                     \
    X(VXGameplay::ScoreManager)                                                                                        \
    X(VXGameplay::ScoreWidget)                                                                                         \
    X(VXGameplay::SimpleBank)                                                                                          \
    X(VXGameplay::SimplePaletteManager)                                                                                \
    X(VXGameplay::SimplePaletteScriptable)                                                                             \
    X(VXGameplay::UpgradeButton)                                                                                       \
    X(VXGameplay::UpgradeData)                                                                                         \
    X(VXGameplay::UpgradeManager)                                                                                      \
    X(VXGameplay::VideoEarningsButtons)

// The entries carry their full namespace, three of them VXUserInterface, so the list is expanded
// here outside any namespace and ahead of the function that expands it again. Nothing separates
// one entry from the next, so a macro passed as X has to bring its own semicolon or body. Each
// entry but the last needs its trailing backslash, and a line comment inside the list would
// swallow the entries after it, because the backslashes join the lines before comments are
// removed.
KIT_PROGRESSION_TYPES(PLATFORM_DECLARE_REGISTRATION)

namespace VXGameplay
{
void RegisterKitProgressionTypes()
{
    // The exchange sets the flag and returns its old value: the first call gets false and goes on,
    // a later one gets true and returns. As the flag is set before any work is done, a call that
    // comes back here from one of the registrations below returns at once instead of recursing. It
    // also means that a first call cut short by an exception is not repeated. The flag is a plain
    // bool without a lock, so calls have to come from one thread at a time.
    static bool s_registered = false;
    if (std::exchange(s_registered, true))
        return;
    // The layers it links first: its types may build on theirs, and its data uses them.
    VXCore::RegisterCoreTypes();
    VXAudio::RegisterAudioTypes();
    // Three pop-ups in the list below share this layer's namespace but are declared under this
    // kit's popups folder, and the list registers them.
    VXUserInterface::RegisterUITypes();
    // Runs the calling macro for each entry from top to bottom. The list is sorted by type name
    // and not by dependency, so an entry that needed another one registered before it would have
    // to be placed with that in mind.
    KIT_PROGRESSION_TYPES(PLATFORM_CALL_REGISTRATION)
    KitSprites::Add();
}
} // namespace VXGameplay

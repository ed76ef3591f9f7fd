#pragma once

#include "kit/progression/Result.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace platform
{
class Image;
class Text;
} // namespace platform

namespace VXGameplay
{
// Kit gallery rows: the small actions the gallery's buttons call that the kit itself does not offer as one call.

// Earns and spends fixed amounts of bank money.
class BankGalleryRow final : public platform::Component
{
  public:
    std::int64_t m_earnAmount = 100;
    std::int64_t m_spendAmount = 250;

    void Earn();
    // Logs whether the bank could afford it.
    void Spend();
};

// Scores points and ends the run by showing the game-over panel again.
class ScoreGalleryRow final : public platform::Component
{
  public:
    std::int32_t m_points = 10;
    platform::Weak<platform::Node> m_gameOverPanel; // carries a game-over score widget

    void AddPoints();
    void EndRun();

  private:
    platform::Routine ShowClosedRun();
};

// Gives experience points, and pays each level-up's reward into the bank, saying so.
class ExperienceGalleryRow final : public platform::Component
{
  public:
    std::int32_t m_xpPerPress = 40;
    platform::Weak<platform::Text> m_rewardLabel;
    // {0}: the level reached, as the widget numbers it; {1}: the reward.
    std::string m_rewardFormat = "Lv {0} reached: +${1} into the bank";

    void GiveXP();

  protected:
    void Start() override;

  private:
    void HandleLevelUp(std::int32_t level, std::int32_t reward);
};

// Finds an amount of one resource.
class ResourcesGalleryRow final : public platform::Component
{
  public:
    std::string m_resource;
    std::int64_t m_amount = 1500;

    void Find();
};

// Shows the equipped cosmetic, cycles through the unlocked ones and offers the next locked one through the
// cosmetic-unlock pop-up.
class CosmeticGalleryRow final : public platform::Component
{
  public:
    platform::Weak<platform::Text> m_equippedLabel;
    platform::Weak<platform::Image> m_equippedImage; // shows the equipped item's picture, when set
    std::string m_labelFormat = "Wearing {0}";

    void Next();
    void Previous();

    // Opens the pop-up for the first locked catalogue item; it awards the item when it closes.
    void UnlockNext();

  protected:
    void Start() override;

  private:
    void HandleEquipped(const std::string& clientID);
    void ShowEquipped();

    platform::Weak<platform::Node> m_openPopUp;
};

// Runs the progress-reward entry point and says how the flow ended.
class ProgressRewardGalleryRow final : public platform::Component
{
  public:
    platform::Weak<platform::Text> m_resultLabel;
    std::int32_t m_level = 0;

    void TryFlow();

  private:
    void HandleResult(Result result);
};

// Sends the app to the background and back as if `m_secondsAway` seconds of wall-clock time had passed between,
// so the offline earnings can be seen without waiting (a development aid of the gallery only), and explains the sum
// the pop-up offers.
class OfflineEarningsGalleryRow final : public platform::Component
{
  public:
    std::int32_t m_secondsAway = 125;
    platform::Weak<platform::Text> m_explanation;
    // {0}: time away; {1}: the time paid for, at most two hours; {2}: its whole minutes; {3}: the rate as the upgrade
    // shows it; {4}: the whole coins a minute paid; {5}: the sum.
    std::string m_explanationFormat = "{0} away, {1} paid for: {2} min \u00D7 ${4} ({3} rounded) = ${5}";

    void GoAway();

  private:
    void Explain();
};
} // namespace VXGameplay

#pragma once

#include "platform/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform
{
class Text;
}

namespace VXGameplay
{
// Kit gallery: reports the progression kit for headless runs. Each change is a log line ("Kit gallery: money
// 150"); the `--summary` line carries the balance, upgrade levels, experience level, records, equipped cosmetic and
// the texts of the labels listed.
class ProgressionGalleryReport final : public platform::Component
{
  public:
    std::vector<std::string> m_upgrades;                  // registered upgrade names to report
    std::vector<platform::Weak<platform::Text>> m_labels; // reported under their node names

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    void HandleMoney(std::int64_t money);
    void HandleUpgrade(const std::string& name);
    void HandleLevelUp(std::int32_t level, std::int32_t reward);
    void HandleEquipped(const std::string& clientID);
    void HandleUnlocked(const std::string& clientID);
};
} // namespace VXGameplay

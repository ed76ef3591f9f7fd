#pragma once

#include "KitDelegates.h"

#include "core/SceneSingleton.h"

#include <cstdint>

namespace VXGameplay
{
// The player's soft currency: one signed 64-bit balance, written through to "simple_bank_money" on every change
// and announced on MoneyValueChanged. Never flushes the store itself.
class SimpleBank final : public VXCore::SceneSingleton<SimpleBank>
{
  public:
    // Raised with the new balance after every change and once after loading.
    static inline LongDelegate MoneyValueChanged;

    std::int64_t Money() const
    {
        return m_money;
    }
    // Any sign; the balance may go below zero. Held at the 64-bit limits rather than wrapping.
    void AddMoney(std::int64_t money);
    void OverrideMoney(std::int64_t money);
    // False, changing nothing, when the balance is below `cost`.
    bool Purchase(std::int64_t cost);
    bool CanAfford(std::int64_t cost) const
    {
        return m_money >= cost;
    }

    static void SendMoneyValueChanged(std::int64_t newValue);

  protected:
    void Init() override;

  private:
    void Store(std::int64_t money);

    std::int64_t m_money = 0;
};
} // namespace VXGameplay

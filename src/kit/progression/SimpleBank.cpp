/*
 * Loads the stored balance in Init, then sends each later change through Store, which updates
 * memory, the stored value and the listeners in that order.
 */
#include "SimpleBank.h"

#include "KitArithmetic.h"

#include "core/Tovaro.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "platform/data/ComponentRegistry.h"

namespace VXGameplay
{
void SimpleBank::Init()
{
    m_money = VXCore::Tovaro::GetLong(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, 0);
    SendMoneyValueChanged(m_money);
}

void SimpleBank::AddMoney(std::int64_t money)
{
    Store(SaturatingAdd(m_money, money));
}

void SimpleBank::OverrideMoney(std::int64_t money)
{
    Store(money);
}

bool SimpleBank::Purchase(std::int64_t cost)
{
    // A cost equal to the balance is accepted: with 100, a cost of 100 leaves 0, while 101 returns
    // here before Store, so nothing is written or raised.
    if (m_money < cost)
        return false;
    Store(SaturatingSub(m_money, cost));
    return true;
}

void SimpleBank::SendMoneyValueChanged(std::int64_t newValue)
{
    MoneyValueChanged.Raise(newValue);
}

void SimpleBank::Store(std::int64_t money)
{
    m_money = money;
    VXCore::Tovaro::SetLong(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, m_money);
    SendMoneyValueChanged(m_money);
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::SimpleBank, method("AddMoney", &Self::AddMoney),
                   method("OverrideMoney", &Self::OverrideMoney))

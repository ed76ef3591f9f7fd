/*
 * Spends a hint when pressed and keeps the label telling what the next one costs. A press looks
 * for the first solution pin still in place, pays with the level's free hint or with coins, and
 * then points the hand at that pin. The per-frame update compares the manager's level instance
 * with the one last shown, and rewrites the label when they differ or when the shortage message
 * runs out.
 */
#include "HintButton.h"

#include "Key.h"
#include "PointingHand.h"

#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelRecords.h"
#include "game/flow/ParTimeJudge.h"
#include "kit/progression/SimpleBank.h"
#include "platform/app/Log.h"
#include "platform/app/TextFormat.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

#include <string>

namespace
{
const GameManager* Manager()
{
    return platform::FindFirstObjectOfType<GameManager>();
}

int LevelInPlay()
{
    const GameManager* manager = Manager();
    return ParTimeJudge::ListIndex(manager ? manager->LevelInPlay() : 0);
}
} // namespace

platform::Node* HintButton::NextPin(const Level& level)
{
    for (const auto& ref : level.m_solution)
    {
        platform::Node* node = ref.Get();
        const Key* pin = node ? node->GetComponent<Key>() : nullptr;
        // A pin already sliding out is still active, so it is skipped by its removal flag.
        if (pin && node->ActiveInHierarchy() && !pin->IsRemoving())
            return node;
    }
    return nullptr;
}

bool HintButton::NextHintFree()
{
    return !LevelRecords::FreeHintTaken(LevelInPlay());
}

void HintButton::OnPressed()
{
    const GameManager* manager = Manager();
    const Level* level = manager ? manager->GetLevel() : nullptr;
    PointingHand* hand = m_hand.Get();
    // These tests come before any payment, so a press while the hand is still pointing costs
    // nothing.
    if (!manager || !manager->IsPlaying() || !level || !hand || hand->IsPointing())
        return;
    platform::Node* pin = NextPin(*level);
    if (!pin)
    {
        platform::Log::Info("Hint: no pin of the solution is left");
        return;
    }
    const int index = LevelInPlay();
    // The bank is asked only once the free hint is gone; a missing bank counts as one that cannot
    // pay.
    if (!LevelRecords::FreeHintTaken(index))
        LevelRecords::TakeFreeHint(index);
    else if (VXGameplay::SimpleBank* bank = VXGameplay::SimpleBank::Instance(); !bank || !bank->Purchase(m_price))
    {
        platform::Log::Info("Hint: " + std::to_string(m_price) + " coins needed");
        // Set before ShowLabel, which picks the shortage text by this countdown.
        m_shortLeft = m_shortSeconds;
        ShowLabel();
        return;
    }
    platform::Log::Info("Hint: " + pin->name);
    hand->PointAt(pin);
    ShowLabel();
}

void HintButton::Update()
{
    // The label changes with the level in play and after a press; the store is not read every frame.
    const GameManager* manager = Manager();
    // No manager gives -1, while m_shownInstance starts at -2, so the label is written on the
    // first update even then.
    const int instance = manager ? manager->LevelInstance() : -1;
    // True only in the frame that crosses zero: 0.01 s left and a 0.016 s step give -0.006, and
    // later frames skip the subtraction.
    const bool shortEnded = m_shortLeft > 0.0f && (m_shortLeft -= platform::Time::unscaledDeltaTime) <= 0.0f;
    if (instance != m_shownInstance || shortEnded)
    {
        m_shownInstance = instance;
        ShowLabel();
    }
}

void HintButton::ShowLabel()
{
    platform::Text* label = m_label.Get();
    if (!label)
        return;
    const long long price = static_cast<long long>(m_price);
    if (m_shortLeft > 0.0f)
        label->m_text = platform::TextFormat::Format(m_shortFormat, price);
    else
        label->m_text = NextHintFree() ? m_freeText : platform::TextFormat::Format(m_priceFormat, price);
}

PLATFORM_COMPONENT(HintButton, FIELD(m_hand), FIELD(m_label), FIELD(m_price), FIELD(m_freeText), FIELD(m_priceFormat),
                   FIELD(m_shortFormat), FIELD(m_shortSeconds), method("OnPressed", &HintButton::OnPressed));

/*
 * Checks how experience points turn into levels, progress, events and saved values, and how a bar
 * with two labels follows them. MakeManager puts an ExperienceManager and the Experience holding
 * its level table on one node; tests then call GiveXP and read the level, the points left and the
 * normalised progress. In the plain mode the cost of a level is taken off the points, while in the
 * accumulative mode the points keep growing and are measured against the table's totals. Saving
 * goes through the preference store and takes place when the manager is told to save between
 * boots.
 */
#include "kit/progression/Experience.h"

#include "KitTestSupport.h"

#include "kit/progression/ExperienceWidget.h"
#include "platform/data/NodeBuilder.h"
#include "platform/ui/Image.h"

#include <vector>

using namespace VXGameplay;
using kit_test::KitTest;
using platform::PreferenceStore;

namespace
{
std::shared_ptr<ExpData> Table(std::vector<LevelData> levels)
{
    auto data = std::make_shared<ExpData>();
    data->levelData = std::move(levels);
    return data;
}

class ExperienceTest : public KitTest
{
  protected:
    // The manager and its Experience on one node, added in either order.
    ExperienceManager& MakeManager(std::shared_ptr<ExpData> table, bool accumulative, bool save,
                                   bool managerFirst = true)
    {
        // The node stays out of the scene until both components are configured and attached, so
        // neither can start with an empty table or without its partner.
        auto node = platform::Node::CreateDetached("Experience");
        auto manager = std::make_unique<ExperienceManager>();
        manager->m_saveBetweenBoots = save;
        auto experience = std::make_unique<Experience>();
        experience->m_xpData = std::move(table);
        experience->m_accumulativeXP = accumulative;
        // Taken before the pointer is moved into the node. The node owns the manager from then on,
        // and the returned reference ends with it, for instance at a Relaunch.
        ExperienceManager* managerPtr = manager.get();
        if (managerFirst)
        {
            node->AddComponent(std::move(manager));
            node->AddComponent(std::move(experience));
        }
        else
        {
            node->AddComponent(std::move(experience));
            node->AddComponent(std::move(manager));
        }
        m_engine->ActiveScene()->AddRoot(std::move(node));
        return *managerPtr;
    }

    // Called after MakeManager, so that the list begins with the first GiveXP. Relaunch clears
    // these static events, so a test that goes on recording after it must subscribe again.
    void Record()
    {
        ExperienceManager::LevelUp.Subscribe(
            platform::Callback<std::int32_t, std::int32_t>::Lambda([this](std::int32_t level, std::int32_t reward) {
                m_events.push_back("LevelUp " + std::to_string(level) + " " + std::to_string(reward));
            }));
        ExperienceManager::XPChanged.Subscribe(platform::Callback<float>::Lambda(
            [this](float progress) { m_events.push_back("XPChanged " + std::to_string(progress)); }));
    }

    std::vector<std::string> m_events;
};
} // namespace

TEST_F(ExperienceTest, NonAccumulativeGainsOneLevelPerCallAndRepeatsTheLastLevel)
{
    ExperienceManager& manager = MakeManager(Table({{100, 7}, {200, 9}}), false, false);
    Record();
    // 250 points pay the 100 of the first entry and leave 150, a progress of 150 / 200 = 0.75. The
    // reported reward is 9, from the entry of the level reached, not the 7 of the level left.
    manager.GiveXP(250);
    EXPECT_EQ(manager.Level(), 1);
    EXPECT_EQ(manager.CurrentXP(), 150);
    manager.GiveXP(0);
    EXPECT_EQ(manager.Level(), 1);
    // 150 + 50 meets the 200 of the last entry. There is no further level, so level 1 is announced
    // again and the points drop to 0.
    manager.GiveXP(50);
    EXPECT_EQ(manager.Level(), 1);
    EXPECT_EQ(manager.CurrentXP(), 0);
    const std::vector<std::string> expected = {"LevelUp 1 9", "XPChanged 0.750000", "XPChanged 0.750000", "LevelUp 1 9",
                                               "XPChanged 0.000000"};
    EXPECT_EQ(m_events, expected);
}

TEST_F(ExperienceTest, AccumulativeProgressIsMeasuredWithinTheBand)
{
    ExperienceManager& manager = MakeManager(Table({{100, 0}, {250, 0}, {400, 0}}), true, false);
    // 120 lies in the band from 100 to 250, so the progress is 20 / 150, or 2 / 15.
    manager.GiveXP(120);
    EXPECT_EQ(manager.Level(), 1);
    EXPECT_NEAR(manager.CurrentXPNormalized(), 2.0f / 15.0f, 1e-6f);
    // Back at 100, the lower edge of the band, the progress is exactly 0.
    manager.GiveXP(-20);
    EXPECT_FLOAT_EQ(manager.CurrentXPNormalized(), 0.0f);
}

TEST_F(ExperienceTest, AZeroWideBandAtTheLastLevelReadsFullOnceReachedAndEmptyBelow)
{
    ExperienceManager& manager = MakeManager(Table({{100, 1}, {250, 2}}), true, false);
    Record();
    manager.GiveXP(100);
    manager.GiveXP(150);
    // The last entry is reached: its band has no width.
    EXPECT_EQ(manager.Level(), 1);
    EXPECT_FLOAT_EQ(manager.CurrentXPNormalized(), 1.0f);
    m_events.clear();
    // In this mode the points are not spent, so the total of 250 still meets the last entry and
    // even a gift of 0 announces the level again.
    manager.GiveXP(0);
    EXPECT_EQ(m_events, (std::vector<std::string>{"LevelUp 1 2", "XPChanged 1.000000"}));
    // A total of 249 is below the last entry, and without a width to divide by the progress reads
    // 0.
    manager.GiveXP(-1);
    EXPECT_FLOAT_EQ(manager.CurrentXPNormalized(), 0.0f);
}

TEST_F(ExperienceTest, SavingBetweenBootsWritesOnlyWhatChangedAndReloadsInEitherOrder)
{
    for (bool managerFirst : {true, false})
    {
        SCOPED_TRACE(managerFirst ? "manager first" : "experience first");
        // Both rounds share one store, so the values saved by the first have to go before the
        // second starts.
        PreferenceStore::Instance().DeleteAll();
        ExperienceManager& manager = MakeManager(Table({{100, 0}, {200, 0}, {300, 0}}), false, true, managerFirst);
        manager.GiveXP(40);
        EXPECT_EQ(PreferenceStore::Instance().GetInt("current_xp", -1), 40);
        // The level is still 0 and has not changed, so its key is not written.
        EXPECT_FALSE(PreferenceStore::Instance().HasKey("current_level"));
        // 40 + 70 = 110 pays for the first level and leaves 10; now both values change and both
        // are stored.
        manager.GiveXP(70);
        EXPECT_EQ(PreferenceStore::Instance().GetInt("current_level", -1), 1);
        EXPECT_EQ(PreferenceStore::Instance().GetInt("current_xp", -1), 10);

        Relaunch();
        ExperienceManager& again = MakeManager(Table({{100, 0}, {200, 0}, {300, 0}}), false, true, managerFirst);
        EXPECT_EQ(again.Level(), 1);
        EXPECT_EQ(again.CurrentXP(), 10);
        // Ends this round's engine and forgets its manager, so that the next round can build its
        // own.
        Relaunch();
    }
}

TEST_F(ExperienceTest, WithoutSavingNothingIsReadOrWritten)
{
    PreferenceStore::Instance().SetInt("current_level", 2);
    ExperienceManager& manager = MakeManager(Table({{100, 0}, {200, 0}, {300, 0}}), false, false);
    // The stored level 2 is ignored and the manager starts at 0. The gift below raises the level
    // in memory, and the stored 2 stays as it was.
    EXPECT_EQ(manager.Level(), 0);
    manager.GiveXP(150);
    EXPECT_FALSE(PreferenceStore::Instance().HasKey("current_xp"));
    EXPECT_EQ(PreferenceStore::Instance().GetInt("current_level"), 2);
}

TEST_F(ExperienceTest, AStoredLevelPastAShortenedTableIsHeldToItsLastEntry)
{
    PreferenceStore::Instance().SetInt("current_level", 9);
    ExperienceManager& manager = MakeManager(Table({{100, 0}, {200, 0}}), false, true);
    // A table of two levels ends at index 1, so the stored 9 is brought down to 1 and the
    // correction is logged.
    EXPECT_EQ(manager.Level(), 1);
    EXPECT_TRUE(m_log->Contains("level 9 is outside the table of 2 levels; held at 1"));
}

TEST_F(ExperienceTest, WidgetShowsOneBasedLevelsAndSlidesUpButDropsAtOnce)
{
    ExperienceManager& manager = MakeManager(Table({{100, 0}, {200, 0}}), false, false);
    platform::Node* node = platform::Node::Create("Bar");
    platform::Image& bar = node->AddComponent<platform::Image>();
    platform::Text& level = MakeLabel("Level", node);
    platform::Text& next = MakeLabel("Next", node);
    // Built and filled in before it joins the live node, because the labels are checked right
    // after AddComponent without a tick between. The manager has to exist by then.
    auto widget = std::make_unique<ExperienceWidget>();
    widget->m_progressImage = &bar;
    widget->m_levelText = &level;
    widget->m_nextLevelText = &next;
    widget->m_prefix = "Lv";
    widget->m_suffix = "!";
    node->AddComponent(std::move(widget));
    EXPECT_EQ(level.GetText(), "Lv 1 !");
    EXPECT_EQ(next.GetText(), "Lv 2 !");
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.0f);

    manager.GiveXP(80);
    std::vector<float> fills;
    // The comparison is exact, so the slide must land on 0.8 itself and not just come close; the
    // guard stops it after 40 ticks.
    for (int guard = 0; guard < 40 && bar.FillAmount() != 0.8f; ++guard)
    {
        Tick();
        fills.push_back(bar.FillAmount());
    }
    // Each step covers a quarter of what is left: 0.8 / 4 = 0.2, then 0.6 / 4 = 0.15 more, which
    // makes 0.35.
    EXPECT_NEAR(fills[0], 0.2f, 1e-6f);
    EXPECT_NEAR(fills[1], 0.35f, 1e-6f);
    EXPECT_FLOAT_EQ(fills.back(), 0.8f);
    for (size_t i = 1; i < fills.size(); ++i)
        EXPECT_GE(fills[i], fills[i - 1]);

    // A level-up redraws the labels and puts the bar on the new (lower) progress at once.
    manager.GiveXP(30);
    EXPECT_EQ(level.GetText(), "Lv 2 !");
    EXPECT_EQ(next.GetText(), "Lv 3 !");
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.05f);
}

TEST_F(ExperienceTest, AWidgetShownAgainSlidesOnToTheProgressItWasGivenWhileHidden)
{
    ExperienceManager& manager = MakeManager(Table({{100, 0}, {200, 0}}), false, false);
    platform::Node* node = platform::Node::Create("Bar");
    platform::Image& bar = node->AddComponent<platform::Image>();
    node->AddComponent<ExperienceWidget>().m_progressImage = &bar;
    Tick();
    node->SetActive(false);
    manager.GiveXP(80);
    Tick(30);
    node->SetActive(true);
    Tick(40);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.8f);
}

TEST_F(ExperienceTest, AnEmptyTableIsRefusedWhenTheAssetLoads)
{
    platform::Json document = {{"assetType", "ExpData"}, {"levelData", platform::Json::array()}};
    std::vector<std::string> errors;
    EXPECT_EQ(platform::NodeBuilder::BuildAsset("Resources/Data/Xp.json", document, errors), nullptr);
    // An assertion that stops the test, since the next line reads the first error and needs one to
    // exist.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("field 'levelData': the experience table needs at least one level"), std::string::npos);
}

/*
 * Checks that leaderboard entries reach the screen: first a single cell, then the live widget with
 * its fixed cells, then the list that makes one cell per entry. Players feed the static Ranking, a
 * Tick sorts it and raises RankingChanged, and the widgets fill their cells through
 * RankingCell::Init. Widgets are added to an inactive node and wired up before it is activated, so
 * that they first run with all their references set.
 */
#include "kit/motion/RankingWidget.h"

#include "MotionTestSupport.h"

#include "kit/motion/RankedPlayer.h"
#include "kit/motion/Ranking.h"
#include "kit/motion/RankingCell.h"
#include "kit/motion/RealTimeRankingWidget.h"
#include "platform/app/Culture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using VXGameplay::RankedPlayer;
using VXGameplay::Ranking;
using VXGameplay::RankingCell;
using VXGameplay::RankingWidget;
using VXGameplay::RealTimeRankingWidget;

namespace
{
// Starts and ends with an empty leaderboard and no known instance, because both are static and
// would carry players over from one test to the next.
struct CellFixture
{
    Engine engine;

    CellFixture()
    {
        VXCore::SceneSingleton<Ranking>::ResetStaticState();
        Ranking::Clear();
        Culture::SetCurrent("en-US");
    }
    // The body runs before the engine member is destroyed, so the list is emptied while its
    // players still exist.
    ~CellFixture()
    {
        Ranking::Clear();
        VXCore::SceneSingleton<Ranking>::ResetStaticState();
    }

    RankedPlayer& Player(const std::string& name, int points, bool local = false)
    {
        auto& p = Node::Create(name)->AddComponent<RankedPlayer>();
        p.Init(name, local);
        p.SetPoints(points);
        return p;
    }

    static Text& TextChild(Node& parent, const char* name)
    {
        return Node::Create(name, &parent)->AddComponent<Text>();
    }

    // Wires up a complete cell by hand, with all three texts and both images. Tests that need an
    // incomplete cell set single references to null afterwards.
    RankingCell& Cell(const std::string& name = "Cell")
    {
        Node* node = Node::Create(name);
        auto& cell = node->AddComponent<RankingCell>();
        cell.m_nameText = &TextChild(*node, "Name");
        cell.m_pointsText = &TextChild(*node, "Points");
        cell.m_positionText = &TextChild(*node, "Rank");
        cell.m_background = &Node::Create("Background", node)->AddComponent<Image>();
        cell.m_icon = &Node::Create("Icon", node)->AddComponent<Image>();
        return cell;
    }

    // Reads all three texts without a check, so it must not be used on a cell whose points text
    // has been removed.
    static std::string Shown(const RankingCell& cell)
    {
        return cell.m_positionText->GetText() + " " + cell.m_nameText->GetText() + " " + cell.m_pointsText->GetText();
    }
};
} // namespace

TEST(RankingCell, ShowsNamePointsAndRankWithRankAndPlayerColours)
{
    CellFixture f;
    RankingCell& cell = f.Cell();
    cell.m_fontSizeChangePerPosition = 2;
    cell.m_nameText->m_fontSize = 30;
    RankedPlayer& rival = f.Player("Zoe", 0);

    // Positions count from zero while the text shows ranks from one, so 0 gives "1" and 4 gives
    // "5".
    cell.Init(rival, 0);
    EXPECT_EQ(f.Shown(cell), "1 Zoe 0pts");
    // {0} stands for the points, and doubled braces come out as single literal ones.
    cell.m_pointsFormat = "{0} points {{best}}";
    rival.SetPoints(120);
    cell.Init(rival, 4);
    EXPECT_EQ(f.Shown(cell), "5 Zoe 120 points {best}");
    // Each position below the first takes 2 off the size of 30: 30 - 4 * 2 = 22.
    EXPECT_EQ(cell.m_nameText->m_resizeTextMaxSize, 22);

    // The first three positions have a colour of their own, and those from the fourth on share the
    // normal one.
    const std::vector<Color> tints{cell.m_firstColor, cell.m_secondColor, cell.m_thirdColor, cell.m_normalColor,
                                   cell.m_normalColor};
    for (int position = 0; position < 5; ++position)
    {
        SCOPED_TRACE(position);
        // Clears the tint of the previous round, so that a colour left over from it cannot satisfy
        // the check.
        cell.m_icon->m_color = Color::White();
        cell.Init(rival, position);
        EXPECT_EQ(cell.m_icon->m_color, tints[static_cast<size_t>(position)]);
    }

    // Player colours only when asked for.
    cell.m_nameText->m_color = Color::Red();
    cell.Init(rival, 0);
    // The red set by hand must survive Init as long as the option is off.
    EXPECT_EQ(cell.m_nameText->m_color, Color::Red());
    cell.m_colorLocalPlayerDifferent = true;
    cell.Init(f.Player("Me", 0, true), 0);
    EXPECT_EQ(cell.m_nameText->m_color, cell.m_playerTextColor);
    EXPECT_EQ(cell.m_background->m_color, cell.m_playeBackgroundrColor);
    // The same cell now shows another player, so the local player's colours have to be replaced
    // and not just left in place.
    cell.Init(rival, 1);
    EXPECT_EQ(cell.m_nameText->m_color, cell.m_otherTextColor);
    EXPECT_EQ(cell.m_background->m_color, cell.m_otherBackgroundColor);
}

TEST(RankingCell, MissingRequiredTextsAreReportedAndThePointsTextIsOptional)
{
    CellFixture f;
    motion_test::LogCapture log;
    RankingCell& cell = f.Cell();
    cell.m_pointsText = nullptr;
    cell.Init(f.Player("Ann", 3), 0);
    EXPECT_EQ(cell.m_nameText->GetText(), "Ann");
    // Leaving out the points text must not log an error, unlike the name text removed next.
    EXPECT_TRUE(log->Lines(LogLevel::Error).empty());
    cell.m_nameText = nullptr;
    cell.Init(f.Player("Bob", 3), 0);
    EXPECT_TRUE(log->Contains("m_nameText is missing"));
}

TEST(RealTimeRankingWidget, FixedCellsShowTheTopAndTheExtraCellTheLocalPlayerBelowThem)
{
    struct Case
    {
        const char* name;
        int entries;
        int localRank; // 0 for no local player
        std::vector<bool> fixedActive;
        bool extraActive;
        std::string extraShown;
    };
    const std::vector<Case> cases{
        {"local fourth", 5, 4, {true, true, true}, true, "4 Me 20pts"},
        {"local second", 5, 2, {true, true, true}, false, ""},
        {"two entries", 2, 0, {true, true, false}, false, ""},
        // Nobody to show below the fixed cells: the extra cell stays hidden.
        {"no local player", 5, 0, {true, true, true}, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CellFixture f;
        for (int rank = 1; rank <= c.entries; ++rank)
        {
            // Gives 80, 60, 40, 20 and 0 points for ranks 1 to 5. There are no ties, so each
            // player's rank is known in advance, and the local player at rank 4 shows 20 points.
            const int points = 100 - rank * 20;
            if (rank == c.localRank)
                f.Player("Me", points, true);
            else
                f.Player("Rival" + std::to_string(rank), points);
        }
        Node* widgetNode = Node::Create("Widget");
        widgetNode->SetActive(false);
        auto& widget = widgetNode->AddComponent<RealTimeRankingWidget>();
        for (int i = 0; i < 3; ++i)
            widget.m_elements.emplace_back(&f.Cell("Cell" + std::to_string(i)));
        RankingCell& extra = f.Cell("Extra");
        widget.m_extraElement = &extra;
        widgetNode->SetActive(true);
        // Sorts the players and lets the widget fill its cells. Before this frame the cells hold
        // nothing worth checking.
        f.engine.Tick(0.25f);

        for (size_t i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            // With two entries the third cell has nobody to show and must be switched off.
            EXPECT_EQ(widget.m_elements[i]->GetNode().ActiveSelf(), c.fixedActive[i]);
            if (c.fixedActive[i])
            {
                EXPECT_EQ(widget.m_elements[i]->m_positionText->GetText(), std::to_string(i + 1));
            }
        }
        // A local player at rank 2 already appears in a fixed cell, so the extra cell is used only
        // from rank 4 on.
        EXPECT_EQ(extra.GetNode().ActiveSelf(), c.extraActive);
        if (c.extraActive)
        {
            EXPECT_EQ(f.Shown(extra), c.extraShown);
        }
    }
}

TEST(RealTimeRankingWidget, RefreshesAtEveryResortAndStopsListeningWhenDestroyed)
{
    CellFixture f;
    RankedPlayer& a = f.Player("A", 10);
    f.Player("B", 5);
    Node* widgetNode = Node::Create("Widget");
    widgetNode->SetActive(false);
    auto& widget = widgetNode->AddComponent<RealTimeRankingWidget>();
    RankingCell& top = f.Cell("Top");
    widget.m_elements.emplace_back(&top);
    widgetNode->SetActive(true);
    f.engine.Tick(0.25f);
    EXPECT_EQ(f.Shown(top), "1 A 10pts");
    // Drops A from 10 points to 1, below the 5 of B, so the single cell has to change over to B
    // after the next sort.
    a.SetPoints(1);
    f.engine.Tick(0.25f);
    EXPECT_EQ(f.Shown(top), "1 B 5pts");

    // Compared with the count just before, so the check does not depend on how many other
    // listeners there are.
    const size_t listeners = Ranking::RankingChanged.Count();
    // Destroys at once, so the count can be checked without another frame.
    DestroyImmediate(widgetNode);
    EXPECT_EQ(Ranking::RankingChanged.Count(), listeners - 1);
}

TEST(RankingWidget, MakesOneCellPerEntryInTheCurrentOrder)
{
    CellFixture f;
    motion_test::FixtureAssets assets;
    f.Player("Low", 1);
    f.Player("High", 9);
    // Sorts before the widget exists, so the widget has to pick up an order that is already there.
    f.engine.Tick(0.25f);
    Node* layoutNode = Node::Create("Layout");
    auto& layout = layoutNode->AddComponent<VerticalLayoutGroup>();
    Node* widgetNode = Node::Create("Widget");
    widgetNode->SetActive(false);
    auto& widget = widgetNode->AddComponent<RankingWidget>();
    widget.m_cellModel = TemplateRef{"Prefabs/RankingCell"};
    // The cells go under the layout's node, not the widget's own, which is why the children are
    // counted there.
    widget.m_layout = &layout;
    widgetNode->SetActive(true);
    f.engine.Tick(0.25f);

    ASSERT_EQ(layoutNode->ChildCount(), 2u);
    std::vector<std::string> shown;
    for (Node* child : layoutNode->Children())
        shown.push_back(f.Shown(*child->GetComponent<RankingCell>()));
    // "Low" was registered first, so this order can only come from the sorted list.
    EXPECT_EQ(shown, (std::vector<std::string>{"1 High 9pts", "2 Low 1pts"}));
}

/*
 * Exercises the leaderboard, its comparison rule and the name lists for computer players. Creating
 * a RankedPlayer puts it on the static list and brings the Ranking instance into being if there is
 * none. Changes of points only mark the order as outdated; the next Tick sorts once and raises
 * RankingChanged once. The name manager also keeps static state, its lists and one shared index,
 * so its tests begin with ResetLists.
 */
#include "kit/motion/Ranking.h"

#include "MotionTestSupport.h"

#include "kit/motion/RandomAINameLists.h"
#include "kit/motion/RandomAINameManager.h"
#include "kit/motion/RankedPlayer.h"
#include "platform/app/Culture.h"
#include "platform/app/RootCollation.h"
#include "platform/math/Random.h"

#include <gtest/gtest.h>

using namespace platform;
using VXGameplay::RandomAINameManager;
using VXGameplay::RankedPlayer;
using VXGameplay::Ranking;

namespace
{
// A fresh leaderboard per test: the list and the singleton are static for the whole run.
struct RankingFixture
{
    Engine engine;
    int events = 0;
    // Captures the fixture's address, so the fixture has to stay where it was built for as long as
    // the callback is subscribed.
    Callback<> counter = Callback<>::Lambda([this] { ++events; });

    RankingFixture()
    {
        VXCore::SceneSingleton<Ranking>::ResetStaticState();
        Ranking::Clear();
        Culture::SetCurrent("en-US");
        Ranking::RankingChanged.Subscribe(counter);
    }
    // RankingChanged is static and outlives the fixture. Without unsubscribing, a later test would
    // call back into a destroyed object.
    ~RankingFixture()
    {
        Ranking::RankingChanged.Unsubscribe(counter);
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

    // Reads the list as it stands and does not sort, so a test has to tick after changing points
    // before it looks at the order.
    std::vector<std::string> Order() const
    {
        std::vector<std::string> names;
        for (const auto& entry : Ranking::RankedPlayers())
            names.push_back(entry->GetName());
        return names;
    }
};
} // namespace

TEST(Ranking, SortsByPointsThenLocalPlayerThenDescendingNames)
{
    RankingFixture f;
    f.Player("Abigail", 10);
    f.Player("zoe", 10);
    f.Player("Me", 10, true);
    f.Player("Leader", 50);
    f.Player("Last", 1);
    f.engine.Tick(0.25f);
    // Culture-aware: "zoe" sorts after "Abigail" whatever the case, so it ranks above it.
    EXPECT_EQ(f.Order(), (std::vector<std::string>{"Leader", "Me", "zoe", "Abigail", "Last"}));
}

TEST(Ranking, PointChangesInOneFrameGiveOneResortAndOneEvent)
{
    RankingFixture f;
    RankedPlayer& a = f.Player("A", 0);
    RankedPlayer& b = f.Player("B", 0);
    f.engine.Tick(0.25f);
    // Two registrations and two SetPoints calls before the first frame add up to a single event.
    EXPECT_EQ(f.events, 1);
    a.AddPoints(5);
    a.AddPoints(5);
    b.AddPoints(3);
    f.engine.Tick(0.25f);
    EXPECT_EQ(f.events, 2);
    // A has 5 + 5 = 10 points against 3 for B.
    EXPECT_EQ(f.Order(), (std::vector<std::string>{"A", "B"}));
    // Name changes, resets and removals neither sort nor announce.
    a.ChangeName("Zed");
    a.Reset();
    f.engine.Tick(0.25f);
    EXPECT_EQ(f.events, 2);
    // The entry keeps its first place and merely shows the new name, since no sort has run.
    EXPECT_EQ(f.Order().front(), "Zed");
}

TEST(Ranking, RegisteringTwiceKeepsOneEntryAndDestroyedPlayersLeave)
{
    RankingFixture f;
    RankedPlayer& a = f.Player("A", 0);
    f.engine.Tick(0.25f);
    Ranking::RegisterElement(&a);
    f.engine.Tick(0.25f);
    EXPECT_EQ(Ranking::RankedPlayers().size(), 1u);
    // The repeated registration neither adds an entry nor triggers another event.
    EXPECT_EQ(f.events, 1);
    Destroy(&a.GetNode());
    f.engine.Tick(0.25f);
    EXPECT_TRUE(Ranking::RankedPlayers().empty());
}

TEST(Ranking, TwoLocalPlayersOnEqualPointsStillOrderConsistently)
{
    RankingFixture f;
    RankedPlayer& a = f.Player("Ann", 5, true);
    RankedPlayer& b = f.Player("Bob", 5, true);
    // A negative result ranks the first argument higher. Both players are local and level on
    // points, so the descending name decides and puts Bob above Ann. Swapping the arguments must
    // flip the sign, or a sort could not rely on the comparison.
    EXPECT_LT(Ranking::Compare(b, a), 0);
    EXPECT_GT(Ranking::Compare(a, b), 0);
    EXPECT_EQ(Ranking::Compare(a, a), 0);
}

TEST(Ranking, TheInstanceIsCreatedOnDemandWhenNoSceneHoldsOne)
{
    RankingFixture f;
    // Resetting, clearing and subscribing in the fixture use static members only and must not
    // create an instance.
    EXPECT_EQ(FindFirstObjectOfType<Ranking>(), nullptr);
    f.Player("A", 1);
    Ranking* ranking = FindFirstObjectOfType<Ranking>();
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->GetNode().name, "VXGameplay.Ranking");
    // The change is still pending because no frame has been ticked since the player was made.
    EXPECT_TRUE(ranking->m_scoreChanged);
}

TEST(RandomAINameManager, ListsHoldTheirGroupsInTheStatedSizesAndEntries)
{
    const auto plain = VXGameplay::RandomAINameLists::Plain();
    const auto restricted = VXGameplay::RandomAINameLists::Restricted();
    ASSERT_EQ(plain.size(), 255u);
    ASSERT_EQ(restricted.size(), 270u);
    struct Entry
    {
        size_t index;
        const char* name;
    };
    // The indices mostly sit on both sides of a boundary between groups, so an entry lost or added
    // in one group shifts the later ones and fails. The trailing space at 68 and the repeated name
    // at 206 and 207 belong to the expected data and must not be tidied away.
    const std::vector<Entry> plainEntries{
        {0, "Aiden"},    {1, "Alex"},        {2, "Alexander"}, {60, "Will"},      {61, "Zach"},    {62, "张伟"},
        {63, "王伟"},    {64, "李伟"},       {68, "李军 "},    {80, "李勇"},      {81, "刘杰"},    {82, "はると"},
        {83, "りく"},    {91, "とうま"},     {92, "いつき"},   {93, "민준"},      {94, "지훈"},    {101, "도현"},
        {102, "동현"},   {103, "Baller"},    {104, "Bird"},    {105, "Blade"},    {106, "Boomer"}, {125, "Viper"},
        {126, "Wiz"},    {127, "Abigail"},   {128, "Addison"}, {186, "Victoria"}, {187, "Zoe"},    {188, "王芳"},
        {189, "王秀英"}, {205, "王娟"},      {206, "王秀兰"},  {207, "王秀兰"},   {208, "はな"},   {209, "ひまり"},
        {217, "かんな"}, {218, "さな"},      {219, "서연"},    {220, "민서"},     {227, "수빈"},   {228, "윤서"},
        {229, "Blaze"},  {230, "Blueberry"}, {231, "Bonbon"},  {251, "Twister"},  {252, "Venus"},  {253, "Manuel"},
        {254, "Haruto"}};
    for (const Entry& e : plainEntries)
        EXPECT_EQ(plain[e.index], e.name) << "plain entry " << e.index;
    // The names end at index 169, which leaves 270 - 170 = 100 handles for the counts below.
    const std::vector<Entry> restrictedEntries{{0, "Aiden"},   {61, "Zach"},    {62, "Boomer"}, {63, "Boss"},
                                               {82, "Wiz"},    {83, "Abigail"}, {143, "Zoe"},   {144, "Blaze"},
                                               {167, "Venus"}, {168, "Manuel"}, {169, "Haruto"}};
    for (const Entry& e : restrictedEntries)
        EXPECT_EQ(restricted[e.index], e.name) << "restricted entry " << e.index;
    // The handles include digits only, symbols only, single letters and two ending in a comma.
    auto count = [&](auto predicate) { return std::count_if(restricted.begin() + 170, restricted.end(), predicate); };
    EXPECT_GT(count([](const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; }), 0);
    EXPECT_GT(count([](const std::string& s) { return std::none_of(s.begin(), s.end(), ::isalnum); }), 0);
    EXPECT_GT(count([](const std::string& s) { return s.size() == 1; }), 0);
    EXPECT_EQ(count([](const std::string& s) { return s.back() == ','; }), 2);
}

TEST(RandomAINameManager, DrawsWrapAfterTheListAndShareOneIndex)
{
    RandomAINameManager::ResetLists();
    EXPECT_EQ(RandomAINameManager::GetRandomName(), "Aiden");
    // With the draw above this makes 255, the length of the plain list. The index is already back
    // at 0 after the last draw, not only at the next one.
    for (int i = 1; i < 255; ++i)
        RandomAINameManager::GetRandomName();
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 0);
    EXPECT_EQ(RandomAINameManager::GetRandomName(), "Aiden");
    // The plain draw before this moved the shared index to 1, so the restricted list continues
    // with its second entry.
    EXPECT_EQ(RandomAINameManager::GetRandomNameRestricted(), "Alex");

    // The index past the plain list after long use of the restricted one: the plain list starts over.
    RandomAINameManager::ResetLists();
    // 260 draws stay within the 270 restricted entries but pass the 255 plain ones, so the next
    // plain draw has to fall back to entry 0 and leave the index at 1.
    for (int i = 0; i < 260; ++i)
        RandomAINameManager::GetRandomNameRestricted();
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 260);
    EXPECT_EQ(RandomAINameManager::GetRandomName(), "Aiden");
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 1);
}

TEST(RandomAINameManager, ShuffleWithTheSameSeedGivesTheSameOrder)
{
    RandomAINameManager::ResetLists();
    RandomAINameManager::ShuffleList(42);
    // Held as copies, because the lists are reset and shuffled again before the comparison.
    const auto first = RandomAINameManager::NameList();
    const auto firstRestricted = RandomAINameManager::NameListRestricted();
    RandomAINameManager::ResetLists();
    RandomAINameManager::ShuffleList(42);
    EXPECT_EQ(RandomAINameManager::NameList(), first);
    EXPECT_EQ(RandomAINameManager::NameListRestricted(), firstRestricted);
    // Equal results would also come from a shuffle that does nothing, so the order must differ
    // from the unshuffled list.
    EXPECT_NE(first, VXGameplay::RandomAINameLists::Plain());
    // The shuffle never leaves an entry in place by swapping it with itself: the last entry always moves.
    EXPECT_NE(first.back(), "Haruto");
    // Without a seed the current random sequence goes on, and the index is kept.
    RandomAINameManager::GetRandomName();
    Random::InitState(7);
    RandomAINameManager::ShuffleList();
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 1);
    // Leaves unshuffled lists and a fresh index behind for whichever test runs next.
    RandomAINameManager::ResetLists();
}

// The browser build orders names with RootCollation instead of ICU; with the shipped names, the leaderboard must
// come out the same.
TEST(Ranking, ShippedNamesOrderTheSameWithTheBrowsersCollation)
{
    std::vector<std::string> names = VXGameplay::RandomAINameLists::Plain();
    const std::vector<std::string> restricted = VXGameplay::RandomAINameLists::Restricted();
    names.insert(names.end(), restricted.begin(), restricted.end());
    // The culture is shared by the whole process, so the previous one is put back at the end.
    const std::string previous = Culture::CurrentName();
    for (const char* culture : {"en-US", ""})
    {
        SCOPED_TRACE(culture);
        Culture::SetCurrent(culture);
        // Compares all ordered pairs of the 255 + 270 = 525 names, 275,625 per culture, so both
        // argument orders and equal names are covered.
        for (const std::string& a : names)
            for (const std::string& b : names)
            {
                // Only the sign of a comparison carries meaning. Each result is reduced to -1, 0
                // or 1, so that 5 from one side and 1 from the other count as agreement.
                const int desktop = Culture::Compare(a, b), browser = RootCollation::Compare(a, b);
                ASSERT_EQ((desktop > 0) - (desktop < 0), (browser > 0) - (browser < 0)) << a << " vs " << b;
            }
    }
    Culture::SetCurrent(previous);
}

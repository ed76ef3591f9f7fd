/*
 * Exercises the small pieces of the progression kit: list accessors that turn an index into an
 * item, palettes that repeat from level to level, the start-up of two SDKs, and the painted coin.
 * The two accessor types differ in where their index is stored. Both are reached through a static
 * Instance(), so the fixture resets their static state and the SDKs before a test begins. The
 * tests then set public fields directly and compare the items returned, the stored entries and the
 * lines logged.
 */
#include "KitTestSupport.h"

#include "core/Tovaro.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "kit/progression/Accessor.h"
#include "kit/progression/Analytics.h"
#include "platform/render/BuiltinSprites.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"

#include <vector>

using namespace VXGameplay;
using kit_test::KitTest;
using Keys = BucketGameplaySubmodule;

namespace VXTest
{
// A list walker storing its index in the preference store under "level_theme" + "shop".
class ThemeAccessor final : public Accessor<int, ThemeAccessor>
{
  protected:
    std::string SetIndexSaveKey() override
    {
        return "level_theme";
    }
    std::string SetIndexSaveSubKey() override
    {
        return "shop";
    }
};

// Stores its index in the save buckets, without a sub-key.
class BucketAccessor final : public Accessor<int, BucketAccessor>
{
  protected:
    std::string SetIndexSaveKey() override
    {
        return Keys::PROGRESS_MANAGER_STAGE;
    }
    // Returning true moves the index into the save buckets; ThemeAccessor keeps the inherited
    // answer, and its index lands in the preference store.
    bool UseBuckets() override
    {
        return true;
    }
};
} // namespace VXTest

using VXTest::BucketAccessor;
using VXTest::ThemeAccessor;

namespace
{
class OddsAndEnds : public KitTest
{
  protected:
    void SetUp() override
    {
        KitTest::SetUp();
        ThemeAccessor::ResetStaticState();
        BucketAccessor::ResetStaticState();
        // The SDK counters are static and the tests compare absolute values, such as exactly one
        // activation, so counts left by an earlier test would break them.
        platform::AnalyticsSdk::ResetForTests();
        platform::SocialSdk::ResetForTests();
    }

    // Hands back the one shared instance with a new list, so references from two calls are the
    // same object.
    ThemeAccessor& Themes(std::vector<int> list)
    {
        ThemeAccessor& accessor = *ThemeAccessor::Instance();
        accessor.SetList(std::move(list));
        return accessor;
    }
};
} // namespace

TEST_F(OddsAndEnds, AccessorWrapsClampsAndCyclesTheLastItems)
{
    struct Case
    {
        bool loop, clamp;
        std::int32_t lastX;
        std::vector<std::pair<std::int32_t, int>> lookups; // index -> item
    };
    const std::vector<int> ten = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // With lastX -1 the whole list repeats: 23 % 10 = 3. With lastX 3 the indexes past the end
    // cycle through items 7, 8 and 9: index 10 gives 7, and 2,000,000,000 gives 7 + (1,999,999,990
    // % 3) = 8. A lastX equal to the list size is the same as a full wrap. Clamping holds at the
    // last item, and negative indexes give the first item instead of wrapping backwards.
    const std::vector<Case> cases = {
        {true, false, -1, {{0, 0}, {9, 9}, {10, 0}, {23, 3}, {-1, 0}, {-13, 0}}},
        {true, false, 3, {{9, 9}, {10, 7}, {11, 8}, {12, 9}, {13, 7}, {2'000'000'000, 8}, {-4, 0}}},
        {true, false, 10, {{10, 0}, {19, 9}}},
        {false, true, -1, {{3, 3}, {10, 9}, {99, 9}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("loop " + std::to_string(c.loop) + " clamp " + std::to_string(c.clamp) + " lastX " +
                     std::to_string(c.lastX));
        ThemeAccessor& accessor = Themes(ten);
        // The accessor is the same object on each pass, so all three settings are written every
        // time instead of being inherited from the previous case.
        accessor.m_loop = c.loop;
        accessor.m_clamp = c.clamp;
        accessor.m_loopLastX = c.lastX;
        for (const auto& [index, item] : c.lookups)
            EXPECT_EQ(accessor.Get(index), item) << "index " << index;
    }
    // Wrapping, clamping and negative indexes are ordinary lookups, so none of the cases may log
    // an error.
    EXPECT_TRUE(m_log->Lines(platform::LogLevel::Error).empty());
}

TEST_F(OddsAndEnds, AccessorDefaultsOnAListOfFour)
{
    ThemeAccessor& accessor = Themes({10, 11, 12, 13});
    // Looping is on without being asked for: index 5 on four items wraps to 5 - 4 = 1, which holds
    // 11.
    EXPECT_EQ(accessor.Get(5), 11);
    EXPECT_EQ(accessor.Get(-1), 10);
}

TEST_F(OddsAndEnds, AccessorRefusesLookupsThatFindNothingAndSettingsThatWouldNeverSettle)
{
    ThemeAccessor& accessor = Themes({10, 11, 12, 13});
    accessor.m_loop = false;
    // With neither looping nor clamping, an index past the end finds nothing and yields 0, the
    // default int. The list holds no 0, so the result cannot be mistaken for an item.
    EXPECT_EQ(accessor.Get(4), 0);
    EXPECT_TRUE(m_log->Contains("Get: index 4 is outside the 4 items"));

    // A lastX of 0, below -1 or past the list would loop for ever; it wraps over the whole list instead.
    accessor.m_loop = true;
    for (std::int32_t lastX : {0, -2, 5})
    {
        SCOPED_TRACE(lastX);
        accessor.m_loopLastX = lastX;
        // With the setting refused, index 6 wraps over all four items to 6 % 4 = 2, which holds
        // 12.
        EXPECT_EQ(accessor.Get(6), 12);
        EXPECT_TRUE(m_log->Contains("m_loopLastX " + std::to_string(lastX) + " must be -1 or 1 to 4"));
    }

    // An empty list has no item to wrap or clamp to, so both lookups must fall back to 0.
    accessor.SetList(std::vector<int>{});
    EXPECT_EQ(accessor.Get(0), 0);
    EXPECT_EQ(accessor.GetRandom(), 0);
    EXPECT_TRUE(m_log->Contains("GetRandom: the list is empty"));
}

TEST_F(OddsAndEnds, AccessorListEditingAndRandomPicks)
{
    ThemeAccessor& accessor = Themes({1, 2, 1, 3});
    // Removing a value takes out its first occurrence and leaves the later 1 in place.
    accessor.Remove(1);
    EXPECT_EQ(accessor.GetList(), (std::vector<int>{2, 1, 3}));
    accessor.Add(std::vector<int>{4, 4});
    // Each listed value removes one occurrence: {2, 1, 3, 4, 4} loses one 4 and the 2, leaving {1,
    // 3, 4}.
    accessor.Remove(std::vector<int>{4, 2});
    accessor.Add(9);
    EXPECT_EQ(accessor.GetList(), (std::vector<int>{1, 3, 4, 9}));
    const int array[] = {5, 6};
    accessor.SetList(array, 2);
    // A fixed seed makes the twenty picks the same on every run.
    platform::Random::InitState(7);
    for (int i = 0; i < 20; ++i)
    {
        const int picked = accessor.GetRandom();
        EXPECT_TRUE(picked == 5 || picked == 6);
    }
}

TEST_F(OddsAndEnds, AccessorIndexLivesInThePreferenceStoreOrInTheBuckets)
{
    ThemeAccessor& themes = Themes({10, 11, 12});
    themes.IncrementIndex(2);
    // The key and sub-key are joined without a separator, so changing either string orphans
    // indexes already saved.
    EXPECT_EQ(platform::PreferenceStore::Instance().GetInt("level_themeshop"), 2);
    EXPECT_EQ(themes.GetCurrent(), 12);

    BucketAccessor& buckets = *BucketAccessor::Instance();
    buckets.SetList(std::vector<int>{7, 8});
    buckets.SetIndex(1);
    // The default of -1 tells a missing entry apart from the stored index 1.
    EXPECT_EQ(VXCore::Tovaro::GetInt(Keys::PROGRESS_MANAGER_STAGE, -1), 1);
    EXPECT_EQ(buckets.GetCurrent(), 8);
    EXPECT_FALSE(platform::PreferenceStore::Instance().HasKey(Keys::PROGRESS_MANAGER_STAGE));
}

TEST_F(OddsAndEnds, PalettesRepeatInOrderFromLevelToLevel)
{
    SimplePaletteManager& manager = MakeOnNode<SimplePaletteManager>("Palettes");
    // Each palette is its own object, so comparing pointers is enough to tell which one was
    // picked.
    for (int i = 0; i < 3; ++i)
        manager.m_palettes.push_back(std::make_shared<SimplePaletteScriptable>());
    EXPECT_EQ(manager.GetPaletteForLevel(7), manager.m_palettes[1]);
    EXPECT_EQ(manager.GetPaletteForLevel(0), manager.m_palettes[0]);
    // Levels below zero wrap backwards to the last palette, unlike the accessor, which answers
    // them with its first item.
    EXPECT_EQ(manager.GetPaletteForLevel(-1), manager.m_palettes[2]);
    manager.m_palettes.clear();
    // With no palettes there is nothing to wrap over; the answer is null, with a log line.
    EXPECT_EQ(manager.GetPaletteForLevel(7), nullptr);
    EXPECT_TRUE(m_log->Contains("has no palettes"));
}

TEST_F(OddsAndEnds, AnalyticsStartsBothSdksFixesTheFrameRateAndReportsActivations)
{
    // Starts from a value other than 60, so the next check proves that the component set it.
    platform::Time::targetFrameRate = -1;
    MakeOnNode<Analytics>("Analytics");
    EXPECT_EQ(platform::Time::targetFrameRate, 60);
    EXPECT_TRUE(platform::SocialSdk::IsInitialized());
    EXPECT_EQ(platform::SocialSdk::ActivationCount(), 1);
    // The social SDK is ready as soon as the component is made, while the analytics SDK waits for
    // the first frame.
    EXPECT_FALSE(platform::AnalyticsSdk::IsInitialized());
    Tick();
    EXPECT_EQ(platform::AnalyticsSdk::InitializeCount(), 1);

    m_engine->SendApplicationPause(true);
    // Pausing is not an activation; coming back is, which takes the count from 1 to 2.
    EXPECT_EQ(platform::SocialSdk::ActivationCount(), 1);
    m_engine->SendApplicationPause(false);
    EXPECT_EQ(platform::SocialSdk::ActivationCount(), 2);
    EXPECT_EQ(m_log->Count("Social SDK: app activation"), 2u);
    EXPECT_TRUE(Logged("Analytics SDK: initialise"));
}

// The currency's coin is the kit's: its widgets and the game's screens name "Builtin/Coin" in data, and no engine
// code paints it.
TEST(KitSprites, CoinAndKeyArePaintedByTheKitInGold)
{
    for (const char* sprite : {"Builtin/Coin", "Builtin/Key"})
    {
        SCOPED_TRACE(sprite);
        EXPECT_TRUE(platform::BuiltinSprites::IsBuiltin(sprite));
    }
    SDL_Surface* coin = platform::BuiltinSprites::Paint("Builtin/Coin", 100);
    ASSERT_NE(coin, nullptr);
    // Below the star, inside the inner ring: the coin's face.
    const Uint32 face = static_cast<const Uint32*>(coin->pixels)[75 * 100 + 50];
    // The caller owns the painted surface; the pixel has to be copied out before it is freed.
    SDL_FreeSurface(coin);
    EXPECT_EQ(face, 0xFFFFD54Au);
}

/*
 * Follows named resource amounts from storage to screen. Amounts are kept as decimal text in the
 * preference store, the manager loads one when its name is registered and raises an event on each
 * change, and a widget listens for its own resource and counts its label up to the new value. The
 * tests cover the text parsing, the manager's refusals and the widget's frame-by-frame count.
 * Registration comes first: names that were never registered are refused and nothing is stored for
 * them.
 */
#include "KitTestSupport.h"

#include "kit/progression/LocalPrefsExtension.h"
#include "kit/progression/ResourcesWidget.h"

#include <vector>

using namespace VXGameplay;
using kit_test::KitTest;
using platform::PreferenceStore;

namespace
{
class Resources : public KitTest
{
  protected:
    ResourcesWidget& MakeWidget(const std::string& resource)
    {
        platform::Text& label = MakeLabel("Gems");
        m_label = &label;
        auto widget = std::make_unique<ResourcesWidget>();
        // All fields are filled before the node receives the widget, because it looks up its
        // resource and writes the label as soon as it is added.
        widget->m_currentValue = &label;
        widget->m_resource = resource;
        widget->m_resourcePrefix = "<";
        widget->m_resourceSuffix = ">";
        // The node takes ownership; the returned reference is good for as long as the node keeps
        // the component.
        return static_cast<ResourcesWidget&>(label.GetNode().AddComponent(std::move(widget)));
    }

    // Not owned. Null until MakeWidget runs, then the label of the widget made last.
    platform::Text* m_label = nullptr;
};
} // namespace

TEST_F(Resources, LongEntriesParseAsDecimalTextWithDefaultsForEmptyAndZeroForGarbage)
{
    struct Case
    {
        const char* stored; // nullptr: no entry
        std::int64_t expected;
    };
    // A missing or empty entry gives the default of 42, but text that is not a number gives 0, as
    // does a value one past the 64-bit maximum. Surrounding spaces and a leading plus sign are
    // accepted.
    const std::vector<Case> cases = {{nullptr, 42},
                                     {"", 42},
                                     {"abc", 0},
                                     {"12x", 0},
                                     {"-17", -17},
                                     {" 8 ", 8},
                                     {"+9", 9},
                                     {"9223372036854775807", INT64_MAX},
                                     {"9223372036854775808", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        // Clears the entry of the previous case, so that a null case really means a missing key.
        PreferenceStore::Instance().DeleteKey("k");
        if (c.stored)
            PreferenceStore::Instance().SetString("k", c.stored);
        EXPECT_EQ(LocalPrefsExtension::GetLong("k", 42), c.expected);
    }
    LocalPrefsExtension::SetLong("k", -1234567890123LL);
    // The value is beyond the 32-bit range, which is why it is stored as text and not as an
    // integer entry.
    EXPECT_EQ(PreferenceStore::Instance().GetString("k"), "-1234567890123");
}

TEST_F(Resources, BoolEntriesAreTrueOnlyForOne)
{
    EXPECT_TRUE(LocalPrefsExtension::GetBool("b", true));
    EXPECT_FALSE(LocalPrefsExtension::GetBool("b", false));
    PreferenceStore::Instance().SetInt("b", 2);
    // The entry exists, so the default of true no longer counts, and 2 is not 1.
    EXPECT_FALSE(LocalPrefsExtension::GetBool("b", true));
    LocalPrefsExtension::SetBool("b", true);
    EXPECT_EQ(PreferenceStore::Instance().GetInt("b"), 1);
}

TEST_F(Resources, RegisteredResourcesPersistAsTextAndAnnounceEveryChange)
{
    PreferenceStore::Instance().SetString("Resource_Gems", "30");
    std::vector<std::pair<std::string, std::int64_t>> raised;
    // Subscribed before the registration, because loading the stored 30 already raises the first
    // event.
    ResourcesManager::ResourceValueChanged.Subscribe(platform::Callback<const std::string&, std::int64_t>::Lambda(
        [&](const std::string& name, std::int64_t value) { raised.emplace_back(name, value); }));
    ResourcesManager& manager = *ResourcesManager::Instance();
    manager.RegisterResource("Gems");
    manager.Add("Gems", -5);
    // The balance is 30 - 5 = 25, so a price of 26 is refused and raises no event, while 25 is
    // allowed and leaves exactly 0.
    EXPECT_FALSE(manager.Purchase("Gems", 26));
    EXPECT_TRUE(manager.Purchase("Gems", 25));
    EXPECT_EQ(manager.GetResource("Gems"), 0);
    EXPECT_EQ(PreferenceStore::Instance().GetString("Resource_Gems"), "0");
    manager.OverrideValue("Gems", 7);
    const std::vector<std::pair<std::string, std::int64_t>> expected = {
        {"Gems", 30}, {"Gems", 25}, {"Gems", 0}, {"Gems", 7}};
    EXPECT_EQ(raised, expected);
}

TEST_F(Resources, UnregisteredNamesAndSecondRegistrationsAreRefusedWithAnError)
{
    ResourcesManager& manager = *ResourcesManager::Instance();
    manager.RegisterResource("Gems");
    manager.Add("Gems", 5);
    manager.RegisterResource("Gems");
    // The refused second registration must leave the amount alone instead of starting it again.
    EXPECT_EQ(manager.GetResource("Gems"), 5);
    EXPECT_TRUE(Logged("ResourcesManager: resource \"Gems\" is already registered"));

    EXPECT_EQ(manager.GetResource("Wood"), 0);
    manager.Add("Wood", 3);
    // Even a price of zero is refused, since the name itself is unknown.
    EXPECT_FALSE(manager.Purchase("Wood", 0));
    EXPECT_FALSE(manager.CanAfford("Wood", 0));
    EXPECT_FALSE(PreferenceStore::Instance().HasKey("Resource_Wood"));
    EXPECT_TRUE(Logged("ResourcesManager: cannot add to resource \"Wood\": it was never registered"));
}

TEST_F(Resources, WidgetGroupsDigitsCountsAndIgnoresOtherResources)
{
    ResourcesManager& manager = *ResourcesManager::Instance();
    manager.RegisterResource("Gems");
    manager.RegisterResource("Wood");
    manager.OverrideValue("Gems", 1234567);
    ResourcesWidget& widget = MakeWidget("Gems");
    // A widget made after the registration shows the amount in full at once, without counting up
    // to it.
    EXPECT_EQ(m_label->GetText(), "<1,234,567>");

    manager.OverrideValue("Wood", 5);
    EXPECT_EQ(m_label->GetText(), "<1,234,567>");

    manager.OverrideValue("Gems", 0);
    // One frame is enough for the lower value to be taken over, so the count below starts from 0.
    Tick();
    manager.OverrideValue("Gems", 100);
    std::vector<std::int64_t> shown;
    while (widget.m_followValue != widget.m_value)
    {
        Tick();
        shown.push_back(widget.m_followValue);
    }
    // Each frame adds a quarter of the remaining distance, rounded down but at least 1: 100 / 4
    // gives 25, then 75 / 4 adds 18 to make 43. The minimum step is what lets the last few values
    // reach 100 and the loop end.
    const std::vector<std::int64_t> expected = {25, 43, 57, 67, 75, 81, 85, 88, 91, 93, 94, 95, 96, 97, 98, 99, 100};
    EXPECT_EQ(shown, expected);
}

TEST_F(Resources, AWidgetShownAgainCountsOnToTheValueItWasGivenWhileHidden)
{
    ResourcesManager& manager = *ResourcesManager::Instance();
    manager.RegisterResource("Gems");
    ResourcesWidget& widget = MakeWidget("Gems");
    Tick();
    widget.GetNode().SetActive(false);
    manager.OverrideValue("Gems", 100);
    Tick(30);
    widget.GetNode().SetActive(true);
    // The guard turns a widget that has stopped counting into a failed check instead of an endless
    // loop.
    for (int guard = 0; guard < 100 && widget.m_followValue != widget.m_value; ++guard)
        Tick();
    EXPECT_EQ(m_label->GetText(), "<100>");
}

TEST_F(Resources, WidgetForAnUnregisteredResourceReportsItAndShowsItOnceRegistered)
{
    MakeWidget("Gems");
    EXPECT_EQ(m_label->GetText(), "");
    EXPECT_TRUE(m_log->Contains("resource \"Gems\" is not registered"));
    PreferenceStore::Instance().SetString("Resource_Gems", "12");
    ResourcesManager::Instance()->RegisterResource("Gems");
    // Registered after the widget was made, the resource appears at 0 and counts up, although 12
    // was stored.
    EXPECT_EQ(m_label->GetText(), "<0>");
    // Steps of a quarter, at least 1, run 3, 5, 6, 7 and so on, reaching 12 in nine frames, so
    // twelve are enough.
    Tick(12);
    EXPECT_EQ(m_label->GetText(), "<12>");
}

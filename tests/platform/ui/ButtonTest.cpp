#include "TestComponents.h"
#include "UITestScene.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/Resources.h"
#include "platform/time/Time.h"

using namespace platform;
using ui_test::UIScene;

namespace fixture
{
// A press-list target for data files.
class PressCounter final : public Component
{
  public:
    int count = 0;
    void Count()
    {
        ++count;
    }
};
} // namespace fixture

PINFLOW_TEST_COMPONENT(fixture::PressCounter, method("Count", &Self::Count))

namespace
{
void ExpectColor(const Color& actual, const Color& expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

class Buttons : public UIScene
{
  protected:
    void SetUp() override
    {
        UIScene::SetUp();
        ASSERT_TRUE(Resources::SetRoot(std::string(PINFLOW_TEST_DATA_DIR) + "/platform/ui/assets"));
    }
    void TearDown() override
    {
        Time::timeScale = 1.0f;
        Resources::SetRoot(PINFLOW_ASSETS_DIR);
        UIScene::TearDown();
    }

    // The shop menu's "Buy" button sits in the bottom-right corner, 100 reference units in from both edges,
    // 300 x 120; on the 540 x 960 screen the scaler halves that.
    static Vector2 BuyCentre()
    {
        return {540 - 50 - 75, 50 + 30};
    }

    void Tick(int frames)
    {
        for (int i = 0; i < frames; ++i)
            m_engine.Tick(ui_test::DT);
    }
};
} // namespace

TEST_F(Buttons, DesignerWiredPressListRunsOnReleaseOverTheSameButton)
{
    Node* menu = Resources::Instantiate("Prefabs/UI/ShopMenu");
    ASSERT_NE(menu, nullptr);
    auto* rootCounter = menu->GetComponent<fixture::PressCounter>();
    auto* labelCounter = menu->Find("Buy/Label")->GetComponent<fixture::PressCounter>();
    m_engine.Tick(ui_test::DT);

    Tap(BuyCentre());
    EXPECT_EQ(rootCounter->count, 1);
    EXPECT_EQ(labelCounter->count, 1) << "every call of the list runs, in order";

    // Dragged off before release: no press; pressed elsewhere and released over it: no press either.
    Press(BuyCentre());
    Move({100, 500});
    Release({100, 500});
    Press({100, 500});
    Release(BuyCentre());
    EXPECT_EQ(rootCounter->count, 1);

    // The rectangle edge, through anchors and the scaler: just inside presses, just outside does not.
    Tap({540 - 50 - 1, 50 + 1});
    Tap({540 - 50 + 1, 50 + 1});
    EXPECT_EQ(rootCounter->count, 2);
}

TEST_F(Buttons, TargetGraphicShowsPressedAndDisabledColoursFadingInRealTime)
{
    Node* menu = Resources::Instantiate("Prefabs/UI/ShopMenu");
    ASSERT_NE(menu, nullptr);
    Node* buy = menu->Find("Buy");
    auto* image = buy->GetComponent<Image>();
    auto* button = buy->GetComponent<Button>();
    const Color base = image->m_color;
    m_engine.Tick(ui_test::DT);
    ExpectColor(image->DrawColor(), base);

    // The tint fades over 0.125 s of real time, so a paused game still shows it.
    Time::timeScale = 0.0f;
    Press(BuyCentre());
    Tick(6);
    const Color mid = image->DrawColor();
    EXPECT_LT(mid.r, base.r);
    EXPECT_GT(mid.r, base.r * 0.5f);
    Tick(1);
    ExpectColor(image->DrawColor(), {base.r * 0.5f, base.g * 0.5f, base.b * 0.5f, base.a});

    // Dragged off while held it shows as not pressed; back over it, pressed again.
    Move({100, 500});
    Tick(8);
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Selected);
    Move(BuyCentre());
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Pressed);
    Release(BuyCentre());

    button->SetInteractable(false);
    Tick(9);
    ExpectColor(image->DrawColor(), {base.r, base.g, base.b, base.a * 0.25f});
    button->SetInteractable(true);
    Tick(9);
    EXPECT_NEAR(image->DrawColor().r, base.r * 0.961f, 1e-4f) << "back to the selected look";
}

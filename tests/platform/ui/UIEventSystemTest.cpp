/*
 * Drives the UI event system with queued pointer input and checks who receives it. Press, Move and
 * Release each queue one action and tick the engine once, so what a test reads after such a call
 * is the state at the end of that frame. A raycast picks the top-most element under the pointer,
 * and from there the press finds its control, sets the selection and decides whether the release
 * counts as a click. The tests cover draw order, inert controls, pass-through elements, nodes
 * hidden or destroyed during a press, and replayed taps.
 */
#include "UITestScene.h"

#include "platform/input/Replay.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <vector>

using namespace platform;
using ui_test::UIScene;

namespace
{
// Records the pointer events its node receives.
class PointerProbe final : public Component, public PointerDownHandler, public PointerUpHandler
{
  public:
    // Must be set before the first pointer event reaches the node, since both handlers use it
    // without a null check.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData&) override
    {
        log->push_back(GetNode().name + ".Down");
    }
    void OnPointerUp(const PointerEventData&) override
    {
        log->push_back(GetNode().name + ".Up");
    }
};

// Reads, during Update, what the UI decided for this frame's press.
class SelectionReader final : public Component
{
  public:
    // Gains one entry per frame with a press, so its length also tells how many presses Update
    // saw.
    std::vector<std::string> seen;

  protected:
    void Update() override
    {
        if (!Input::GetMouseButtonDown(0))
            return;
        // Read inside Update on purpose: the selection must already belong to this frame's press,
        // not to the previous one.
        Selectable* selected = Selectable::CurrentSelected();
        seen.push_back(selected ? selected->GetNode().name : "none");
    }
};
} // namespace

class UIEvents : public UIScene
{
  protected:
    // Centre-of-canvas offsets in canvas units, as pixels on the 540 x 960 screen.
    static Vector2 Pixel(Vector2 canvasPoint)
    {
        // The canvas has a reference width of 1080 and the screen is 540 wide, hence the factor
        // 0.5. The point (-200, 0) becomes pixel (170, 480). y keeps its sign because it grows
        // upwards in both systems.
        return Vector2(270, 480) + canvasPoint * 0.5f;
    }
};

TEST_F(UIEvents, PressListRunsOnceOnReleaseOverTheSameButton)
{
    Canvas& canvas = MakeCanvas();
    int presses = 0;
    MakeButton(canvas.GetNode(), "Play", {0, 0}, {300, 120}, presses);

    Press(Pixel({0, 0}));
    EXPECT_EQ(presses, 0) << "a press alone runs nothing";
    // The button reaches 150 units sideways and 60 up and down from its centre, so (100, 40) is
    // still inside it.
    Move(Pixel({100, 40}));
    Release(Pixel({100, 40}));
    EXPECT_EQ(presses, 1);
    // One more frame without input shows that the click is not delivered again.
    m_engine.Tick(ui_test::DT);
    EXPECT_EQ(presses, 1);
}

TEST_F(UIEvents, PressOnOneButtonAndReleaseOnAnotherRunsNeither)
{
    Canvas& canvas = MakeCanvas();
    int a = 0, b = 0;
    // A covers x from -300 to -100 and B from 100 to 300, so the two leave a gap and no point hits
    // both.
    MakeButton(canvas.GetNode(), "A", {-200, 0}, {200, 100}, a);
    MakeButton(canvas.GetNode(), "B", {200, 0}, {200, 100}, b);

    Press(Pixel({-200, 0}));
    Release(Pixel({200, 0}));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);

    // Sliding off and back before letting go still counts as a press of A.
    Press(Pixel({-200, 0}));
    Move(Pixel({200, 0}));
    // (-180, 10) lies inside A again. What matters is where the pointer is at release, not the
    // path it took.
    Move(Pixel({-180, 10}));
    Release(Pixel({-180, 10}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(UIEvents, PressAndReleaseInOneFrameIsOneClick)
{
    Canvas& canvas = MakeCanvas();
    int presses = 0;
    MakeButton(canvas.GetNode(), "Play", {0, 0}, {300, 120}, presses);
    // Both actions are queued before a single tick. The event system has to handle them in order,
    // since looking at the button's state once per frame would miss the press.
    Input::QueuePointer(Input::PointerAction::Press, Pixel({0, 0}));
    Input::QueuePointer(Input::PointerAction::Release, Pixel({0, 0}));
    m_engine.Tick(ui_test::DT);
    EXPECT_EQ(presses, 1);
}

TEST_F(UIEvents, TopMostElementTakesThePress)
{
    int lower = 0, upper = 0, front = 0;
    Canvas& back = MakeCanvas("Back", 0);
    MakeButton(back.GetNode(), "Lower", {0, 0}, {400, 400}, lower);
    MakeButton(back.GetNode(), "Upper", {100, 0}, {400, 400}, upper); // the later sibling is drawn on top

    // Lower covers x from -200 to 200 and Upper from -100 to 300. At -150 there is only Lower; at
    // 50 they overlap and the later sibling wins.
    Tap(Pixel({-150, 0}));
    Tap(Pixel({50, 0}));
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 1);

    // A canvas with a higher sort order covers canvases made after it.
    Canvas& popup = MakeCanvas("Popup", 5);
    Canvas& later = MakeCanvas("Later", 0);
    // This button also counts into upper, so the check that upper stays at 1 proves that the tap
    // did not reach the canvas behind the pop-up.
    MakeButton(later.GetNode(), "Later", {50, 0}, {100, 100}, upper);
    MakeButton(popup.GetNode(), "Front", {50, 0}, {100, 100}, front);
    Tap(Pixel({50, 0}));
    EXPECT_EQ(front, 1);
    EXPECT_EQ(upper, 1);
    // The list runs from back to front: lower sort order first, and creation order between equals,
    // so Later comes before Popup although it was made after it.
    EXPECT_EQ(UIEventSystem::Get().RootCanvases(), (std::vector<Canvas*>{&back, &later, &popup}));
}

TEST_F(UIEvents, NonInteractableButtonIgnoresPresses)
{
    Canvas& canvas = MakeCanvas();
    int presses = 0;
    Button& button = MakeButton(canvas.GetNode(), "Buy", {0, 0}, {300, 120}, presses);
    button.m_interactable = false;
    Tap(Pixel({0, 0}));
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(Selectable::CurrentSelected(), nullptr);
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Disabled);
    // Calling Press directly obeys the flag too, so code cannot run the list of a disabled button
    // this way.
    button.Press();
    EXPECT_EQ(presses, 0);

    // A locked canvas group (a pop-up closing) makes the controls inside it inert too.
    button.m_interactable = true;
    // The group sits on the canvas node, an ancestor of the button. The button's own flag is true
    // here, so the group alone blocks the tap.
    auto& group = canvas.GetNode().AddComponent<CanvasGroup>();
    group.m_interactable = false;
    Tap(Pixel({0, 0}));
    EXPECT_EQ(presses, 0);
    group.m_interactable = true;
    Tap(Pixel({0, 0}));
    EXPECT_EQ(presses, 1);
}

TEST_F(UIEvents, PressSelectsTheControlBeforeAnyUpdateAndPressesElsewhereClearIt)
{
    Canvas& canvas = MakeCanvas();
    int presses = 0;
    Button& play = MakeButton(canvas.GetNode(), "Play", {0, 300}, {300, 120}, presses);
    MakeBox(canvas.GetNode(), "Backdrop", {0, -300}, {600, 200}).GetNode().AddComponent<Image>();
    // The reader has a node of its own outside the canvas; it learns of presses through Input, not
    // through pointer events.
    auto& reader = Node::Create("Reader")->AddComponent<SelectionReader>();

    Press(Pixel({0, 300}));
    EXPECT_EQ(play.CurrentSelectionState(), Selectable::SelectionState::Pressed);
    Release(Pixel({0, 300}));
    EXPECT_EQ(play.CurrentSelectionState(), Selectable::SelectionState::Selected);
    // A press on something that is not a control clears the selection just as a press on nothing
    // does.
    Tap(Pixel({0, -300})); // an image that is not a control
    Tap(Pixel({0, 300}));
    Tap(Pixel({-260, -900})); // empty canvas
    // Four presses give four entries. The releases add none, because the button-down test holds
    // only in the frame of the press.
    EXPECT_EQ(reader.seen, (std::vector<std::string>{"Play", "none", "Play", "none"}));
}

TEST_F(UIEvents, PressOnALabelReachesTheButtonBeneathIt)
{
    Canvas& canvas = MakeCanvas();
    int presses = 0;
    Button& button = MakeButton(canvas.GetNode(), "Play", {0, 0}, {300, 120}, presses);
    RectTransform& label = MakeBox(button.GetNode(), "Label", {0, 0}, {280, 100});
    label.GetNode().AddComponent<Text>().m_text = "PLAY";
    Tap(Pixel({0, 0}));
    EXPECT_EQ(presses, 1);
    // The raycast itself stops at the label, which is the top-most hit. The press then reaches the
    // button because the label is its child.
    EXPECT_EQ(UIEventSystem::Get().Raycast(Pixel({0, 0}))->GetNode().name, "Label");
}

TEST_F(UIEvents, PointerPassesThroughNonTargetsAndGroupsThatLetItThrough)
{
    Canvas& canvas = MakeCanvas();
    int presses = 0;
    MakeButton(canvas.GetNode(), "Under", {0, 0}, {300, 120}, presses);
    // Made after the button and larger than it, so it covers the button completely.
    RectTransform& glow = MakeBox(canvas.GetNode(), "Glow", {0, 0}, {600, 600});
    Image& image = glow.GetNode().AddComponent<Image>();

    Tap(Pixel({0, 0}));
    EXPECT_EQ(presses, 0) << "the glow is on top and blocks";
    image.m_raycastTarget = false;
    Tap(Pixel({0, 0}));
    EXPECT_EQ(presses, 1);
    // Switched back on so that the next tap gets through because of the group's flag and nothing
    // else.
    image.m_raycastTarget = true;
    glow.GetNode().AddComponent<CanvasGroup>().m_blocksRaycasts = false;
    Tap(Pixel({0, 0}));
    EXPECT_EQ(presses, 2);
}

TEST_F(UIEvents, GameplayCanAskWhetherThePointerIsOverUIAndWhatThePressHit)
{
    Canvas& canvas = MakeCanvas();
    int presses = 0;
    // Spans 340 to 460 across and 740 to 860 up, well away from the canvas centre, where the first
    // press lands on no element.
    Button& button = MakeButton(canvas.GetNode(), "Settings", {400, 800}, {120, 120}, presses);

    Press(Pixel({0, 0}));
    EXPECT_FALSE(UIEventSystem::IsPointerOverUI());
    EXPECT_FALSE(UIEventSystem::PressHitThisFrame(button.GetNode()));
    EXPECT_FALSE(UIEventSystem::Get().PressBeganOverUI());
    Release(Pixel({0, 0}));

    Press(Pixel({400, 800}));
    EXPECT_TRUE(UIEventSystem::IsPointerOverUI());
    EXPECT_TRUE(UIEventSystem::PressHitThisFrame(button.GetNode()));
    // Ancestors of the element that was hit count as hit too, so a whole canvas or panel can be
    // asked about.
    EXPECT_TRUE(UIEventSystem::PressHitThisFrame(canvas.GetNode()));
    // Dragging off separates the three questions: IsPointerOverUI follows the pointer,
    // PressHitThisFrame ends with its frame, and PressBeganOverUI remembers where the press
    // started.
    Move(Pixel({0, 0}));
    EXPECT_FALSE(UIEventSystem::IsPointerOverUI());
    EXPECT_FALSE(UIEventSystem::PressHitThisFrame(button.GetNode())) << "only in the frame of the press";
    EXPECT_TRUE(UIEventSystem::Get().PressBeganOverUI());
    Release(Pixel({0, 0}));
    EXPECT_TRUE(UIEventSystem::Get().PressBeganOverUI()) << "still known in the frame of the release";
    m_engine.Tick(ui_test::DT);
    EXPECT_FALSE(UIEventSystem::Get().PressBeganOverUI());
}

TEST_F(UIEvents, ReleaseGoesToThePressedNodeUnlessItWasHiddenMeanwhile)
{
    std::vector<std::string> log;
    Canvas& canvas = MakeCanvas();
    RectTransform& area = MakeBox(canvas.GetNode(), "Area", {0, 0}, {400, 400});
    area.GetNode().AddComponent<Image>();
    // The log is a local of this test, declared before the node so that it exists when the probe
    // receives events.
    area.GetNode().AddComponent<PointerProbe>().log = &log;

    Press(Pixel({0, 0}));
    Release(Pixel({500, 900})); // released far away: the pressed node still hears it
    EXPECT_EQ(log, (std::vector<std::string>{"Area.Down", "Area.Up"}));

    log.clear();
    Press(Pixel({0, 0}));
    // No tick runs between these switches, so the event system first meets the change at the
    // release, when the node is inactive. The Up event must then be dropped.
    area.GetNode().SetActive(false); // a screen transition hides it mid-press
    area.GetNode().SetActive(true);
    area.GetNode().SetActive(false);
    Release(Pixel({0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"Area.Down"}));
}

TEST_F(UIEvents, PressListMayDestroyItsOwnScreen)
{
    Canvas& canvas = MakeCanvas();
    // Anchors from (0, 0) to (1, 1) with a zero size delta stretch the screen over the whole
    // canvas.
    RectTransform& screen = MakeRect(canvas.GetNode(), "Screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    int presses = 0;
    Button& button = MakeButton(screen.GetNode(), "Start", {0, 0}, {300, 120}, presses);
    Node* screenNode = &screen.GetNode();
    // Added after the counting listener from MakeButton, and it destroys the button while that
    // button's own press list is running. Nothing may touch the button or its node once this
    // listener returns.
    button.m_onClick.AddListener(Callback<>::Lambda([screenNode] { DestroyImmediate(screenNode); }));
    Tap(Pixel({0, 0}));
    EXPECT_EQ(presses, 1);
    // The press had selected the button, so the selection must not keep pointing at it after it is
    // destroyed.
    EXPECT_EQ(Selectable::CurrentSelected(), nullptr);
    Tap(Pixel({0, 0}));
    EXPECT_EQ(presses, 1);
}

TEST_F(UIEvents, ReplayTapsAUIElementByNameAtItsPixelCentre)
{
    // The two sizes give canvas scales of 0.5 and 1, so a mix-up of pixels and canvas units would
    // show at the first size.
    for (Vector2 screen : {Vector2(540, 960), Vector2(1080, 1920)})
    {
        SCOPED_TRACE(std::to_string(screen.x));
        SetScreen(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Canvas& canvas = MakeCanvas();
        int presses = 0;
        // Bottom-right corner, 100 reference units in from both edges, 200 x 100.
        RectTransform& rect = MakeRect(canvas.GetNode(), "Continue", {1, 0}, {1, 0}, {1, 0}, {-100, 100}, {200, 100});
        rect.GetNode().AddComponent<Image>();
        rect.GetNode().AddComponent<Button>().m_onClick.AddListener(Callback<>::Lambda([&] { ++presses; }));
        // A label of the same name elsewhere loses to the control.
        MakeBox(canvas.GetNode(), "Continue", {0, 0}, {100, 100}).GetNode().AddComponent<Text>();

        const float s = screen.x / 1080.0f;
        auto centre = Replay::ResolveTarget("Continue");
        ASSERT_TRUE(centre.has_value());
        // The right edge is at 1080 - 100 = 980 and the width is 200, so the centre is at 880;
        // vertically it is 100 + 50 = 150. On the small screen that is pixel (440, 75).
        EXPECT_NEAR(centre->x, (1080 - 200) * s, 1e-3f);
        EXPECT_NEAR(centre->y, 150 * s, 1e-3f);
        EXPECT_EQ(Replay::ResolveTarget("Canvas/Continue"), centre);
        EXPECT_EQ(Replay::ResolveTarget("Missing"), std::nullopt);

        Replay replay;
        std::string error;
        ASSERT_TRUE(Replay::Parse(R"({"events": [{"frame": 1, "action": "tap", "target": "Continue"}]})", "tap.json",
                                  ui_test::DT, replay, error))
            << error;
        for (int frame = 1; frame <= 3; ++frame)
        {
            // Feed comes before Tick so that the input it queues is handled in the same frame. The
            // loop runs past frame 1 to leave room for the release that completes the tap.
            replay.Feed(frame, &Replay::ResolveTarget);
            m_engine.Tick(ui_test::DT);
        }
        EXPECT_EQ(presses, 1);
        // Without this the next size would find two elements called Continue, and the old button's
        // listener would refer to a counter that no longer exists.
        DestroyImmediate(&canvas.GetNode());
    }
}

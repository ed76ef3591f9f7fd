// The shipped screens and pop-ups laid out as a player's screen shows them: every text fits its box whole, with
// the longest words the game puts in it, in portrait and in landscape, and a pop-up draws nothing outside its panel.
#include "game/flow/Chunks.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameProgressManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/ScopedTempDirectory.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace platform;

namespace
{
// What the game writes into its labels at run time, at its longest.
const std::map<std::string, std::string> LONGEST_TEXT = {
    {"CoinLabel", "99999999"}, {"LevelLabel", "Level 999"}, {"RewardLabel", "+9999"}, {"Cause", "Blown up!"}};

struct ScreenSize
{
    int width, height;
};
// The first is exactly half the canvas's reference size of 1080 x 1920, the second is the same
// window on its side, and the third is a third of the reference, where rounding of small text
// matters most.
const ScreenSize SIZES[] = {{540, 960}, {960, 540}, {360, 640}};

// Visits a node before its children, depth first. An inactive node ends its branch, so what the
// player cannot see is not measured.
void Walk(Node& node, const std::function<void(Node&)>& visit)
{
    if (!node.ActiveInHierarchy())
        return;
    visit(node);
    for (size_t i = 0; i < node.ChildCount(); ++i)
        Walk(*node.Child(i), visit);
}

// Climbs to the root and puts the names together on the way back, giving for example
// "StartScreen/TopBar/CoinCounter" for use in failure messages.
std::string PathOf(const Node& node)
{
    return node.Parent() ? PathOf(*node.Parent()) + "/" + node.name : node.name;
}

std::vector<std::string> ShippedScreensAndPopUps()
{
    std::vector<std::string> out;
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // a prefix.
    for (const std::string& path : Resources::ListTemplates())
        if (path.rfind("Prefabs/Screens/", 0) == 0 || path.rfind("Prefabs/Popups/", 0) == 0)
            out.push_back(path);
    return out;
}

class ShippedScreens : public testing::Test
{
  protected:
    void TearDown() override
    {
        // The screen size is static and outlives the test. Without this, later tests in the same
        // run would lay out at the last size tried, 360 x 640.
        Screen::width = 540;
        Screen::height = 960;
    }

    // The main scene's root canvas: screens are created under it; pop-ups bring their own.
    Node& RootCanvas()
    {
        Node* node = Node::Create("Canvas");
        node->AddComponent<RectTransform>();
        node->AddComponent<Canvas>();
        auto& scaler = node->AddComponent<CanvasScaler>();
        scaler.m_uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.m_referenceResolution = {1080, 1920};
        scaler.m_matchWidthOrHeight = 0.5f;
        return *node;
    }

    Engine m_engine;
};

TEST_F(ShippedScreens, EveryTextFitsItsBoxAtEveryWindowSize)
{
    const std::vector<std::string> templates = ShippedScreensAndPopUps();
    // An empty or shortened list, say from a wrong asset root, would let the loops below pass
    // without checking anything.
    ASSERT_GE(templates.size(), 8u);
    for (const ScreenSize& size : SIZES)
        for (const std::string& path : templates)
        {
            SCOPED_TRACE(path + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
            // Set before the canvas and the template exist, so their layout is worked out for this
            // size.
            Screen::width = size.width;
            Screen::height = size.height;
            const bool popUp = path.rfind("Prefabs/Popups/", 0) == 0;
            Node* canvas = popUp ? nullptr : &RootCanvas();
            Node* root = Resources::Instantiate(path, canvas);
            ASSERT_NE(root, nullptr);
            int texts = 0;
            Walk(*root, [&](Node& node) {
                Text* text = node.GetComponent<Text>();
                if (!text || !text->IsActiveAndEnabled())
                    return;
                // Matched by node name and set before measuring, so a CoinLabel is tried with
                // "99999999" rather than the short text stored in the template.
                if (auto longest = LONGEST_TEXT.find(node.name); longest != LONGEST_TEXT.end())
                    text->SetText(longest->second);
                ++texts;
                const Vector2 box = node.GetComponent<RectTransform>()->Size();
                // The message gives the font size the text settled on for this box, which shows
                // how far a label is from fitting.
                EXPECT_TRUE(text->FitsWhole(box))
                    << PathOf(node) << ": \"" << text->GetText() << "\" at " << text->ResolvedFontSize(box)
                    << " does not fit " << box.x << " x " << box.y;
            });
            // Catches a template whose texts are all hidden or missing, which would otherwise pass
            // unmeasured.
            EXPECT_GT(texts, 0);
            // Destroying the canvas takes the screen under it along; a pop-up has no canvas from
            // here, so its own root goes. It happens at once because no frame runs in this test,
            // and the next template should not share the scene with this one.
            DestroyImmediate(canvas ? canvas : root);
        }
}

TEST_F(ShippedScreens, PopUpsDrawNothingOutsideTheirPanel)
{
    for (const std::string& path : ShippedScreensAndPopUps())
    {
        if (path.rfind("Prefabs/Popups/", 0) != 0)
            continue;
        SCOPED_TRACE(path);
        Node* root = Resources::Instantiate(path);
        ASSERT_NE(root, nullptr);
        Node* panel = root->Find("Panel");
        ASSERT_NE(panel, nullptr) << "a pop-up shows its content on a node named Panel";
        // The opening animation has not run: the panel is at its resting size.
        panel->SetLocalScale({1, 1, 1});
        // Taken after the scale is set back, since the frame is measured on the screen and would
        // shrink with the panel.
        const UIRect frame = panel->GetComponent<RectTransform>()->ScreenRect();
        // The walk starts at the panel, so only nodes below it are held to its frame. Anything
        // placed beside the panel is not looked at.
        Walk(*panel, [&](Node& node) {
            auto* rect = node.GetComponent<RectTransform>();
            if (!rect || &node == panel)
                return;
            const UIRect r = rect->ScreenRect();
            // Half a pixel of tolerance for rounding: with the frame's left edge at 100, a child
            // at 99.5 passes and one at 99.4 fails.
            const float slack = 0.5f;
            EXPECT_TRUE(r.x >= frame.x - slack && r.y >= frame.y - slack &&
                        r.x + r.width <= frame.x + frame.width + slack &&
                        r.y + r.height <= frame.y + frame.height + slack)
                << PathOf(node) << " reaches outside the panel";
        });
        DestroyImmediate(root);
    }
}

// True when the rectangles share some area. The comparisons are strict, so touching edges do not
// count: one that ends at x = 10 and one that starts there are apart.
bool Overlap(const UIRect& a, const UIRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The level shows behind the start screen so the player can look it over: the screen's words and buttons keep
// off every pin, in every shipped level.
TEST(StartScreenOverLevels, CoversNoPin)
{
    // Declared outside the engine's block so that the directory is still there while the engine
    // shuts down.
    ScopedTempDirectory saves;
    ASSERT_TRUE(Resources::SetRoot(PINFLOW_ASSETS_DIR));
    // Chosen before the engine is created, so the test needs no sound device.
    platform::AudioSystem::PreferBackEnds("null");
    PreferenceStore::Instance().Open(saves.Path());
    {
        Engine engine;
        SceneManager::LoadScene("MainScene");
        auto tick = [&](int frames) {
            for (int i = 0; i < frames; ++i)
                engine.Tick(1.0f / 60.0f);
        };
        // Gives the main scene a few frames to load its first level and lay out the start screen.
        tick(5);
        for (size_t level = 0; level < VXGameplay::Chunks::SimpleLevels.size(); ++level)
        {
            SCOPED_TRACE(VXGameplay::Chunks::SimpleLevels[level]);
            if (level > 0)
            {
                // The first level is already there after the scene load. For the others the level
                // is set first and the old scenario is cleaned after that, then five frames let
                // the new one come up.
                GameProgressManager::Instance()->OverrideLevel(static_cast<int>(level));
                GameManager::Instance()->CleanScenario();
                tick(5);
            }
            // Pins by their tag: every collider of a pin is tagged "Key".
            std::vector<Collider*> pins;
            // Looked up afresh for every level, because the colliders of the level before are
            // destroyed with it.
            for (Collider* collider : FindObjectsOfType<Collider>())
                if (collider->GetNode().CompareTag("Key"))
                    pins.push_back(collider);
            // With no pins the loops below would compare nothing and the level would pass.
            ASSERT_FALSE(pins.empty());
            const Camera* camera = Camera::Main();
            ASSERT_NE(camera, nullptr);
            Node* start = Node::FindByName("StartScreen");
            ASSERT_NE(start, nullptr);
            // The names are paths below the start screen, so "TopBar/CoinCounter" is a child of
            // its TopBar.
            for (const char* name :
                 {"Title", "LevelLabel", "PlayButton", "TopBar/CoinCounter", "TopBar/RightButtons/SettingsButton"})
            {
                Node* element = start->Find(name);
                ASSERT_NE(element, nullptr) << name;
                const UIRect shown = element->GetComponent<RectTransform>()->ScreenRect();
                for (Collider* pin : pins)
                {
                    const Bounds bounds = pin->GetBounds();
                    const Vector3 low = camera->WorldToScreenPoint(bounds.Min());
                    const Vector3 high = camera->WorldToScreenPoint(bounds.Max());
                    // The lower and upper corners of the pin's box, projected to pixels, span its
                    // rectangle: (100, 200) and (140, 260) give 40 x 60. This counts on an upright
                    // camera, where the smaller corner stays at the lower left.
                    const UIRect covered{low.x, low.y, high.x - low.x, high.y - low.y};
                    EXPECT_FALSE(Overlap(shown, covered))
                        << name << " covers " << pin->GetNode().name << " (" << covered.x << ", " << covered.y << ", "
                        << covered.width << " x " << covered.height << " px)";
                }
            }
        }
    }
    // Done after the block has ended the engine, so that anything stored while it shut down is
    // cleared too.
    PreferenceStore::Instance().DeleteAll();
}
} // namespace

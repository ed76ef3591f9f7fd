/*
 * Checks how UI elements look once drawn, and the fonts and built-in sprites they draw with. The
 * UIDrawing fixture puts a camera and a scaled canvas into the scene; tests hang elements under
 * that canvas, call Draw and sample the image in canvas units. The font and sprite tests need no
 * scene and call static services directly. Those services keep their state between calls, so the
 * font test resets what it changed.
 */
#include "RenderTestSupport.h"

#include "platform/app/Log.h"
#include "platform/render/BuiltinSprites.h"
#include "platform/render/ColorOps.h"
#include "platform/render/FontLocator.h"
#include "platform/render/Shadow.h"
#include "platform/render/SpriteCanvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

#include <cstdlib>
#include <filesystem>

namespace
{
using namespace render_test;
namespace fs = std::filesystem;

// UI on a canvas of 1080 x 1920 reference units over the 540 x 960 image: one unit is half a pixel.
class UIDrawing : public RenderScene
{
  protected:
    // The canvas must exist before Element is called, since each element is created as its child.
    void SetUp() override
    {
        RenderScene::SetUp();
        MakeCamera({0.5f, 0.5f, 0.5f, 1.0f});
        Node* node = Node::Create("Canvas");
        node->AddComponent<Canvas>();
        node->AddComponent<CanvasScaler>();
        m_canvas = node;
    }

    // A centred element; `position` is from the canvas centre in canvas units.
    Node& Element(const std::string& name, Vector2 position, Vector2 size)
    {
        Node* node = Node::Create(name, m_canvas);
        RectTransform& rect = node->AddComponent<RectTransform>();
        rect.m_anchoredPosition = position;
        rect.m_sizeDelta = size;
        return *node;
    }
    // The pixel of a canvas point (canvas units from the centre, y up).
    Color At(float x, float y) const
    {
        // Halves canvas units to pixels and flips y, because image rows run downwards: (-340, 20)
        // becomes pixel (270 - 170, 480 - 10) = (100, 470).
        return PixelAt(static_cast<int>(std::lround(WIDTH * 0.5f + x * 0.5f)),
                       static_cast<int>(std::lround(HEIGHT * 0.5f - y * 0.5f)));
    }
    // Steps of two canvas units visit each pixel of the area once, both bounds included, so the
    // result is a number of pixels.
    int CountNear(const Color& color, float tolerance, Vector2 min, Vector2 max) const
    {
        int n = 0;
        for (float y = min.y; y <= max.y; y += 2.0f)
            for (float x = min.x; x <= max.x; x += 2.0f)
                n += Distance(At(x, y), color) < tolerance ? 1 : 0;
        return n;
    }

    Node* m_canvas = nullptr;
};

TEST(FontLocator, FindsDejaVuSansAndPrefersTheFontFolderSetting)
{
    // Reset makes the next Find search again; without it a font found earlier could be returned.
    FontLocator::Reset();
    const std::string& regular = FontLocator::Find(FontFace::REGULAR);
    ASSERT_FALSE(regular.empty()) << "DejaVu Sans is needed to draw text";
    EXPECT_EQ(fs::path(regular).filename(), "DejaVuSans.ttf");
    EXPECT_EQ(fs::path(FontLocator::Find(FontFace::BOLD)).filename(), "DejaVuSans-Bold.ttf");

    // The font goes one level below the folder named in the setting, so finding it proves that
    // subfolders are searched.
    fs::path folder = fs::temp_directory_path() / "pinflow-fonts-test" / "nested";
    fs::create_directories(folder);
    fs::copy_file(regular, folder / "DejaVuSans.ttf", fs::copy_options::overwrite_existing);
    setenv("PINFLOW_FONT_DIR", folder.parent_path().c_str(), 1);
    FontLocator::Reset();
    EXPECT_EQ(FontLocator::Find(FontFace::REGULAR), (folder / "DejaVuSans.ttf").string());
    // A face the folder lacks comes from the system folders.
    EXPECT_EQ(fs::path(FontLocator::Find(FontFace::BOLD)).filename(), "DejaVuSans-Bold.ttf");
    // The environment belongs to the whole process. Clearing the setting and resetting keeps later
    // tests from using a path into the folder removed next.
    unsetenv("PINFLOW_FONT_DIR");
    FontLocator::Reset();
    fs::remove_all(folder.parent_path());
}

TEST_F(UIDrawing, TextIsDrawnInItsColourInsideItsRectangle)
{
    Node& label = Element("Label", {0, 0}, {800, 200});
    Text& text = label.AddComponent<Text>();
    text.m_text = "HELLO";
    text.m_fontSize = 120;
    text.m_fontStyle = Text::FontStyle::Bold;
    text.m_alignment = TextAnchor::MiddleCenter;
    text.m_color = {0.95f, 0.1f, 0.1f, 1.0f};
    Draw();
    EXPECT_GT(CountNear(text.m_color, 0.15f, {-400, -100}, {400, 100}), 400);
    // The band from y = 150 up lies above the label, which ends at y = 100. The wider tolerance
    // also catches faint, partly blended letter edges.
    EXPECT_EQ(CountNear(text.m_color, 0.3f, {-400, 150}, {400, 400}), 0);

    // An outline rings the letters in its colour.
    Outline& outline = label.AddComponent<Outline>();
    outline.m_effectColor = {0.1f, 0.9f, 0.1f, 1.0f};
    // Six canvas units are three pixels on the image.
    outline.m_effectDistance = {6, -6};
    Draw();
    EXPECT_GT(CountNear(outline.m_effectColor, 0.3f, {-400, -100}, {400, 100}), 100);
}

TEST_F(UIDrawing, ButtonsLookPressedAndDisabled)
{
    const Color green{0.3f, 0.78f, 0.3f, 1.0f};
    auto makeButton = [&](const std::string& name, float x) -> Button& {
        Node& node = Element(name, {x, 0}, {300, 160});
        node.AddComponent<Image>().m_color = green;
        Button& button = node.AddComponent<Button>();
        // With no fade the state colours apply at once, so the test need not wait for a
        // transition.
        button.m_colors.fadeDuration = 0.0f;
        return button;
    };
    makeButton("Normal", -340);
    makeButton("Pressed", 0);
    makeButton("Disabled", 340).m_interactable = false;
    // Pointer positions are image pixels: (270, 480) is the middle of the 540 x 960 image, where
    // the button at x = 0 sits.
    Input::QueuePointer(Input::PointerAction::Press, {270.0f, 480.0f});
    Draw();
    Draw();
    // Setting the variable keeps a picture to look at; the checks do not depend on it.
    if (std::getenv("PINFLOW_KEEP_TEST_IMAGES"))
    {
        std::string error;
        m_target->SavePng((fs::temp_directory_path() / "pinflow-buttons.png").string(), error);
    }
    Color normal = At(-340, 20), pressed = At(0, 20), disabled = At(340, 20);
    EXPECT_GT(Saturation(normal), 0.4f);
    EXPECT_LT(pressed.g, normal.g - 0.08f) << "a pressed button darkens";
    EXPECT_LT(Saturation(disabled), 0.15f) << "a disabled button turns grey";
    // The raised face sits on a darker lip; a pressed face sinks into it, baring the lip along its top edge.
    auto brightness = [](const Color& c) { return c.r + c.g + c.b; };
    // The buttons reach 80 units up, so y = 74 is three pixels below the top edge. A positive
    // result means the edge is brighter than the middle, a negative one that the darker lip shows
    // there.
    auto topEdge = [&](float x) { return brightness(At(x, 74)) - brightness(At(x, 0)); };
    EXPECT_GT(topEdge(-340), 0.0f);
    EXPECT_LT(topEdge(0), -0.2f);
    // The press is ended and a frame run to take in the release, so the pointer is not left held
    // down when the test ends.
    Input::QueuePointer(Input::PointerAction::Release, {270.0f, 480.0f});
    m_engine.Tick(DT);
}

TEST_F(UIDrawing, FilledImagesAndSpritesShowOnlyTheirPart)
{
    Node& bar = Element("Bar", {0, 300}, {600, 100});
    Image& fill = bar.AddComponent<Image>();
    fill.m_type = Image::Type::Filled;
    fill.m_fillMethod = Image::FillMethod::Horizontal;
    fill.m_fillAmount = 0.5f;
    fill.m_color = {1.0f, 0.8f, 0.2f, 1.0f};
    Node& dot = Element("Dot", {0, -300}, {400, 400});
    Image& circle = dot.AddComponent<Image>();
    circle.m_sprite = "Builtin/Circle";
    circle.m_color = {0.1f, 0.8f, 0.3f, 1.0f};
    Draw();
    // The bar spans x = -300 to 300; filled by half it ends at 0, so -200 is coloured and 200 is
    // bare.
    EXPECT_LT(Distance(At(-200, 300), fill.m_color), 0.05f);
    EXPECT_GT(Distance(At(200, 300), fill.m_color), 0.5f);
    EXPECT_LT(Distance(At(0, -300), circle.m_color), 0.05f);
    // The point is 190 left of and 190 above the circle's centre, about 269 away: outside the
    // radius of 200 but still within the 400 x 400 rectangle.
    EXPECT_GT(Distance(At(-190, -110), circle.m_color), 0.3f) << "the sprite's clear corner shows what is behind";
}

TEST_F(UIDrawing, TurnedSpritesAndTheirShadowsAreDrawn)
{
    Node& node = Element("Star", {0, 0}, {400, 400});
    node.SetLocalEulerAngles({0.0f, 0.0f, 20.0f});
    Image& image = node.AddComponent<Image>();
    image.m_sprite = "Builtin/Circle";
    image.m_color = {0.9f, 0.7f, 0.1f, 1.0f};
    Shadow& shadow = node.AddComponent<Shadow>();
    shadow.m_effectColor = {0.0f, 0.0f, 0.0f, 1.0f};
    // The shift of 300 exceeds the circle's radius of 200, so the point sampled below is covered
    // by the shadow and not by the image.
    shadow.m_effectDistance = {0.0f, -300.0f};
    Draw();
    EXPECT_LT(Distance(At(0, 0), image.m_color), 0.05f);
    EXPECT_LT(Distance(At(0, -300), {0.0f, 0.0f, 0.0f, 1.0f}), 0.05f) << "the shadow, below";
}

TEST_F(UIDrawing, AMissingSpriteIsAPlainBlockAndIsReportedOnce)
{
    auto log = std::make_shared<CaptureLogSink>();
    Log::AddSink(log);
    Node& node = Element("Picture", {0, 0}, {200, 200});
    Image& image = node.AddComponent<Image>();
    image.m_sprite = "Sprites/NoSuchPicture";
    image.m_color = {0.2f, 0.3f, 0.9f, 1.0f};
    Draw();
    // A second frame meets the same missing sprite, so a report made per frame would be counted
    // twice.
    Draw();
    Log::RemoveSink(log);
    EXPECT_LT(Distance(At(0, 0), image.m_color), 0.05f);
    EXPECT_EQ(log->Count("Sprite \"Sprites/NoSuchPicture\" not found: drawn as a plain colour"), 1u);
}

TEST(BuiltinSprites, EveryNamePaintsAnImageWithCleanEdges)
{
    for (const std::string& name : BuiltinSprites::Names())
    {
        SCOPED_TRACE(name);
        SDL_Surface* image = BuiltinSprites::Paint(name, 64);
        ASSERT_NE(image, nullptr);
        auto* pixels = static_cast<Uint32*>(image->pixels);
        int opaque = 0;
        // Walking the pixels as one run relies on rows of exactly 64 x 4 bytes, with no padding
        // between them.
        for (int i = 0; i < 64 * 64; ++i)
            opaque += (pixels[i] >> 24) == 255 ? 1 : 0;
        EXPECT_GT(opaque, 40);
        SDL_FreeSurface(image);
    }
    // Edge pixels keep their colour (straight alpha), so white icons tint cleanly.
    SDL_Surface* circle = BuiltinSprites::Paint("Builtin/Circle", 64);
    auto* pixels = static_cast<Uint32*>(circle->pixels);
    int soft = 0;
    for (int i = 0; i < 64 * 64; ++i)
    {
        Uint32 a = pixels[i] >> 24;
        // Picks the partly transparent rim and skips pixels that are nearly clear or nearly solid.
        if (a > 20 && a < 235)
        {
            ++soft;
            // With premultiplied alpha, red would drop along with alpha: a white pixel at alpha
            // 128 would hold about 128 here, not 245 or more.
            EXPECT_GE((pixels[i] >> 16) & 0xFF, 245u);
        }
    }
    EXPECT_GT(soft, 20);
    SDL_FreeSurface(circle);
    // An unknown name gives null, not an empty image, so callers must check before use.
    EXPECT_EQ(BuiltinSprites::Paint("Builtin/NoSuchSprite", 64), nullptr);
}

TEST(BuiltinSprites, AHigherLayerAddsItsOwnByNameAndAddingAgainRepaints)
{
    const std::string name = "Builtin/TestSquare";
    // Paints afresh on each call and returns the pixel at column 16, row 16. It uses EXPECT
    // because ASSERT returns without a value, which a lambda returning a pixel cannot do; the null
    // case yields 0 instead.
    auto centre = [&] {
        SDL_Surface* image = BuiltinSprites::Paint(name, 32);
        EXPECT_NE(image, nullptr);
        const Uint32 pixel = image ? static_cast<const Uint32*>(image->pixels)[16 * 32 + 16] : 0;
        SDL_FreeSurface(image);
        return pixel;
    };
    EXPECT_FALSE(BuiltinSprites::IsBuiltin(name));
    BuiltinSprites::Add(name, [](SpriteCanvas& c) { c.Box(50, 50, 90, 90, 4, colors::Hex(0x336699)); });
    EXPECT_TRUE(BuiltinSprites::IsBuiltin(name));
    const std::vector<std::string> names = BuiltinSprites::Names();
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
    EXPECT_EQ(centre(), 0xFF336699u);
    // Adding under an existing name replaces its painter, and the next Paint must show the new
    // colour.
    BuiltinSprites::Add(name, [](SpriteCanvas& c) { c.Box(50, 50, 90, 90, 4, colors::Hex(0xCC2200)); });
    EXPECT_EQ(centre(), 0xFFCC2200u);
}
} // namespace

// The game's pieces drawn from their bare colliders (the game's look rule and shape styles), and the game's levels
// as the renderer draws them.
#include "platform/data/LayerMask.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ColliderVisuals.h"
#include "platform/render/FigureStyles.h"
#include "platform/render/FluidDrawSource.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/ShapeStyles.h"

#include <SDL2/SDL_image.h>

#include <filesystem>

namespace
{
using namespace render_test;
using Kind = ColliderLook::Kind;

// A bare box collider with no renderer on its node, so its look can come only from the name, tag,
// layer, trigger flag, body and parent.
Collider& Box(const std::string& name, const std::string& tag = "Untagged", Node* parent = nullptr)
{
    Node* node = Node::Create(name, parent);
    node->tag = tag;
    return node->AddComponent<BoxCollider>();
}

using ColliderVisualsTest = RenderScene;
using RenderSystemTest = RenderScene;

TEST_F(ColliderVisualsTest, TheLevelsTemplatesSayWhatEachColliderLooksLike)
{
    // Has to come before the first NameToLayer, which needs the layer names from these assets.
    ASSERT_TRUE(Resources::SetRoot(PINFLOW_ASSETS_DIR)); // the game's layers
    // One collider as a level would hold it, and the look expected for it. For NONE the style
    // stays empty and is not compared.
    struct Case
    {
        const char* name;
        const char* tag;
        const char* layer;
        bool trigger;
        bool moving;
        ColliderLook::Kind kind;
        const char* style; // SHAPE: the style's name; FIGURE: the figure look's
    };
    // Several rows form pairs. Wall and Crate differ, besides the name, only in the moving body;
    // Door and Zone are both triggers, but the one on the Door layer is drawn; Torso and Male
    // share a tag, yet only the limb gets a figure.
    const Case cases[] = {
        {"Wall", "Untagged", "Default", false, false, Kind::SHAPE, "WALL"},
        {"Crate", "Untagged", "Default", false, true, Kind::SHAPE, "ROCK"},
        {"PinLong", "Key", "Key", false, false, Kind::SHAPE, "PIN"},
        {"Bomb", "Bomb", "Bomb", false, true, Kind::SHAPE, "BOMB"},
        {"Coin", "Coin", "Coin", false, true, Kind::SHAPE, "COIN"},
        {"Spikes", "SpikeTrap", "Default", false, false, Kind::SHAPE, "SPIKES"},
        {"Door", "Untagged", "Door", true, false, Kind::SHAPE, "DOOR"},
        {"Zone", "Untagged", "Default", true, false, Kind::NONE, ""},
        {"Torso", "Person", "Ignore Raycast", false, true, Kind::FIGURE, "HERO"},
        {"ArmL", "BadGuy", "Ignore Raycast", false, true, Kind::FIGURE, "ENEMY"},
        {"Male", "Person", "Person", false, false, Kind::NONE, ""}, // the whole-body collider
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Collider& collider = Box(c.name, c.tag);
        collider.GetNode().layer = LayerMask::NameToLayer(c.layer);
        collider.m_isTrigger = c.trigger;
        if (c.moving)
            collider.GetNode().AddComponent<Rigidbody>();
        // The look is worked out from the node as it stands now, so tag, layer, trigger flag and
        // body must all be set before this call.
        const ColliderLook look = ColliderVisuals::LookOf(collider);
        EXPECT_EQ(look.kind, c.kind);
        // Shape styles and figure looks live in separate tables, so the kind decides which field
        // of the look may be used for the lookup.
        if (c.kind == Kind::SHAPE)
        {
            EXPECT_EQ(ShapeStyles::Of(look.style).name, c.style);
        }
        if (c.kind == Kind::FIGURE)
        {
            EXPECT_EQ(FigureStyles::Of(look.look).name, c.style);
        }
    }
    // The limbs of a character whose root is named like a woman are the heroine's.
    Collider& female = Box("Female", "Person");
    // The head's own name and tag say nothing of a woman; the look has to come from the parent it
    // hangs under.
    Collider& head = Box("Head", "Person", &female.GetNode());
    EXPECT_EQ(FigureStyles::Of(ColliderVisuals::LookOf(head).look).name, "HEROINE");

    // An explicit look wins.
    Collider& styled = Box("Styled");
    // A node with its own renderer is drawn by that, so its collider must give no look, or the
    // piece would appear twice.
    styled.GetNode().AddComponent<ShapeRenderer>();
    EXPECT_EQ(ColliderVisuals::LookOf(styled).kind, Kind::NONE);
}

TEST_F(ColliderVisualsTest, CollidersWithoutVisualsAreDrawnAndABombBurstsWhenItLosesItsCollider)
{
    MakeCamera({0.2f, 0.25f, 0.3f, 1.0f});
    Draw();
    // The bare background, taken before the bomb exists, is the reference that shows something was
    // drawn.
    const Color empty = PixelAtWorld(0, 0);
    Node* bomb = Node::Create("Bomb");
    bomb->tag = "Bomb";
    SphereCollider& collider = bomb->AddComponent<SphereCollider>();
    collider.m_radius = 0.5f;
    Draw();
    // The point is 0.1 from the centre of a ball of radius 0.5, well inside it.
    const Color body = PixelAtWorld(0, -0.1f);
    EXPECT_GT(Distance(body, empty), 0.1f) << "the bomb is drawn";
    // The background's channels sum to 0.75, which would pass this test too, so it means something
    // only together with the distance check before it.
    EXPECT_LT(body.r + body.g + body.b, 1.2f) << "in its dark iron";
    // The engine's burst and its fading (EngineColliderLooks) are what the bomb's look asks for.
    const ColliderLook look = ColliderVisuals::LookOf(collider);
    EXPECT_TRUE(look.burstsWhenDisabled);
    EXPECT_EQ(look.drawChild, "Model");
    // Only the collider goes, not the node: losing it is what sets off the burst, and the next
    // draw shows the flash.
    collider.SetEnabled(false);
    Draw();
    EXPECT_GT(PixelAtWorld(0, 0).r, 0.8f) << "a bomb that loses its collider goes off in a flash";
}

TEST_F(ColliderVisualsTest, ALevelOfBareCollidersLooksFinished)
{
    ASSERT_TRUE(Resources::SetRoot(std::string(PINFLOW_TEST_DATA_DIR) + "/render/assets"));
    auto load = SceneManager::LoadScene("Colliders");
    // The load is carried out by a tick, so its result is read only afterwards.
    m_engine.Tick(DT);
    ASSERT_FALSE(load->failed);
    Draw();
    EXPECT_GT(RenderSystem::Get().LastStats().drawables, 30);
    ImageStats image = StatsOf(*m_target);
    // A blank frame would have one colour covering everything, a share of 1.0, so the two bounds
    // together tell a drawn level from an empty one.
    EXPECT_GT(image.distinctColors, 1000u);
    EXPECT_LT(image.commonestShare, 0.2f);
}

TEST_F(RenderSystemTest, ALevelDrawsAsAFinishedFrameAndSavesAsPng)
{
    LoadShowcase();
    // Nothing hands this list to the renderer, yet its particles are counted below: it is found by
    // itself and so has to stay alive until Draw is done.
    FluidParticleList fluid;
    // The kinds pushed below are indices into this list: 0 is the blue look, 1 the orange one.
    fluid.looks = {{{0.18f, 0.5f, 0.95f, 1.0f}, false}, {{1.0f, 0.36f, 0.05f, 1.0f}, true}};
    for (float y = 1.25f; y < 4.0f; y += 0.11f)
        for (float x = -2.45f; x < -0.25f; x += 0.11f)
        {
            // Positions and kinds run in parallel, so each position needs its kind pushed with it.
            fluid.positions.push_back({x, y});
            fluid.kinds.push_back(0);
        }
    for (float y = 1.25f; y < 3.2f; y += 0.11f)
        for (float x = 0.25f; x < 2.45f; x += 0.11f)
        {
            fluid.positions.push_back({x, y});
            fluid.kinds.push_back(1);
        }
    Draw();
    const RenderStats& stats = RenderSystem::Get().LastStats();
    EXPECT_GT(stats.drawables, 30);
    // Compared with the list's size and not a fixed number, as stepping a float by 0.11 can gain
    // or lose a row at the upper bound.
    EXPECT_EQ(stats.fluidParticles, static_cast<int>(fluid.positions.size()));
    EXPECT_GT(stats.uiCommands, 6);

    // Shaded shapes, liquid and text give many colours; no colour covers much of the frame.
    ImageStats image = StatsOf(*m_target);
    EXPECT_GT(image.distinctColors, 2000u);
    EXPECT_LT(image.commonestShare, 0.08f);

    std::string path = (std::filesystem::temp_directory_path() / "pinflow-render-showcase.png").string();
    std::string error;
    ASSERT_TRUE(m_target->SavePng(path, error)) << error;
    // Read back with SDL_image, so the file is checked by a decoder and not just by the success of
    // the save. The surface is ours to free.
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr) << IMG_GetError();
    EXPECT_EQ(back->w, WIDTH);
    EXPECT_EQ(back->h, HEIGHT);
    SDL_FreeSurface(back);
    // Setting this variable leaves the picture in the temporary directory for looking at.
    if (!std::getenv("PINFLOW_KEEP_TEST_IMAGES"))
        std::filesystem::remove(path);
}

TEST_F(RenderSystemTest, CachedImagesLookLikeDrawingAfresh)
{
    LoadShowcase();
    RenderSystem& render = RenderSystem::Get();
    // The reference frame is drawn without the cache and stored row by row, so pixel (x, y) is
    // found at y * WIDTH + x.
    render.SetCaching(false);
    Draw();
    std::vector<uint32_t> fresh;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            fresh.push_back(m_target->ReadPixel(x, y));
    render.SetCaching(true);
    // Several frames, because the images have to be drawn and stored before a later frame can use
    // them; the statistics and pixels are those of the last one.
    for (int i = 0; i < 4; ++i)
        Draw();
    EXPECT_GT(render.LastStats().cachedDrawables, 25);
    // Walls moved by whole pixels keep their image.
    int differing = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
        {
            Color a = Unpack(fresh[static_cast<size_t>(y * WIDTH + x)]), b = PixelAt(x, y);
            // Differences up to 9/255 are let through as rounding. Only pixels beyond that count,
            // and fewer than one in 500 may.
            differing += Distance(a, b) > 9.0f / 255.0f ? 1 : 0;
        }
    // The lit fuse sparks differently each frame; everything else matches.
    EXPECT_LT(differing, WIDTH * HEIGHT / 500);
}

TEST_F(RenderSystemTest, ALitFuseSparksOverABombThatStaysCached)
{
    MakeCamera();
    Node* node = Node::Create("Bomb");
    ShapeRenderer& bomb = node->AddComponent<ShapeRenderer>();
    bomb.m_style = *ShapeStyles::Find("BOMB");
    bomb.m_shape = ShapeKind::CIRCLE;
    bomb.m_radius = 1.0f;
    // Lights the fuse, the one part of this bomb that changes between frames.
    bomb.m_live = true;
    for (int i = 0; i < 4; ++i)
        Draw();
    // The body must already come from the cache here, otherwise the test would not show that
    // sparks and a cached image go together.
    EXPECT_EQ(RenderSystem::Get().LastStats().cachedDrawables, 1);
    // Round the fuse's tip (0.6, 1.5) the sparks turn from frame to frame; the body holds still.
    auto tip = [&] {
        std::vector<uint32_t> pixels;
        // A patch of 40 by 40 pixels centred on the tip. At 96 pixels per unit, 0.6 across is
        // 57.6, rounded to 58, and 1.5 up is 144, subtracted because rows count downwards.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                pixels.push_back(m_target->ReadPixel(WIDTH / 2 + 58 - 20 + x, HEIGHT / 2 - 144 - 20 + y));
        return pixels;
    };
    // About 0.42 from the centre of a circle of radius 1 and far from the tip, so no spark should
    // reach this point.
    const Color body = PixelAtWorld(0.3f, -0.3f);
    const std::vector<uint32_t> before = tip();
    for (int i = 0; i < 5; ++i)
        Draw();
    EXPECT_NE(tip(), before);
    EXPECT_LT(Distance(PixelAtWorld(0.3f, -0.3f), body), 0.01f);
    // Still one after five more frames: the moving sparks have not pushed the body out of the
    // cache.
    EXPECT_EQ(RenderSystem::Get().LastStats().cachedDrawables, 1);
}

} // namespace

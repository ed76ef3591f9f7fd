#include "GameplayTestScene.h"

#include "game/flow/GameManager.h"
#include "game/gameplay/PinLayout.h"
#include "platform/fluid/FluidEmitter.h"
#include "platform/fluid/FluidSolver.h"
#include "platform/input/Input.h"
#include "platform/render/DrawCache.h"
#include "platform/render/Letterbox.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/scene/SceneManager.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

using platform::Vector2;
using platform::Vector3;

namespace
{
// An offscreen image wider than 9:16, letterboxed as a window is: the game area in the middle, bars either side.
class LetterboxedTarget final : public platform::RenderTarget
{
  public:
    LetterboxedTarget(int width, int height) : m_image(width, height)
    {
    }
    ~LetterboxedTarget() override
    {
        ForgetThisTarget();
    }
    bool Valid() const
    {
        return m_image.Valid();
    }
    SDL_Renderer* Sdl() const override
    {
        return m_image.Sdl();
    }
    int Width() const override
    {
        return m_image.Width();
    }
    int Height() const override
    {
        return m_image.Height();
    }
    platform::PixelRect GameArea() const override
    {
        return platform::Letterbox::FitAspect(Width(), Height());
    }
    void Present() override
    {
        m_image.Present();
    }

  private:
    platform::OffscreenTarget m_image;
};

// Every shipped level, loaded on its own with the main scene's fluid and camera, as the game shows it.
class ShippedLevelPins : public GameplayTestScene
{
  protected:
    void SetUp() override
    {
        GameplayTestScene::SetUp();
        VXGameplay::Chunks::RestoreShipped();
        m_levels = VXGameplay::Chunks::SimpleLevels;
        VXGameplay::Chunks::SimpleLevels = {""};
        ASSERT_FALSE(m_levels.empty());
        ASSERT_NE(platform::Resources::Instantiate("Prefabs/Gameplay/FluidHolder"), nullptr);
    }

    void TearDown() override
    {
        platform::RenderSystem::Get().SetTarget(nullptr);
        GameplayTestScene::TearDown();
    }

    // The level's pins, once its fluids have come in and settled for a moment.
    std::vector<Key*> Load(const std::string& level)
    {
        auto load = platform::SceneManager::LoadScene(level, platform::LoadSceneMode::Additive);
        Frames(1);
        EXPECT_FALSE(load->failed) << level;
        // Where the game builds a level, whatever chunks were placed before.
        if (platform::Scene* scene = m_engine.FindScene(level))
            for (platform::Node* root : scene->Roots())
                root->SetPosition({0, 0, 0});
        Seconds(0.5f);
        return platform::FindObjectsOfType<Key>();
    }

    void Unload(const std::string& level)
    {
        // A level won or lost here starts the game manager's sequence; it belongs to that level, not the next.
        if (GameManager* manager = platform::FindFirstObjectOfType<GameManager>())
            manager->StopAllRoutines();
        platform::SceneManager::UnloadSceneAsync(level);
        Frames(2);
    }

    Vector2 RingPixels(const Key& pin) const
    {
        const Vector3 p = m_camera->WorldToScreenPoint(pin.m_handle.Get()->GetBounds().center);
        return {p.x, p.y};
    }

    void Tap(Vector2 pixels)
    {
        platform::Input::QueuePointer(platform::Input::PointerAction::Press, pixels);
        Frames(1);
        platform::Input::QueuePointer(platform::Input::PointerAction::Release, pixels);
        Frames(1);
    }

    std::vector<std::string> m_levels;
};

// Which pixels the given pins paint (their shadows too): the frame drawn with them and without them, compared.
class PinPixels
{
  public:
    PinPixels(LetterboxedTarget& target, const std::vector<Key*>& pins) : m_target(target)
    {
        // Still things are drawn from cached images once they settle; let them, so both frames are drawn alike.
        for (int i = 0; i <= platform::DrawCache::SETTLE_FRAMES; ++i)
            platform::RenderSystem::Get().DrawNow();
        const std::vector<std::uint32_t> with = Draw();
        std::vector<platform::ShapeRenderer*> looks;
        for (Key* pin : pins)
            for (auto* look : pin->GetNode().GetComponentsInChildren<platform::ShapeRenderer>())
                looks.push_back(look);
        std::vector<float> opacity;
        for (auto* look : looks)
        {
            opacity.push_back(look->m_opacity);
            look->m_opacity = 0.0f;
        }
        const std::vector<std::uint32_t> without = Draw();
        for (size_t i = 0; i < looks.size(); ++i)
            looks[i]->m_opacity = opacity[i];
        for (size_t i = 0; i < with.size(); ++i)
            if (Differs(with[i], without[i]))
                m_marked.push_back(static_cast<int>(i));
    }

    bool Empty() const
    {
        return m_marked.empty();
    }
    // A pixel of the mask outside the game area or on its outermost rows and columns, where the edge would cut it.
    std::string FirstOutside() const
    {
        const platform::PixelRect area = m_target.GameArea();
        for (int i : m_marked)
        {
            const int x = i % m_target.Width();
            const int y = i / m_target.Width();
            if (x <= area.x || y <= area.y || x >= area.x + area.w - 1 || y >= area.y + area.h - 1)
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
        return {};
    }
    // For a look at the frame: PINFLOW_PIN_SHOTS names a folder for PNG copies.
    void Save(const std::string& name) const
    {
        const char* dir = std::getenv("PINFLOW_PIN_SHOTS");
        if (!dir || !*dir)
            return;
        platform::RenderSystem::Get().DrawNow();
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(m_target.SavePng(std::string(dir) + "/" + name + ".png", error)) << error;
    }

  private:
    std::vector<std::uint32_t> Draw()
    {
        platform::RenderSystem::Get().DrawNow();
        std::vector<std::uint32_t> pixels(static_cast<size_t>(m_target.Width() * m_target.Height()));
        for (int y = 0; y < m_target.Height(); ++y)
            for (int x = 0; x < m_target.Width(); ++x)
                pixels[static_cast<size_t>(y * m_target.Width() + x)] = m_target.ReadPixel(x, y);
        return pixels;
    }
    static bool Differs(std::uint32_t a, std::uint32_t b)
    {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2)
                return true;
        return false;
    }

    LetterboxedTarget& m_target;
    std::vector<int> m_marked;
};
} // namespace

TEST_F(ShippedLevelPins, ATapOnAPinsRingRemovesThatPinAndNoOther)
{
    for (const std::string& level : m_levels)
    {
        const size_t count = Load(level).size();
        EXPECT_GE(count, 1u) << level;
        Unload(level);
        for (size_t k = 0; k < count; ++k)
        {
            const std::vector<Key*> pins = Load(level);
            ASSERT_EQ(pins.size(), count);
            SCOPED_TRACE(level + " / " + pins[k]->GetNode().name);
            platform::Weak<platform::Node> pulled(&pins[k]->GetNode());
            Tap(RingPixels(*pins[k]));
            for (size_t j = 0; j < count; ++j)
                EXPECT_EQ(pins[j]->IsRemoving(), j == k) << pins[j]->GetNode().name;
            Seconds(Key::MOVE_TIME + 0.2f);
            ASSERT_TRUE(pulled);
            EXPECT_FALSE(pulled->ActiveSelf()) << "slid clear and gone";
            Unload(level);
        }
    }
}

TEST_F(ShippedLevelPins, NoPinPixelLiesOutsideTheGameAreaBeforeOrAfterPulling)
{
    // Bars left and right of a 540 x 960 game area.
    LetterboxedTarget target(720, 960);
    ASSERT_TRUE(target.Valid());
    platform::Screen::width = 540;
    platform::Screen::height = 960;
    platform::RenderSystem::Get().SetTarget(&target);
    for (const std::string& level : m_levels)
    {
        const size_t count = Load(level).size();
        Unload(level);
        for (size_t k = 0; k < count; ++k)
        {
            std::vector<Key*> pins = Load(level);
            SCOPED_TRACE(level + " / " + pins[k]->GetNode().name);
            if (k == 0)
            {
                const PinPixels before(target, pins);
                EXPECT_FALSE(before.Empty()) << "the pins are drawn";
                EXPECT_EQ(before.FirstOutside(), "");
                before.Save(level);
            }
            Key* pulled = pins[k];
            Tap(RingPixels(*pulled));
            Seconds(Key::MOVE_TIME + 0.2f);
            EXPECT_TRUE(PinPixels(target, {pulled}).Empty()) << "a pulled pin leaves nothing behind";
            const PinPixels after(target, pins);
            EXPECT_EQ(after.FirstOutside(), "");
            after.Save(level + "-" + pulled->GetNode().name);
            Unload(level);
        }
    }
}

TEST_F(ShippedLevelPins, FluidsStartAtRestInsideTheShapesTheyWereMadeIn)
{
    // Settling packs a fluid a little and spreads it to the walls of a pool it nearly fills; a particle farther out
    // than this has spilled, or fallen from a pool that was not resting on its floor.
    constexpr float SPILL = 0.2f;
    for (const std::string& level : m_levels)
    {
        SCOPED_TRACE(level);
        Load(level);
        Seconds(3.0f);
        const platform::FluidSolver* solver = platform::FluidSolver::Find();
        ASSERT_NE(solver, nullptr);
        int spilled = 0;
        for (int i = 0; i < solver->Simulation().GetParticleCount(); ++i)
        {
            const platform::FluidEmitter* emitter = solver->EmitterOf(i);
            ASSERT_NE(emitter, nullptr);
            const Vector3 local = emitter->GetNode().InverseTransformPoint(solver->ParticlePosition(i));
            const Vector2 half = (emitter->m_shape == platform::FluidEmitter::Shape::CIRCLE ? Vector2(emitter->m_radius)
                                                                                            : emitter->m_size * 0.5f) +
                                 SPILL;
            if (std::fabs(local.x) > half.x || std::fabs(local.y) > half.y)
                ++spilled;
        }
        EXPECT_EQ(spilled, 0) << "particles that left their pool before anything was pulled";
        Unload(level);
    }
}

TEST(PinLayoutRules, TheGameAreaTheyCheckIsWhatTheMainCameraShows)
{
    std::ifstream file(std::string(PINFLOW_ASSETS_DIR) + "/scenes/MainScene.json");
    const platform::Json scene = platform::Json::parse(file);
    float size = 0.0f;
    for (const platform::Json& node : scene.at("nodes"))
        if (node.value("name", "") == "Main Camera")
            for (const platform::Json& component : node.at("components"))
                if (component.value("type", "") == "Camera")
                    size = component.at("m_orthographicSize").get<float>();
    EXPECT_EQ(size, PinLayout::VIEW_HALF_HEIGHT);
    EXPECT_FLOAT_EQ(PinLayout::VIEW_HALF_WIDTH / PinLayout::VIEW_HALF_HEIGHT, platform::Letterbox::GAME_ASPECT);
}

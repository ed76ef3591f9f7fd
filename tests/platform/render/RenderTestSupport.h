#pragma once

#include "platform/app/DeveloperMode.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace render_test
{
using namespace platform;

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr float DT = 1.0f / 64.0f;

inline Color Unpack(uint32_t argb)
{
    return {static_cast<float>((argb >> 16) & 0xFF) / 255.0f, static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(argb & 0xFF) / 255.0f, static_cast<float>(argb >> 24) / 255.0f};
}

inline float Saturation(const Color& c)
{
    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi > 0.0f ? (hi - lo) / hi : 0.0f;
}

inline float Distance(const Color& a, const Color& b)
{
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// Statistics of an image region: how many colours and how much of it the commonest colour covers.
struct ImageStats
{
    size_t distinctColors = 0;
    float commonestShare = 0.0f;
};

inline ImageStats StatsOf(const RenderTarget& target, int step = 3)
{
    std::map<uint32_t, int> counts;
    int total = 0;
    for (int y = 0; y < target.Height(); y += step)
        for (int x = 0; x < target.Width(); x += step)
        {
            ++counts[target.ReadPixel(x, y) & 0xFFFFFFu];
            ++total;
        }
    int best = 0;
    for (auto& [color, count] : counts)
        best = std::max(best, count);
    return {counts.size(), total > 0 ? static_cast<float>(best) / static_cast<float>(total) : 0.0f};
}

// An engine drawing into a 540 x 960 offscreen image with an orthographic camera showing 10 units of height,
// so one world unit is 96 pixels and the world origin is the image centre.
class RenderScene : public testing::Test
{
  protected:
    void SetUp() override
    {
        Screen::width = WIDTH;
        Screen::height = HEIGHT;
        DeveloperMode::SetEnabled(false);
        m_target = std::make_unique<OffscreenTarget>(WIDTH, HEIGHT);
        ASSERT_TRUE(m_target->Valid()) << m_target->Error();
        RenderSystem::Get().SetTarget(m_target.get());
    }

    void TearDown() override
    {
        DeveloperMode::SetEnabled(false);
        Resources::SetRoot(PINFLOW_ASSETS_DIR);
    }

    Camera& MakeCamera(Color background = {0.5f, 0.5f, 0.5f, 1.0f})
    {
        Node* node = Node::Create("Main Camera");
        node->tag = "MainCamera";
        node->SetPosition({0.0f, 0.0f, -10.0f});
        Camera& camera = node->AddComponent<Camera>();
        camera.m_orthographicSize = 5.0f;
        camera.m_backgroundColor = background;
        return camera;
    }

    // Loads a scene from the render test assets and lets it start.
    void LoadShowcase()
    {
        ASSERT_TRUE(Resources::SetRoot(std::string(PINFLOW_TEST_DATA_DIR) + "/render/assets"));
        auto load = SceneManager::LoadScene("Showcase");
        m_engine.Tick(DT);
        ASSERT_FALSE(load->failed);
    }

    void Draw()
    {
        m_engine.Tick(DT);
        ASSERT_TRUE(RenderSystem::Get().DrewLastFrame());
    }

    Color PixelAt(int x, int y) const
    {
        return Unpack(m_target->ReadPixel(x, y));
    }
    // The pixel over a world point of the default camera.
    Color PixelAtWorld(float x, float y) const
    {
        return PixelAt(static_cast<int>(std::lround(WIDTH * 0.5f + x * 96.0f)),
                       static_cast<int>(std::lround(HEIGHT * 0.5f - y * 96.0f)));
    }

    Engine m_engine;
    std::unique_ptr<OffscreenTarget> m_target;
};
} // namespace render_test

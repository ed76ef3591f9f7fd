#pragma once

#include "Json.h"

#include "platform/math/Math.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform
{
// assets/project.json: layers, tags, the scene build list, time and physics settings.
struct ProjectSettings
{
    std::array<std::string, 32> layers{};
    std::vector<std::string> tags;
    std::vector<std::string> scenes;
    float fixedDeltaTime = 1.0f / 60.0f;
    int maximumStepsPerFrame = 8;
    Vector2 gravity{0.0f, -9.81f};
    // Bit j of collisionMasks[i] is set when layer i collides with layer j.
    std::array<uint32_t, 32> collisionMasks{};
    // Sections other services read for themselves ("fluid", "render", ...).
    Json raw;

    static const ProjectSettings& Get();
    // Loads FILE; on failure the defaults stay and error says why.
    static bool Load(const std::string& file, std::string& error);
    static void ResetToDefaults();
    // Applies the time settings to platform::Time.
    void ApplyTime() const;

    bool HasTag(const std::string& tag) const;
    bool LayersCollide(int a, int b) const;
};
} // namespace platform

#pragma once

#include <initializer_list>
#include <string>

namespace platform
{
// A set of layers as bits; layer names come from assets/project.json.
struct LayerMask
{
    int value = 0;

    bool Contains(int layer) const
    {
        return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0;
    }
    static int NameToLayer(const std::string& name); // -1 when unknown
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string> names);
    static constexpr int EVERYTHING = -1;
    static constexpr int IGNORE_RAYCAST_LAYER = 2;
    // Every layer but "Ignore Raycast".
    static constexpr int DEFAULT_RAYCAST = ~(1 << IGNORE_RAYCAST_LAYER);
    bool operator==(const LayerMask&) const = default;
};
} // namespace platform

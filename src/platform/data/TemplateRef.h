#pragma once

#include <string>

namespace platform
{
class Node;

// A reference to an object template by resource path ("Prefabs/Gameplay/Rock").
struct TemplateRef
{
    std::string path;

    bool IsSet() const
    {
        return !path.empty();
    }
    // Instantiates under parent (a scene root when null); nullptr and an error in the log on failure.
    Node* Instantiate(Node* parent = nullptr, bool worldPositionStays = false) const;
    bool operator==(const TemplateRef&) const = default;
};
} // namespace platform

#pragma once

namespace platform
{
class Node;
}

namespace VXGameplay
{
struct TransformExtensions
{
    // Marks every child for destruction, last child first; they go at the end of the frame.
    static void DestroyAllChildren(platform::Node& transform);
};
} // namespace VXGameplay

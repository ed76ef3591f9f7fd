/*
 * Destroys the children of a node while leaving the node itself in place.
 */
#include "TransformExtensions.h"

#include "platform/scene/Node.h"

namespace VXGameplay
{
void TransformExtensions::DestroyAllChildren(platform::Node& transform)
{
    // The index is unsigned, so the loop tests i > 0 and reads i - 1: three children give 2, 1, 0,
    // and none gives no pass.
    for (size_t i = transform.ChildCount(); i > 0; --i)
        platform::Destroy(transform.Child(i - 1));
}
} // namespace VXGameplay

#pragma once

#include "platform/scene/Node.h"

namespace VXGameplay
{
struct SceneNodeExtensions
{
    // The T on `node` itself, else on its nearest ancestor that has one, active or not; nullptr when none has.
    template <class T> static T* GetComponentInSelfOrFirstParent(const platform::Node& node)
    {
        for (const platform::Node* n = &node; n; n = n->Parent())
            if (T* found = n->GetComponent<T>())
                return found;
        return nullptr;
    }
};
} // namespace VXGameplay

#pragma once

#include "platform/scene/Object.h"

#include <memory>
#include <string>

namespace platform
{
struct LoadContext;

// A designer data asset loaded from "assets/Resources/<path>.json"; shared by everything that names it.
class Asset : public Object
{
public:
    ~Asset() override = default;
    const std::string& AssetPath() const { return m_assetPath; }
    // Called once every field is read, to check and prepare the whole; false (after ctx.Fail) rejects the asset.
    virtual bool AfterLoad(const LoadContext& /*ctx*/) { return true; }

private:
    friend class Resources;
    std::string m_assetPath;
};

template <class T>
using AssetRef = std::shared_ptr<T>;
}  // namespace platform

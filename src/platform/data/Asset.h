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
    const std::string& AssetPath() const
    {
        return m_assetPath;
    }
    // Checks the fields as a whole once all are read (cross references between them); records every
    // problem with ctx.Fail and returns false when there is one, and the asset then fails to load.
    virtual bool CheckLoaded(LoadContext& /*ctx*/)
    {
        return true;
    }

  private:
    friend class Resources;
    std::string m_assetPath;
};

template <class T> using AssetRef = std::shared_ptr<T>;
} // namespace platform

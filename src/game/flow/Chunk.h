#pragma once

#include "platform/scene/Component.h"

namespace VXGameplay
{
// The root of every chunk scene: places itself where the previous chunk ended and registers with the loader.
class Chunk final : public platform::Component
{
  public:
    platform::Vector3 m_endPoint{0, 0, 0};
    platform::Vector3 m_helperLinesOffset{0, 0, 0};
    bool m_drawGizmos = true;

    const platform::Vector3& EndPoint() const
    {
        return m_endPoint;
    }
    void SetEndPoint(const platform::Vector3& endPoint)
    {
        m_endPoint = endPoint;
    }

  protected:
    void Awake() override;
    void Update() override; // developer-mode guide lines
};
} // namespace VXGameplay

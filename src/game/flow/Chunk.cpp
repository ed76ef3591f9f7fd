#include "Chunk.h"

#include "ScenarioManager.h"

#include "platform/app/DeveloperMode.h"
#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace VXGameplay
{
namespace
{
// Developer-mode guides: green, and a fixed reference line across the strip of chunks that chunk art is lined up
// against (world units).
constexpr platform::Color GUIDE_COLOR{0.2f, 0.9f, 0.3f, 1.0f};
constexpr float REFERENCE_LINE_HEIGHT = 25.5f, REFERENCE_LINE_LENGTH = 100.0f;
} // namespace

void Chunk::Awake()
{
    if (!ScenarioManager::HasInstance())
    {
        // A chunk scene opened on its own stays where it was designed.
        platform::Log::Warning("Chunk '" + GetNode().name + "' found no scenario manager; it keeps its position");
        return;
    }
    GetNode().SetPosition(ScenarioManager::NextChunkPosition());
    ScenarioManager::Instance()->RegisterChunk(this);
}

void Chunk::Update()
{
    if (!m_drawGizmos || !platform::DeveloperMode::Enabled())
        return;
    const platform::Vector3 start = GetNode().Position();
    const platform::Vector3 end = start + m_endPoint;
    const platform::Color guide = GUIDE_COLOR;
    platform::DebugDraw::DrawLine(start - m_helperLinesOffset, start + m_helperLinesOffset, guide);
    platform::DebugDraw::DrawLine(end - m_helperLinesOffset, end + m_helperLinesOffset, guide);
    platform::DebugDraw::DrawLine({0, REFERENCE_LINE_HEIGHT, 0}, {REFERENCE_LINE_LENGTH, REFERENCE_LINE_HEIGHT, 0},
                                  guide);
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::Chunk, FIELD(m_endPoint), FIELD(m_helperLinesOffset), FIELD(m_drawGizmos))

#pragma once

#include "platform/app/Log.h"
#include "platform/scene/Engine.h"

#include <memory>

namespace motion_test
{
// A component that only hosts routines.
class Host final : public platform::Component
{
};

inline Host& MakeHost(const char* name = "Host")
{
    return platform::Node::Create(name)->AddComponent<Host>();
}

// Captures the log for the life of a test.
class LogCapture
{
  public:
    LogCapture() : m_sink(std::make_shared<platform::CaptureLogSink>())
    {
        platform::Log::AddSink(m_sink);
    }
    ~LogCapture()
    {
        platform::Log::RemoveSink(m_sink);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    platform::CaptureLogSink& operator*() const
    {
        return *m_sink;
    }
    platform::CaptureLogSink* operator->() const
    {
        return m_sink.get();
    }

  private:
    std::shared_ptr<platform::CaptureLogSink> m_sink;
};
} // namespace motion_test

#include "platform/data/Resources.h"

#include <string>

namespace motion_test
{
// Points the resource root at this folder's fixtures for the life of a test.
struct FixtureAssets
{
    FixtureAssets()
    {
        platform::Resources::SetRoot(std::string(PINFLOW_TEST_DATA_DIR) + "/motion/assets");
    }
    ~FixtureAssets()
    {
        platform::Resources::SetRoot(PINFLOW_ASSETS_DIR);
    }
    FixtureAssets(const FixtureAssets&) = delete;
    FixtureAssets& operator=(const FixtureAssets&) = delete;
};
} // namespace motion_test

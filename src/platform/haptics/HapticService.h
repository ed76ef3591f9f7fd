#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace platform
{
// The device's vibration feedback. Every pulse is recorded (tests and developer tools read the record) and, once
// game controllers are opened, felt as a short rumble of the first connected controller; otherwise the device's own
// motor plays it where there is one (a phone's browser; a desktop has none). Main thread only.
class HapticService
{
  public:
    // Feedback constants a view can perform. VIRTUAL_KEY is the standard key-press pulse.
    static constexpr std::int32_t VIRTUAL_KEY = 1;
    // Pulses kept in the record; older ones drop out, the total still counts them.
    static constexpr std::size_t RECORD_LIMIT = 4096;

    struct Pulse
    {
        std::int32_t feedbackConstant = VIRTUAL_KEY;
        int frame = 0;         // Time::frameCount when it fired
        float gameTime = 0.0f; // Time::time, scaled seconds
        float realTime = 0.0f; // Time::realtimeSinceStartup
        bool rumbled = false;  // a game controller played it
        bool vibrated = false; // the device's own motor played it
    };

    static HapticService& Instance();

    HapticService();
    ~HapticService();
    HapticService(const HapticService&) = delete;
    HapticService& operator=(const HapticService&) = delete;

    // The device's memory in megabytes, as the system reports it (0 when unknown), or the override.
    int SystemMemoryMegabytes() const;
    // Tests stand in for a device with this much memory; nullopt returns to the system's figure.
    void SetSystemMemoryOverride(std::optional<int> megabytes)
    {
        m_memoryOverride = megabytes;
    }

    // Performs the pulse of a feedback constant. An unknown constant does nothing and returns false.
    bool PerformHapticFeedback(std::int32_t feedbackConstant);

    const std::deque<Pulse>& Pulses() const
    {
        return m_pulses;
    }
    std::uint64_t PulseCount() const
    {
        return m_pulseCount;
    }
    void ClearPulses();

    // Starts SDL's game-controller service (no window or video needed) so that pulses rumble the first
    // connected controller; false with the reason logged when SDL cannot. Closing stops it again.
    bool OpenGameControllers();
    void CloseGameControllers();
    bool GameControllersOpen() const;
    // The controller a pulse would rumble now; empty when none is connected or controllers are closed.
    std::string ActiveControllerName();

  private:
    struct Controllers;

    bool Rumble();

    std::unique_ptr<Controllers> m_controllers;
    std::optional<int> m_memoryOverride;
    std::deque<Pulse> m_pulses;
    std::uint64_t m_pulseCount = 0;
};
} // namespace platform

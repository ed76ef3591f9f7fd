#pragma once

#include "platform/math/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform
{
enum class LogLevel
{
    Info,
    Warning,
    Error
};

// A destination for log lines.
class LogSink
{
  public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

// Keeps every line, for tests.
class CaptureLogSink final : public LogSink
{
  public:
    void Write(LogLevel level, std::string_view line) override;
    const std::vector<std::string>& Lines() const
    {
        return m_lines;
    }
    std::vector<std::string> Lines(LogLevel level) const;
    bool Contains(std::string_view text) const;
    size_t Count(std::string_view exactLine) const;
    void Clear();

  private:
    std::vector<std::string> m_lines;
    std::vector<LogLevel> m_levels;
};

// The platform log: plain lines, written verbatim to every sink.
class Log
{
  public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();
    // Console sink to stderr; on by default.
    static void SetConsoleEnabled(bool enabled);
    // Opens FILE for writing, one line per line; false when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Why the log file stopped taking lines (a full disk, a closed pipe); empty while every line reached it.
    static const std::string& FileError();
};

// Debug lines requested by gameplay code, kept for the renderer's developer mode.
class DebugDraw
{
  public:
    struct Line
    {
        Vector3 from;
        Vector3 to;
        Color color;
        float remainingSeconds;
    };

    static void DrawLine(const Vector3& from, const Vector3& to, const Color& color, float durationSeconds = 0.0f);
    static void DrawRay(const Vector3& origin, const Vector3& direction, const Color& color,
                        float durationSeconds = 0.0f);
    static const std::vector<Line>& Lines();
    // Called once per frame after rendering: ages lines and drops the expired ones.
    static void Advance(float deltaSeconds);
    static void Clear();
};
} // namespace platform

/*
 * Sends each log line to stderr, an open file and the registered sinks, in that order, and keeps
 * the list of debug lines to draw. Info, Warning and Error go through Write, which works on one
 * shared LogState. The level appears as a prefix on stderr, is passed to sinks and is left out of
 * the file.
 */
#include "Log.h"

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace platform
{
namespace
{
struct LogState
{
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool console = true;
    std::ofstream file;
    std::string filePath;
    std::string fileError;
};

LogState& State()
{
    static LogState state;
    return state;
}

std::vector<DebugDraw::Line>& DebugLines()
{
    static std::vector<DebugDraw::Line> lines;
    return lines;
}
} // namespace

void CaptureLogSink::Write(LogLevel level, std::string_view line)
{
    // Both vectors grow and clear together, so index i means the same line in each.
    m_lines.emplace_back(line);
    m_levels.push_back(level);
}

std::vector<std::string> CaptureLogSink::Lines(LogLevel level) const
{
    std::vector<std::string> out;
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_levels[i] == level)
            out.push_back(m_lines[i]);
    return out;
}

bool CaptureLogSink::Contains(std::string_view text) const
{
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

size_t CaptureLogSink::Count(std::string_view exactLine) const
{
    return static_cast<size_t>(std::count(m_lines.begin(), m_lines.end(), exactLine));
}

void CaptureLogSink::Clear()
{
    m_lines.clear();
    m_levels.clear();
}

void Log::Info(std::string_view line)
{
    Write(LogLevel::Info, line);
}
void Log::Warning(std::string_view line)
{
    Write(LogLevel::Warning, line);
}
void Log::Error(std::string_view line)
{
    Write(LogLevel::Error, line);
}

void Log::Write(LogLevel level, std::string_view line)
{
    LogState& s = State();
    if (s.console)
    {
        const char* prefix = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
    if (s.file.is_open())
    {
        // Cleared so the message below cannot quote an errno left by an earlier, unrelated call.
        errno = 0;
        s.file << line << '\n';
        // Flushing each line makes a full disk show up here, not at some later line.
        s.file.flush();
        // A line that did not reach the file is lost; say so once instead of dropping every later line silently.
        if (!s.file)
        {
            s.fileError =
                "cannot write \"" + s.filePath + "\"" + (errno ? ": " + std::string(std::strerror(errno)) : "");
            // Closing makes is_open false, which keeps later lines out of this block until
            // OpenFile succeeds again.
            s.file.close();
            if (s.console)
                std::fprintf(stderr, "error: log file: %s\n", s.fileError.c_str());
        }
    }
    // A sink may remove itself while writing.
    auto sinks = s.sinks;
    // The copy also holds a reference to each sink, so one removed midway stays alive and still
    // gets this line.
    for (auto& sink : sinks)
        sink->Write(level, line);
}

void Log::AddSink(std::shared_ptr<LogSink> sink)
{
    State().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink)
{
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::ClearSinks()
{
    State().sinks.clear();
}
void Log::SetConsoleEnabled(bool enabled)
{
    State().console = enabled;
}

bool Log::OpenFile(const std::string& path)
{
    LogState& s = State();
    s.file.close();
    // Closing a stream that was not open sets its fail bit, which must not carry over to the new
    // file.
    s.file.clear();
    s.filePath = path;
    s.fileError.clear();
    s.file.open(path, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}

void Log::CloseFile()
{
    State().file.close();
}

const std::string& Log::FileError()
{
    return State().fileError;
}

void DebugDraw::DrawLine(const Vector3& from, const Vector3& to, const Color& color, float durationSeconds)
{
    DebugLines().push_back({from, to, color, durationSeconds});
}

void DebugDraw::DrawRay(const Vector3& origin, const Vector3& direction, const Color& color, float durationSeconds)
{
    // The direction is not normalised: its length is the length of the ray.
    DrawLine(origin, origin + direction, color, durationSeconds);
}

const std::vector<DebugDraw::Line>& DebugDraw::Lines()
{
    return DebugLines();
}

void DebugDraw::Advance(float deltaSeconds)
{
    auto& lines = DebugLines();
    // With steps of 0.016, a line of 0.03 seconds falls to 0.014, then to -0.002 and is dropped; a
    // duration of 0 lasts until the first positive step.
    std::erase_if(lines, [&](Line& l) {
        l.remainingSeconds -= deltaSeconds;
        return l.remainingSeconds < 0.0f;
    });
}

void DebugDraw::Clear()
{
    DebugLines().clear();
}
} // namespace platform

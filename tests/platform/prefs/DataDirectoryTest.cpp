/*
 * Checks the order in which the data directory is chosen: command line first, then the
 * PINFLOW_DATA_DIR variable, then SDL's preference path. Each test sets the variables through a
 * scoped guard, because the environment belongs to the whole process and would otherwise carry
 * over into later tests.
 */
#include "platform/prefs/DataDirectory.h"

#include "platform/prefs/ScopedTempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
// Sets an environment variable for the life of the object and restores the previous value afterwards.
class ScopedEnvironment
{
  public:
    // A null value removes the variable. The name is kept as a pointer and must outlive the
    // object, as string literals do.
    ScopedEnvironment(const char* name, const char* value) : m_name(name)
    {
        if (const char* previous = std::getenv(name))
        {
            // Copied into a string, since setenv may invalidate the pointer that getenv returned.
            m_previous = previous;
        }
        if (value)
        {
            ::setenv(name, value, 1);
        }
        else
        {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment()
    {
        if (m_previous)
        {
            ::setenv(m_name, m_previous->c_str(), 1);
        }
        else
        {
            ::unsetenv(m_name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* m_name;
    std::optional<std::string> m_previous;
};
} // namespace

TEST(DataDirectory, CommandLineWinsOverEnvironment)
{
    ScopedEnvironment env("PINFLOW_DATA_DIR", "/from/env");
    EXPECT_EQ(platform::ResolveDataDirectory("/from/cli"), std::filesystem::path("/from/cli"));
}

TEST(DataDirectory, EnvironmentIsUsedWithoutCommandLine)
{
    ScopedEnvironment env("PINFLOW_DATA_DIR", "/from/env");
    EXPECT_EQ(platform::ResolveDataDirectory(std::nullopt), std::filesystem::path("/from/env"));
}

TEST(DataDirectory, FallsBackToSdlPreferencePathForPinflow)
{
    ScopedTempDirectory home;
    ScopedEnvironment env("PINFLOW_DATA_DIR", "");
    // SDL builds its preference path from this variable on Linux, which keeps the test out of the
    // real home directory.
    ScopedEnvironment xdg("XDG_DATA_HOME", home.Path().c_str());

    const std::optional<std::filesystem::path> resolved = platform::ResolveDataDirectory(std::nullopt);
    ASSERT_TRUE(resolved.has_value());
    // Canonical forms keep a symlink in the temporary path from failing the comparison.
    EXPECT_EQ(std::filesystem::weakly_canonical(*resolved), std::filesystem::weakly_canonical(home.Path() / "Pinflow"));
}

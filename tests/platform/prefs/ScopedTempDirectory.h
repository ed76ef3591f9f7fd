/*
 * Gives a test a directory of its own on disk, with helpers to write and read whole files in it
 * byte for byte.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

// A fresh directory under the system temporary directory, removed with everything in it when the object goes.
class ScopedTempDirectory
{
  public:
    ScopedTempDirectory()
    {
        // mkdtemp replaces the X characters in place with a unique suffix, so it needs a writable
        // buffer, which then holds the final path.
        std::string pattern = (std::filesystem::temp_directory_path() / "pinflow-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
        {
            m_path = pattern;
        }
    }
    ~ScopedTempDirectory()
    {
        // The overload with an error code reports failure without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would remove the same directory a second time, while the other object may still be
    // using it.
    ScopedTempDirectory(const ScopedTempDirectory&) = delete;
    ScopedTempDirectory& operator=(const ScopedTempDirectory&) = delete;

    const std::filesystem::path& Path() const
    {
        return m_path;
    }

    static std::string ReadFile(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void WriteFile(const std::filesystem::path& file, const std::string& contents)
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << contents;
    }

  private:
    std::filesystem::path m_path;
};

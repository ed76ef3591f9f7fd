/*
 * Writes new contents to a temporary file, forces them to disk and only then renames that file
 * over the target, so a failure before the rename leaves the old contents in place. Write runs
 * both steps and removes the temporary file when either fails. Code that calls the steps itself
 * must commit only after WriteTemporary returned true, and must do its own cleanup. Both steps
 * derive the same temporary name from the path, so writes to one path must not overlap.
 */
#include "AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace platform
{
namespace
{
// Reads errno, so it has to run before close or another system call can overwrite it.
std::string ErrnoText(const char* what, const std::filesystem::path& path)
{
    return std::string(what) + " \"" + path.string() + "\": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view contents)
{
    const char* cursor = contents.data();
    std::size_t left = contents.size();
    // write may take fewer bytes than asked: if 4 of 10 are taken, the cursor moves on by 4 and 6
    // are left for the next round.
    while (left > 0)
    {
        const ssize_t written = ::write(fd, cursor, left);
        if (written < 0)
        {
            // A signal arrived before any byte was written, so the same range is tried again.
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        cursor += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// A rename is only durable once the directory that holds the entry has been synced too.
bool SyncDirectory(const std::filesystem::path& directory, std::string& error)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
    {
        error = ErrnoText("cannot open directory", directory);
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    if (!synced)
    {
        error = ErrnoText("cannot sync directory", directory);
    }
    ::close(fd);
    return synced;
}
} // namespace

std::filesystem::path AtomicFile::TemporaryPath(const std::filesystem::path& path)
{
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

bool AtomicFile::WriteTemporary(const std::filesystem::path& path, std::string_view contents, std::string& error)
{
    std::error_code ec;
    const std::filesystem::path directory = path.parent_path();
    if (!directory.empty())
    {
        std::filesystem::create_directories(directory, ec);
        if (ec)
        {
            error = "cannot create directory \"" + directory.string() + "\": " + ec.message();
            return false;
        }
    }

    const std::filesystem::path temporary = TemporaryPath(path);
    // O_TRUNC drops whatever an interrupted earlier write left under this name.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        error = ErrnoText("cannot create", temporary);
        return false;
    }
    if (!WriteAll(fd, contents))
    {
        error = ErrnoText("cannot write", temporary);
        ::close(fd);
        return false;
    }
    // Has to come before the rename, or a crash could leave the final name on incomplete contents.
    if (::fsync(fd) != 0)
    {
        error = ErrnoText("cannot sync", temporary);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0)
    {
        error = ErrnoText("cannot close", temporary);
        return false;
    }
    return true;
}

bool AtomicFile::CommitTemporary(const std::filesystem::path& path, std::string& error)
{
    const std::filesystem::path temporary = TemporaryPath(path);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
    {
        error = ErrnoText("cannot rename", temporary);
        return false;
    }
    // A bare file name has no parent path; its entry lives in the current directory.
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
    return SyncDirectory(directory, error);
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents, std::string& error)
{
    if (WriteTemporary(path, contents, error) && CommitTemporary(path, error))
    {
        return true;
    }
    // A separate error code keeps the first failure in `error`.
    std::error_code ignored;
    std::filesystem::remove(TemporaryPath(path), ignored);
    return false;
}
} // namespace platform

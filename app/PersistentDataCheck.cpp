#include "PersistentDataCheck.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace km {

namespace fs = std::filesystem;

namespace {

// Writes a few bytes into a new file at `path` and syncs them; 0 when that
// worked, else the system's error number.
int WriteProbe(const fs::path& path)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return errno;
    constexpr char bytes[] = "ok";
    int error = 0;
    const ssize_t count = ::write(descriptor, bytes, sizeof(bytes));
    if (count != static_cast<ssize_t>(sizeof(bytes)))
        error = count < 0 ? errno : ENOSPC;
    else if (::fsync(descriptor) != 0)
        error = errno;
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    return error;
}

} // namespace

std::string PersistentDataCheck::Problem(const std::string& folder)
{
    if (folder.empty())
        return "No folder was given for settings, saves and logs.";
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (fs::exists(status) && !fs::is_directory(status))
        return fmt::format("'{0}' is a file, not a folder; give a folder for settings, saves and logs.", folder);
    if (!fs::exists(status))
    {
        fs::create_directories(folder, error);
        if (error || !fs::is_directory(folder, error))
            return fmt::format("The folder '{0}' cannot be created: {1}.", folder,
                               error ? error.message() : std::string("a file stands in its way"));
    }
    // A file made, written to disk and removed at once tells whether the
    // game can write there, and why not (a full disk, a read-only folder).
    const fs::path probe = fs::path(folder) / ".korvanmere-write-check";
    const int written = WriteProbe(probe);
    fs::remove(probe, error);
    if (written != 0)
        return fmt::format("Nothing can be written into the folder '{0}': {1}.", folder, std::strerror(written));
    return {};
}

} // namespace km

#include "PersistentDataCheck.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace km {

namespace fs = std::filesystem;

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
    // A file made and removed at once tells whether the game can write there.
    const fs::path probe = fs::path(folder) / ".korvanmere-write-check";
    bool written = false;
    {
        std::ofstream out(probe, std::ios::binary);
        written = out && (out << "ok") && out.flush();
    }
    fs::remove(probe, error);
    if (!written)
        return fmt::format("Nothing can be written into the folder '{0}'.", folder);
    return {};
}

} // namespace km

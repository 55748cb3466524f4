#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace km {

// Small helpers for the loose replacement files under the assets folder.
class LooseReplacementFiles
{
public:
    // The whole file; none when it does not exist or cannot be read.
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    // Regular files of the folder whose names start with `prefix` and end
    // with `suffix` (case ignored), sorted by name; a missing folder has none.
    static std::vector<std::filesystem::path> List(const std::filesystem::path& folder, const std::string& prefix,
                                                   const std::string& suffix);
    static std::string Lower(std::string text);
    // A name that stays inside its folder: not empty, no separator, no "..",
    // no root or drive.
    static bool IsPlainName(const std::string& name);
};

} // namespace km

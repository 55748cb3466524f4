#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace km {

// File-name tests of the classic readers: names are compared without regard
// to letter case, as on the file system the classic data came from.
class FileNameMatch
{
public:
    // The last component of a path ("A/B/FONT0000.FNT" gives "FONT0000.FNT").
    static std::string FileName(std::string_view path);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    static bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
    static bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);
    // folder / name, or the entry of `folder` whose name differs from `name`
    // only in letter case when the exact one does not exist.
    static std::filesystem::path FindIgnoringCase(const std::filesystem::path& folder, const std::string& name);
};

} // namespace km

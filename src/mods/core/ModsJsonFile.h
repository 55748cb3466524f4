#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// The text of "Mods.json", the enable state and load order of the mods: a
// list of objects with "FileName", "Title", "Enabled" and "LoadPriority".
// A text that is not such a list does not read as a whole; a load priority
// outside the 32-bit range is clamped into it.
class ModsJsonFile
{
public:
    static constexpr const char* fileName = "Mods.json";
    static constexpr const char* rejectedExtension = ".rejected";

    struct Entry
    {
        std::string title;
        std::optional<bool> enabled;
        std::optional<int32_t> loadPriority;
        // The priority as the file wrote it when it had to be clamped.
        std::string clampedFrom;
    };

    // The entries in file order; none, with the reason, when the text is not
    // a list of mod entries (not JSON, not a list, a member of another type).
    static std::optional<std::vector<Entry>> Read(std::string_view text, std::string& reason);

    // Keeps a copy of a file that does not read as "Mods.json.rejected"
    // beside it before the defaults replace it; logged with the reason.
    static void KeepRejected(const std::filesystem::path& file, const std::string& reason);
};

} // namespace km

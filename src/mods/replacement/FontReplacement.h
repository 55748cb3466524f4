#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace km {

// Replacement font files that mods bring: a bytes asset named after the
// whole file name ("FONT0000-SDF.otf"), the last loaded enabled mod first.
class FontReplacement
{
public:
    // The file's bytes; false when no enabled mod has it (or there is no mod manager).
    static bool TryImportFont(const std::string& fileName, std::vector<uint8_t>& bytes);
};

} // namespace km

/*
 * Judges a name by its characters alone, so the file need not exist; "a..b" is refused too.
 */
#include "engine/FileNames.h"

namespace km {

bool FileNames::IsBareFileName(std::string_view name)
{
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos)
        return false;
    return name.find_first_of("/\\:") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

} // namespace km

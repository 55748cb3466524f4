/*
 * Checks a name's characters only, not the disk; a colon could name a Windows drive and a null
 * could cut the path short.
 */
#include "ui/movies/MovieNames.h"

namespace km {

bool IsBareMovieName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of("/\\:") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

} // namespace km

#pragma once

#include <string_view>

namespace km {

// Checks on names that come from outside (mods, data files, console
// arguments) before they become part of a path.
struct FileNames
{
    // True for a plain file name: not empty, no folder separator ("/" or
    // "\"), no drive colon, not "." or "..", and no ".." inside, so that the
    // name never leaves the folder it is joined to.
    static bool IsBareFileName(std::string_view name);
};

} // namespace km

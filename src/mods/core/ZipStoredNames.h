#pragma once

#include <optional>
#include <string>
#include <vector>

namespace km {

// The entry names of a ZIP file exactly as its central directory stores
// them, in directory order. libzip turns a NUL inside a name into a blank;
// the package reader compares against these to refuse such names. None
// when the directory cannot be walked plainly (ZIP64, damaged): the caller
// then goes by libzip's names alone.
struct ZipStoredNames
{
    static std::optional<std::vector<std::string>> Read(const std::string& path);
};

} // namespace km

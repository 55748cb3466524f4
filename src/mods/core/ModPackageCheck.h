#pragma once

#include <string>

namespace km {

// Whether a file is a mod package the game can list: a ZIP archive that
// opens within the package limits and holds a manifest (a ".kmmod.json"
// file, any case) that reads as a manifest and gives the mod a title.
// The import tests a picked file with it before anything is copied.
class ModPackageCheck
{
public:
    // What is wrong with the file, said of it as "it ..." or "its ...";
    // empty when it is a listable package.
    static std::string Problem(const std::string& path);
};

} // namespace km

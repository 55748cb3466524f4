#pragma once

#include <filesystem>
#include <string>

namespace km {

// A movie of a mod package: the player reads files, so the movie is written
// to the mod's temporary cache folder when it is first asked for.
struct VideoAsset
{
    std::string name;
    std::filesystem::path path;
};

} // namespace km

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// Decides whether a folder holds enough of the classic game's data to play,
// part by part. Looks at file names only; opens no file.
class KMValidator
{
public:
    struct ValidationResults
    {
        std::string PathTested;
        bool AppearsValid = false;
        bool FolderValid = false;
        bool TexturesValid = false;
        bool ModelsValid = false;
        bool BlocksValid = false;
        bool MapsValid = false;
        bool SoundsValid = false;
        bool WoodsValid = false;
        bool VideosValid = false;
    };

    static constexpr const char* textureSearchPattern = "TEXTURE.???";
    static constexpr const char* vidSearchPattern = "*.VID";
    static constexpr const char* vidAlternateTestFile = "ANIM0011.VID";
    static constexpr int32_t minTextureCount = 472;
    static constexpr int32_t minVidCount = 17;

    // The archives the world needs. A built-in resource of the same name
    // counts as present.
    static constexpr const char* modelsFilename = "ARCH3D.BSA";
    static constexpr const char* blocksFilename = "BLOCKS.BSA";
    static constexpr const char* mapsFilename = "MAPS.BSA";
    static constexpr const char* soundsFilename = "KORVAN.SND";
    static constexpr const char* woodsFilename = "WOODS.WLD";

    static void ValidateVessa2Folder(const std::string& path, ValidationResults& results, bool requireVideos);

private:
    // How many of the names match the pattern.
    static size_t CountMatches(const std::vector<std::string>& fileNames, std::string_view searchPattern);
    // "*.EXT" matches names ending in ".EXT"; any other pattern matches names
    // of the same length, character by character ignoring case, "?" matching
    // any one character.
    static bool FilenameMatchesPattern(std::string_view filename, std::string_view searchPattern);
};

} // namespace km

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// Decides whether a folder holds enough of the classic game's data to play,
// part by part. Looks at file names, and, where asked, reads the head of
// each archive present that the world is built from (ClassicArchiveCheck)
// so that a damaged one counts as unusable and is named.
class KMValidator
{
public:
    // An archive that is present but cannot be read, and why.
    struct DamagedArchive
    {
        std::string FileName; // the name of the models, blocks, maps or woods file below
        std::string Problem;  // one sentence

        // "The classic data folder '<folder>' holds a damaged <file>: <problem>"
        std::string Describe(const std::string& folder) const;
    };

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
        // The archives found damaged, in the order models, blocks, maps,
        // woods; each one's flag is false. Empty unless the archives were
        // read.
        std::vector<DamagedArchive> DamagedArchives;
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

    // With `readArchives`, the models, blocks, maps and woods files present
    // are also read as far as their headers and tables, and a damaged one is
    // listed in `DamagedArchives` with its flag false.
    static void ValidateVessa2Folder(const std::string& path, ValidationResults& results, bool requireVideos,
                                     bool readArchives = false);
    // The damaged archive of that file name, or null.
    static const DamagedArchive* FindDamaged(const ValidationResults& results, std::string_view fileName);

private:
    // How many of the names match the pattern.
    static size_t CountMatches(const std::vector<std::string>& fileNames, std::string_view searchPattern);
    // "*.EXT" matches names ending in ".EXT"; any other pattern matches names
    // of the same length, character by character ignoring case, "?" matching
    // any one character.
    static bool FilenameMatchesPattern(std::string_view filename, std::string_view searchPattern);
};

} // namespace km

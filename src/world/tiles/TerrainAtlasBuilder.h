#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace km {

class Texture2D;

// The names of the prepared terrain atlas textures of the ground archives
// (application resources), and loading them.
class TerrainAtlasBuilder
{
public:
    static constexpr int32_t desertTextureArchive = 2;
    static constexpr int32_t desertTextureArchiveWinter = 3;
    static constexpr int32_t desertTextureArchiveRain = 4;
    static constexpr int32_t mountainTextureArchive = 102;
    static constexpr int32_t mountainTextureArchiveWinter = 103;
    static constexpr int32_t mountainTextureArchiveRain = 104;
    static constexpr int32_t temperateTextureArchive = 302;
    static constexpr int32_t temperateTextureArchiveWinter = 303;
    static constexpr int32_t temperateTextureArchiveRain = 304;
    static constexpr int32_t swampTextureArchive = 402;
    static constexpr int32_t swampTextureArchiveWinter = 403;
    static constexpr int32_t swampTextureArchiveRain = 404;

    static constexpr std::string_view desertTerrainAtlasFilename() { return "DesertTerrainAtlas"; }
    static constexpr std::string_view desertTerrainAtlasWinterFilename() { return "DesertTerrainAtlasWinter"; }
    static constexpr std::string_view desertTerrainAtlasRainFilename() { return "DesertTerrainAtlasRain"; }
    static constexpr std::string_view mountainTerrainAtlasFilename() { return "MountainTerrainAtlas"; }
    static constexpr std::string_view mountainTerrainAtlasWinterFilename() { return "MountainTerrainAtlasWinter"; }
    static constexpr std::string_view mountainTerrainAtlasRainFilename() { return "MountainTerrainAtlasRain"; }
    static constexpr std::string_view temperateTerrainAtlasFilename() { return "TemperateTerrainAtlas"; }
    static constexpr std::string_view temperateTerrainAtlasWinterFilename() { return "TemperateTerrainAtlasWinter"; }
    static constexpr std::string_view temperateTerrainAtlasRainFilename() { return "TemperateTerrainAtlasRain"; }
    static constexpr std::string_view swampTerrainAtlasFilename() { return "SwampTerrainAtlas"; }
    static constexpr std::string_view swampTerrainAtlasWinterFilename() { return "SwampTerrainAtlasWinter"; }
    static constexpr std::string_view swampTerrainAtlasRainFilename() { return "SwampTerrainAtlasRain"; }

    // The atlas file name of a ground archive; empty for any other archive.
    static std::string GetTerrainAtlasFilename(int32_t archive);
    // The two joined as a path ("sub/file"), every backslash turned into a
    // forward slash.
    static std::string GetAssetPath(const std::string& subFolder, const std::string& filename);
    // The prepared atlas of a ground archive from the built-in resources, at
    // the asset path of the sub-folder and the archive's file name (with or
    // without ".png"); null when the archive has no atlas name or the
    // resource is missing or no image.
    static std::shared_ptr<Texture2D> LoadTerrainAtlasTextureResource(int32_t archive, const std::string& subFolder);
};

} // namespace km

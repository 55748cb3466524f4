/*
 * Maps a ground archive number to an atlas name, joins that name to a sub-folder and decodes the
 * resource found there into a texture. Each stage reports failure by an empty or null result
 * rather than an exception of its own, and the loader stops at the first one. Nothing is cached
 * here: each successful load makes a new texture.
 */
#include "world/tiles/TerrainAtlasBuilder.h"

#include "engine/Resources.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace km {

std::string TerrainAtlasBuilder::GetTerrainAtlasFilename(int32_t archive)
{
    switch (archive)
    {
    case desertTextureArchive: return std::string(desertTerrainAtlasFilename());
    case desertTextureArchiveWinter: return std::string(desertTerrainAtlasWinterFilename());
    case desertTextureArchiveRain: return std::string(desertTerrainAtlasRainFilename());
    case mountainTextureArchive: return std::string(mountainTerrainAtlasFilename());
    case mountainTextureArchiveWinter: return std::string(mountainTerrainAtlasWinterFilename());
    case mountainTextureArchiveRain: return std::string(mountainTerrainAtlasRainFilename());
    case temperateTextureArchive: return std::string(temperateTerrainAtlasFilename());
    case temperateTextureArchiveWinter: return std::string(temperateTerrainAtlasWinterFilename());
    case temperateTextureArchiveRain: return std::string(temperateTerrainAtlasRainFilename());
    case swampTextureArchive: return std::string(swampTerrainAtlasFilename());
    case swampTextureArchiveWinter: return std::string(swampTerrainAtlasWinterFilename());
    case swampTextureArchiveRain: return std::string(swampTerrainAtlasRainFilename());
    // The empty name marks an archive without an atlas; the loader tests for it before it builds a
    // path.
    default: return {};
    }
}

// A file name that starts with a slash of either kind is taken as rooted and the sub-folder is
// dropped. A separator is added only where the sub-folder lacks one: "Maps\Ground" with
// "SwampTerrainAtlas" gives "Maps/Ground/SwampTerrainAtlas".
std::string TerrainAtlasBuilder::GetAssetPath(const std::string& subFolder, const std::string& filename)
{
    std::string path;
    if (subFolder.empty() || filename.starts_with('/') || filename.starts_with('\\'))
        path = filename;
    else if (subFolder.ends_with('/') || subFolder.ends_with('\\'))
        path = subFolder + filename;
    else
        path = subFolder + '/' + filename;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::shared_ptr<Texture2D> TerrainAtlasBuilder::LoadTerrainAtlasTextureResource(int32_t archive,
                                                                                const std::string& subFolder)
{
    const std::string filename = GetTerrainAtlasFilename(archive);
    if (filename.empty())
        return nullptr;
    const std::string path = GetAssetPath(subFolder, filename);
    std::optional<std::vector<uint8_t>> bytes = Resources::LoadBytes(path);
    // The bare name is tried first, so a resource stored without the extension wins over one with
    // it.
    if (!bytes)
        bytes = Resources::LoadBytes(path + ".png");
    if (!bytes)
        return nullptr;
    auto texture = std::make_shared<Texture2D>(1, 1);
    if (!texture->LoadImage(*bytes))
        return nullptr;
    // The texture carries the bare atlas name, without sub-folder or extension.
    texture->SetName(filename);
    return texture;
}

} // namespace km

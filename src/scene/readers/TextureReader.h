#pragma once

#include "engine/math/Color.h"
#include "scene/readers/GetTextureResults.h"
#include "scene/readers/GetTextureSettings.h"
#include "scene/readers/KorvanmereTextureIndex.h"
#include "scene/readers/SupportedAlphaTextureFormats.h"
#include "scene/readers/TextureMaps.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km {

class BaseImageFile;
class KMBitmap;
class Texture2D;
class TextureArray;
class TextureFile;

// Turns records of the classic texture archives ("TEXTURE.nnn" in the data
// folder) into engine textures: the texture set of one record and frame
// (albedo, and where wanted a generated normal map and an emission map), an
// atlas of every record and frame of an archive, the terrain tile-set atlas
// and texture arrays, and plain textures of any classic picture or of one
// colour. Replacements of the mod system (TextureReplacement) are tried
// before the classic data. Built textures belong to the caller; the reader
// keeps none. Main thread only.
//
// Damaged data never throws out of a builder: a record that cannot be
// decoded is logged and counts as having no colours.
class TextureReader
{
public:
    static constexpr int32_t spectralEyesReserved = 14;
    static constexpr int32_t spectralEyesPatched = 247;
    static constexpr int32_t spectralGrayStart = 96;
    static constexpr int32_t EditorFlatsTextureArchive = 199;
    static constexpr int32_t AnimalsTextureArchive = 201;
    static constexpr int32_t LightsTextureArchive = 210;
    static constexpr int32_t FixedTreasureFlatsArchive = 216;
    static constexpr int32_t FireWallsArchive = 356;
    // Records of a ground archive, layers of its texture array.
    static constexpr int32_t TerrainRecordCount = 56;
    static constexpr int32_t TerrainTilesetSize = 2048;

    explicit TextureReader(std::string vessa2Path);

    // Whether built textures get a mip chain. True at first; the first build
    // in retro mode without retro mipmaps clears it for good.
    bool MipMaps() const { return mipMaps; }
    const std::string& Vessa2Path() const { return vessa2Path; }

    // The albedo of one record and frame (ARGB32, no replacement), or null
    // when the archive or record gives no colours.
    std::shared_ptr<Texture2D> GetTexture2D(int32_t archive, int32_t record, int32_t frame, int32_t alphaIndex);
    // The texture set of settings.record and settings.frame. Empty results
    // (logged) when the bordered record would be more than 16384 pixels a side.
    GetTextureResults GetTexture2D(GetTextureSettings settings,
                                   SupportedAlphaTextureFormats alphaTextureFormat = SupportedAlphaTextureFormats::ARGB32,
                                   TextureImport textureImport = TextureImport::None);
    // Every record and frame of settings.archive packed into one atlas of
    // settings.atlasMaxSize square. Empty results (logged) for a size outside
    // 1 to 16384, a frame that would be more than 16384 pixels a side with
    // its border, or frames that leave a rectangle without pixels once
    // pulled in by border and shrink.
    GetTextureResults GetTexture2DAtlas(GetTextureSettings settings,
                                        SupportedAlphaTextureFormats alphaTextureFormat = SupportedAlphaTextureFormats::ARGB32);
    // The 2048 x 2048 tile-set atlas of a ground archive in albedoMap: each
    // of the 56 records with a 32-pixel border, as it is, turned a quarter,
    // flipped and flipped and turned, side by side. Empty results, with an
    // error logged, unless the archive has exactly 56 records of record 0's
    // size that fit into the atlas.
    GetTextureResults GetTerrainTilesetTexture(int32_t archive, bool stayReadable = false);
    // One layer per record of a ground archive; null unless it has 56
    // records (or a replacement array came). Layers are record 0's size; a
    // record of another size leaves its layer empty (logged).
    std::shared_ptr<TextureArray> GetTerrainTextureArray(int32_t archive, TextureMap textureMap = TextureMap::Albedo);

    // An ARGB32 texture of a record and frame of any classic picture (a
    // replacement image comes first), or null when it has no colours.
    static std::shared_ptr<Texture2D> CreateFromAPIImage(BaseImageFile& image, int32_t record, int32_t frame,
                                                         int32_t alphaIndex, bool createMipMaps,
                                                         bool makeNoLongerReadable);
    // An ARGB32 texture of one colour; null (logged) for a side outside 1 to 16384.
    static std::shared_ptr<Texture2D> CreateFromSolidColor(int32_t width, int32_t height, const Color& color,
                                                           bool createMipMaps, bool makeNoLongerReadable);
    // A request with these seven fields set and every other field zero,
    // false or null.
    static GetTextureSettings CreateTextureSettings(int32_t archive, int32_t record, int32_t frame, int32_t alphaIndex,
                                                    int32_t borderSize, bool dilate, int32_t maxAtlasSize);

    // The fixed table of emissive textures (frame 0 each).
    static const std::array<KorvanmereTextureIndex, 182>& emissiveTextures();
    static bool IsEmissive(int32_t archive, int32_t record);
    static bool IsEmissiveArchive(int32_t archive);
    // Whether a townsperson sprite shows a child.
    static bool IsChildNPCTexture(int32_t archive, int32_t record);
    // Rewrites a bitmap of a spectral archive: 0 stays, 14 becomes 247 (the
    // eyes' emission index), any other v becomes 96 - v (modulo 256).
    static void SetSpectral(KMBitmap& bitmap);

private:
    // The archive opened in memory, read-only, or null (logged) when it
    // cannot be loaded.
    std::shared_ptr<TextureFile> OpenArchive(int32_t archive) const;
    // Applies the common rules of the per-record and atlas builders.
    void ApplyRetroMipMapRule(GetTextureSettings& settings);
    std::shared_ptr<Texture2D> MakeTexture(const std::vector<Color32>& colors, int32_t width, int32_t height,
                                           TextureFormat format, bool stayReadable) const;

    std::string vessa2Path;
    bool mipMaps = true;
    // While the frames of an atlas are gathered: they are not uploaded.
    bool packingAtlas = false;
};

} // namespace km

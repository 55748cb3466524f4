/*
 * Turns classic image records into engine textures: single maps, an atlas of a whole archive, the
 * ground tile set, the ground texture array, plain images and solid colours. The common path opens
 * an archive, decodes a frame, converts it to framed colours and uploads them, with replacement
 * textures taking precedence where they are asked for. The archive atlas reuses the single-texture
 * path for each frame and raises packingAtlas meanwhile, so that frames are not uploaded on their
 * own. The archive textures share the mipMaps flag, which the retro rule can clear. Failures
 * mostly come back as a null or empty result with a log entry.
 */
#include "scene/readers/TextureReader.h"

#include "classic_data/images/TextureFile.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/LogOnce.h"
#include "engine/render/RectPacker.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureArray.h"
#include "scene/readers/ClimateSwaps.h"
#include "scene/readers/ImageProcessing.h"
#include "scene/readers/MaterialReader.h"
#include "scene/readers/TextureReplacement.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <utility>

namespace km {

namespace {

// Pixels added on each side of a ground tile, so a 64 x 64 tile takes 128 x 128 in the tile set.
constexpr int32_t TerrainBorder = 32;
// A negative bias makes sampling pick larger, sharper mip levels than distance alone would.
constexpr float RetroMipMapBias = -0.75f;
constexpr int32_t TerrainAnisoLevel = 8;

bool InRetroMode() { return KorvanmereCore::Settings().RetroRenderingMode() > 0; }

bool RetroModeDropsMipMaps()
{
    return InRetroMode() && !KorvanmereCore::Settings().UseMipMapsInRetroMode();
}

// The frame's bitmap, or null when it is missing or cannot be decoded (logged).
std::shared_ptr<KMBitmap> ReadBitmap(BaseImageFile& file, int32_t record, int32_t frame)
{
    try
    {
        std::shared_ptr<KMBitmap> bitmap = file.GetKMBitmap(record, frame);
        if (bitmap && !bitmap->IsEmpty())
            return bitmap;
    }
    catch (const std::exception& error)
    {
        // Asked for again by every material of the record: once, then counted.
        const std::string text = fmt::format("TextureReader: record {1} frame {2} of {0} cannot be read: {3}",
                                             file.FileName(), record, frame, error.what());
        // The path is part of the key, so the same record of a file of the same name in another
        // folder is logged in its own right.
        LogOnce::WriteKeyed(LogType::Error, file.FilePath() + "\n" + text, text);
    }
    return nullptr;
}

// Whether a texture of width × height framed by `border` pixels on every
// side stays within the largest texture side.
bool BorderedSizeFits(int64_t width, int64_t height, int64_t border)
{
    // 64-bit parameters keep the doubled border from overflowing: a border of 2000000000 is
    // rejected rather than wrapping to a small size. A negative border is refused too.
    return border >= 0 && width + 2 * border <= Texture::MaxSide && height + 2 * border <= Texture::MaxSide;
}

// Whether every rectangle kept a positive size once pulled in.
bool AllRectsShowSomething(const std::vector<Rect>& rects)
{
    // True for an empty list, so an archive without frames is not refused here.
    return std::all_of(rects.begin(), rects.end(), [](const Rect& r) { return r.width > 0.0f && r.height > 0.0f; });
}

// A replacement texture of one map, or null.
std::shared_ptr<Texture2D> ImportMap(const GetTextureSettings& settings, TextureMap map, TextureImport import)
{
    std::shared_ptr<Texture2D> texture;
    if (!TextureReplacement::TryImportTexture(settings.archive, settings.record, settings.frame, map, import,
                                              !settings.stayReadable, texture))
        return nullptr;
    return texture;
}

// Colours framed by a transparent border of `border` pixels.
std::vector<Color32> Framed(const std::vector<Color32>& colors, int32_t width, int32_t height, int32_t border)
{
    if (border <= 0)
        return colors;
    const int32_t framedWidth = width + 2 * border;
    const int32_t framedHeight = height + 2 * border;
    std::vector<Color32> framed(static_cast<size_t>(framedWidth) * static_cast<size_t>(framedHeight));
    ImageProcessing::InsertColors(colors, framed, border, border, width, height, framedWidth, framedHeight);
    return framed;
}

// The border rules of the 56 ground tiles.
enum class TileBorder
{
    Clamp,        // clamped on every side and corner
    WrapVertical, // wrapped top and bottom, clamped left and right and at the corners
    Wrap,         // wrapped on both axes
};

TileBorder TileBorderOf(int32_t record)
{
    // Records not listed wrap on both axes, among them 0 to 4, 8, 9, 33, 46 and 54. From 5 to 32
    // the cases repeat every five records: 5 clamps, 6 wraps vertically, 7 clamps, 8 and 9 wrap.
    switch (record)
    {
    case 5: case 7: case 10: case 12: case 15: case 17: case 20: case 22: case 25: case 27: case 30: case 32:
    case 34: case 35: case 36: case 37: case 38: case 39: case 40: case 41: case 42: case 43: case 44: case 45:
    case 47: case 48: case 49: case 50: case 51: case 52: case 53: case 55:
        return TileBorder::Clamp;
    case 6: case 11: case 16: case 21: case 26: case 31:
        return TileBorder::WrapVertical;
    default:
        return TileBorder::Wrap;
    }
}

void FillTileBorder(std::vector<Color32>& colors, const KMSize& size, int32_t record)
{
    switch (TileBorderOf(record))
    {
    case TileBorder::Clamp:
        ImageProcessing::ClampBorder(colors, size, TerrainBorder, true, true, true, true, true, true);
        break;
    case TileBorder::WrapVertical:
        // The wrap fills top and bottom; the clamp then fills the sides and corners and has its
        // vertical flag off so that the wrapped rows survive.
        ImageProcessing::WrapBorder(colors, size, TerrainBorder, false, true);
        ImageProcessing::ClampBorder(colors, size, TerrainBorder, true, false, true, true, true, true);
        break;
    case TileBorder::Wrap:
        ImageProcessing::WrapBorder(colors, size, TerrainBorder, true, true);
        break;
    }
}

Vector2 ToVector(const KMSize& size)
{
    return {static_cast<float>(size.Width), static_cast<float>(size.Height)};
}

} // namespace

TextureReader::TextureReader(std::string vessa2Path) : vessa2Path(std::move(vessa2Path)) {}

GetTextureSettings TextureReader::CreateTextureSettings(int32_t archive, int32_t record, int32_t frame,
                                                        int32_t alphaIndex, int32_t borderSize, bool dilate,
                                                        int32_t maxAtlasSize)
{
    GetTextureSettings settings;
    settings.archive = archive;
    settings.record = record;
    settings.frame = frame;
    settings.alphaIndex = alphaIndex;
    settings.borderSize = borderSize;
    settings.dilate = dilate;
    settings.atlasMaxSize = maxAtlasSize;
    return settings;
}

// Changes the palette indices in place, so callers pass a copy when the bitmap is shared. Index 0
// stays 0; the reserved eye index moves to its own patched value, which the emission map later
// looks for, and the other indices are mirrored down from spectralGrayStart.
void TextureReader::SetSpectral(KMBitmap& bitmap)
{
    for (uint8_t& index : bitmap.Data)
    {
        if (index == 0)
            continue;
        index = index == spectralEyesReserved ? static_cast<uint8_t>(spectralEyesPatched)
                                              : static_cast<uint8_t>(spectralGrayStart - index);
    }
}

std::shared_ptr<TextureFile> TextureReader::OpenArchive(int32_t archive) const
{
    // Loads the archive into memory anew at each call and keeps no cache here; callers that need
    // several frames pass the opened file on through their settings.
    const std::string path = (std::filesystem::path(vessa2Path) / TextureFile::IndexToFileName(archive)).string();
    auto file = std::make_shared<TextureFile>();
    if (!file->Load(path, FileUsage::UseMemory, true))
    {
        // Asked for again by every batch and material of the archive: once, then counted.
        LogOnce::Error(fmt::format("TextureReader: cannot load the texture archive '{0}'.", path));
        return nullptr;
    }
    return file;
}

// Changes two things of different reach: stayReadable belongs to the settings passed in, while
// mipMaps belongs to the reader and also governs the atlases, tile sets and arrays made after it
// is cleared.
void TextureReader::ApplyRetroMipMapRule(GetTextureSettings& settings)
{
    if (MaterialReader::RootReadableTextures())
        settings.stayReadable = true;
    if (RetroModeDropsMipMaps())
        mipMaps = false;
}

// colors holds width * height pixels, borders included. Mip maps follow the reader's flag at the
// moment of the call, so the retro rule has to run first.
std::shared_ptr<Texture2D> TextureReader::MakeTexture(const std::vector<Color32>& colors, int32_t width,
                                                      int32_t height, TextureFormat format, bool stayReadable) const
{
    auto texture = std::make_shared<Texture2D>(width, height, format, mipMaps);
    texture->SetPixels32(colors);
    // Frames gathered for an atlas only lend their pixels to it.
    if (!packingAtlas)
        texture->Upload(true, !stayReadable);
    return texture;
}

std::shared_ptr<Texture2D> TextureReader::GetTexture2D(int32_t archive, int32_t record, int32_t frame,
                                                       int32_t alphaIndex)
{
    // No border, no atlas size and no replacements: the plain classic albedo, or null when the
    // frame cannot be read.
    return GetTexture2D(CreateTextureSettings(archive, record, frame, alphaIndex, 0, false, 0),
                        SupportedAlphaTextureFormats::ARGB32, TextureImport::None)
        .albedoMap;
}

// Prepares the classic colours once and derives the maps from them, so the maps made here share
// one size and border. settings comes by value, which lets the retro rule change it without
// reaching the caller. A frame that cannot be read does not end the call, because a replacement
// may still supply the maps.
GetTextureResults TextureReader::GetTexture2D(GetTextureSettings settings,
                                              SupportedAlphaTextureFormats alphaTextureFormat,
                                              TextureImport textureImport)
{
    GetTextureResults results;
    const int32_t archive = settings.archive;
    const int32_t border = std::max(settings.borderSize, 0);
    const bool isWindow = ClimateSwaps::IsExteriorWindow(archive, settings.record);
    const bool isSpectral = TextureFile::IsSpectralArchive(archive);
    const bool inEmissiveTable = settings.autoEmission && IsEmissive(archive, settings.record);
    ApplyRetroMipMapRule(settings);
    const TextureFormat format = ParseTextureFormat(alphaTextureFormat);

    // The classic colours, framed by the border.
    std::shared_ptr<TextureFile> file = settings.textureFile ? settings.textureFile : OpenArchive(archive);
    std::shared_ptr<KMBitmap> bitmap = file ? ReadBitmap(*file, settings.record, settings.frame) : nullptr;
    // Tested before the colours are made, so an outsized frame costs no pixel buffer.
    if (bitmap && !BorderedSizeFits(bitmap->Width, bitmap->Height, border))
    {
        Log::Error(fmt::format("TextureReader: record {1} frame {2} of archive {0} with a border of {3} would be more "
                               "than {4} pixels a side; no texture is made.",
                               archive, settings.record, settings.frame, border, Texture::MaxSide));
        return {};
    }
    std::vector<Color32> colors;
    KMSize size;
    if (bitmap)
    {
        // -1 matches no palette index and 255 keeps pixels opaque; spectral frames change both,
        // with alpha 180 making them about 71 percent opaque.
        int32_t emissionIndex = -1;
        uint8_t alpha = 255;
        if (isSpectral)
        {
            // A copy: the archive keeps its decoded frames for later requests.
            bitmap = KMBitmap::CloneKMBitmap(bitmap, true);
            SetSpectral(*bitmap);
            emissionIndex = spectralEyesPatched;
            alpha = 180;
        }
        // size comes back with the border included: a 64 x 64 frame with a border of 2 gives 68 x
        // 68, and the steps below measure by it.
        colors = file->GetColor32(*bitmap, settings.alphaIndex, border, size, emissionIndex, alpha);
    }
    const bool hasColors = !colors.empty();
    if (hasColors)
    {
        // Sharpening comes before the border is filled, so wrapped or dilated border pixels repeat
        // the sharpened colours.
        if (settings.sharpen)
            colors = ImageProcessing::Sharpen(colors, size.Width, size.Height);
        if (border > 0)
        {
            // Wrapping wins when both flags are set; with neither, the border stays as GetColor32
            // left it.
            if (settings.copyToOppositeBorder)
                ImageProcessing::WrapBorder(colors, size, border, true, true);
            else if (settings.dilate)
                ImageProcessing::DilateColors(colors, size);
        }
    }

    // Albedo.
    std::shared_ptr<Texture2D> albedo = ImportMap(settings, TextureMap::Albedo, textureImport);
    // The classic colours are turned into a texture only when no replacement was found; albedo
    // stays null when both are missing.
    if (!albedo && hasColors)
        albedo = MakeTexture(colors, size.Width, size.Height, format, settings.stayReadable);
    if (albedo && InRetroMode())
        albedo->SetMipMapBias(RetroMipMapBias);

    // Normal map.
    std::shared_ptr<Texture2D> normal = ImportMap(settings, TextureMap::Normal, textureImport);
    // hasColors implies an opened file and a decoded bitmap, so both can be used without a test of
    // their own here and in the emission steps. Solid colour archives get no normal map, as flat
    // colour gives no relief.
    if (!normal && settings.createNormalMap && hasColors && file->SolidType() == TextureFile::SolidTypes::None)
    {
        const auto bump = ImageProcessing::GetBumpMap(colors, size.Width, size.Height);
        const auto normals = ImageProcessing::ConvertBumpToNormals(bump, size.Width, size.Height, settings.normalStrength);
        normal = MakeTexture(normals, size.Width, size.Height, TextureFormat::ARGB32, settings.stayReadable);
    }

    // Emission map.
    std::shared_ptr<Texture2D> emission = ImportMap(settings, TextureMap::Emission, textureImport);
    bool isEmissive = emission != nullptr;
    // The steps below run in order and a later one may overwrite an earlier map: albedo or fire
    // wall first, then window, then spectral eyes, and last a blank map when nothing else was
    // made. A replacement skips all of them.
    if (!emission)
    {
        // Windows are kept out of the table rule because they have a map of their own further
        // down, behind its own flags.
        const bool wanted = settings.createEmissionMap || (inEmissiveTable && !isWindow);
        // Shares the albedo object rather than copying it, so a later change to one shows in the
        // other.
        if (wanted && archive != FireWallsArchive)
            emission = albedo;
        if (wanted && archive == FireWallsArchive && hasColors)
        {
            const auto fire = BaseImageFile::GetFireWallColors32(colors, size.Width, size.Height,
                                                                 Color(0.706f, 0.271f, 0.086f, 1.0f), 0.3f);
            emission = MakeTexture(fire, size.Width, size.Height, format, settings.stayReadable);
        }
        if ((settings.createEmissionMap || settings.autoEmissionForWindows) && hasColors && isWindow)
        {
            // The window colours have no border of their own; framing them
            // like the albedo keeps the two maps aligned.
            auto window = Framed(file->GetWindowColors32(*bitmap, 255), bitmap->Width, bitmap->Height, border);
            // Repeats the wrap done on the albedo, so the edges of both maps tile the same way.
            if (border > 0 && settings.copyToOppositeBorder)
                ImageProcessing::WrapBorder(window, size, border, true, true);
            emission = MakeTexture(window, size.Width, size.Height, format, settings.stayReadable);
        }
        if ((settings.createEmissionMap || settings.autoEmission) && hasColors && isSpectral)
        {
            // bitmap is the patched clone from above, so its eye pixels carry spectralEyesPatched;
            // the unpatched frame would not match.
            const auto spectral = file->GetSpectralEmissionColors32(*bitmap, colors, border, spectralEyesPatched,
                                                                    Color(1, 0, 0, 1), Color(0, 0, 0, 1));
            emission = MakeTexture(spectral, size.Width, size.Height, format, settings.stayReadable);
        }
        if ((settings.createEmissionMap || settings.autoEmission) && !emission && IsEmissiveArchive(archive))
        {
            // A record of an emissive archive without a map of its own gets a blank one of the
            // frame's size. An atlas packs emission maps on their own but reads them through the
            // albedo rectangles, so a frame left out could shift those after it.
            const int32_t w = hasColors ? size.Width : (albedo ? albedo->width() : 0);
            const int32_t h = hasColors ? size.Height : (albedo ? albedo->height() : 0);
            if (w > 0 && h > 0)
                emission = MakeTexture(std::vector<Color32>(static_cast<size_t>(w) * static_cast<size_t>(h)), w, h,
                                       format, settings.stayReadable);
        }
        isEmissive = emission != nullptr;
    }

    // The part that shows the record without its border; the whole texture
    // when there is nothing to measure it by.
    const int32_t W = hasColors ? size.Width : (albedo ? albedo->width() : 0);
    const int32_t H = hasColors ? size.Height : (albedo ? albedo->height() : 0);
    if (W > 0 && H > 0)
    {
        const auto w = static_cast<float>(W);
        const auto h = static_cast<float>(H);
        const auto b = static_cast<float>(border);
        // In fractions of the texture: 68 pixels with a border of 2 start at 2 / 68, about 0.029,
        // and span 64 / 68, about 0.941.
        results.singleRect = Rect(b / w, b / h, (w - 2 * b) / w, (h - 2 * b) / h);
    }
    else
    {
        results.singleRect = Rect(0, 0, 1, 1);
    }

    results.albedoMap = std::move(albedo);
    results.normalMap = std::move(normal);
    results.emissionMap = std::move(emission);
    results.isWindow = isWindow;
    results.isEmissive = isEmissive;
    // Handed back so that the caller can pass it in again and avoid another load.
    results.textureFile = std::move(file);
    return results;
}

// Decodes the frames of each record through GetTexture2D, then packs albedo, normal and emission
// into separate atlases. Only the albedo packing returns rectangles; the other maps rely on
// landing in the same places. A frame that does not fit gives a wholly empty result instead of a
// partial one.
GetTextureResults TextureReader::GetTexture2DAtlas(GetTextureSettings settings,
                                                   SupportedAlphaTextureFormats alphaTextureFormat)
{
    GetTextureResults results;
    const int32_t maxSize = settings.atlasMaxSize;
    if (maxSize < 1 || maxSize > 16384)
    {
        Log::Error(fmt::format("TextureReader: an atlas of {0} pixels cannot be made.", maxSize));
        return results;
    }
    if (settings.borderSize > Texture::MaxSide / 2)
    {
        Log::Error(fmt::format("TextureReader: an atlas with a border of {0} pixels cannot be made.",
                               settings.borderSize));
        return results;
    }
    // The caller's wish is saved first because the next line forces the frames to stay readable
    // for the packer.
    const bool callerStayReadable = settings.stayReadable || MaterialReader::RootReadableTextures();
    settings.stayReadable = true;
    if (!settings.textureFile)
        settings.textureFile = OpenArchive(settings.archive);
    const std::shared_ptr<TextureFile> file = settings.textureFile;
    if (!file)
        return results;

    const int32_t recordCount = std::max(file->RecordCount(), 0);
    results.atlasSizes.reserve(static_cast<size_t>(recordCount));
    results.atlasScales.reserve(static_cast<size_t>(recordCount));
    results.atlasOffsets.reserve(static_cast<size_t>(recordCount));
    results.atlasFrameCounts.reserve(static_cast<size_t>(recordCount));
    results.atlasIndices.reserve(static_cast<size_t>(recordCount));
    std::vector<std::shared_ptr<Texture2D>> albedos, normals, emissions;
    // Replacements are looked for only with an atlas of exactly 4096; other sizes use the classic
    // frames.
    const TextureImport import = maxSize == 4096 ? TextureImport::AllLocations : TextureImport::None;
    const TextureFormat format = ParseTextureFormat(alphaTextureFormat);

    // Stops MakeTexture from uploading the frames. Each way out of the loop, the early return and
    // the exception included, has to clear it, or later single textures would not be uploaded.
    packingAtlas = true;
    try
    {
        for (int32_t r = 0; r < recordCount; ++r)
        {
            settings.record = r;
            const int32_t frameCount = std::max(file->GetFrameCount(r), 0);
            ApplyRetroMipMapRule(settings);
            const KMSize size = file->GetSize(r);
            const KMSize scale = file->GetScale(r);
            const KMPosition offset = file->GetOffset(r);
            // Stored before the record's frames are added, so the start is the index of its first
            // one: records of 1 and 4 frames put the third record at 5.
            results.atlasIndices.push_back(
                RecordIndex{static_cast<int32_t>(albedos.size()), frameCount, size.Width, size.Height});
            for (int32_t f = 0; f < frameCount; ++f)
            {
                settings.frame = f;
                GetTextureResults frame = GetTexture2D(settings, alphaTextureFormat, import);
                std::shared_ptr<Texture2D> albedo = frame.albedoMap;
                if (!albedo)
                {
                    // Keeps the rectangles in step with the record indices.
                    const int32_t border = std::max(settings.borderSize, 0);
                    if (!BorderedSizeFits(size.Width, size.Height, border))
                    {
                        packingAtlas = false;
                        Log::Error(fmt::format("TextureReader: record {1} of archive {0} with a border of {2} is "
                                               "more than {3} pixels a side; no atlas is made.",
                                               settings.archive, r, border, Texture::MaxSide));
                        return GetTextureResults{};
                    }
                    // At least 1 pixel, because a record of size 0 without a border would
                    // otherwise ask for an empty texture.
                    const int32_t w = std::max(size.Width + 2 * border, 1);
                    const int32_t h = std::max(size.Height + 2 * border, 1);
                    albedo = MakeTexture(std::vector<Color32>(static_cast<size_t>(w) * static_cast<size_t>(h)), w, h,
                                         format, true);
                }
                albedos.push_back(albedo);
                // A map of another size than its albedo is replaced by the albedo.
                const auto gather = [&](std::shared_ptr<Texture2D> map, const char* kind,
                                        std::vector<std::shared_ptr<Texture2D>>& list) {
                    if (!map)
                        return;
                    // The other atlases are read with the albedo rectangles, so a map of another
                    // size would change their layout.
                    if (map->width() != albedo->width() || map->height() != albedo->height())
                    {
                        Log::Error(fmt::format("The size of atlased {0} map for {1}-{2} must be equal to the size of "
                                               "main texture.", kind, settings.archive, r));
                        map = albedo;
                    }
                    list.push_back(std::move(map));
                };
                gather(frame.normalMap, "normal", normals);
                gather(frame.emissionMap, "emission", emissions);
            }
            results.atlasSizes.push_back(ToVector(size));
            results.atlasScales.push_back(ToVector(scale));
            results.atlasOffsets.push_back({static_cast<float>(offset.X), static_cast<float>(offset.Y)});
            results.atlasFrameCounts.push_back(frameCount);
            if (frameCount > 1)
                results.isAtlasAnimated = true;
        }
    }
    catch (...)
    {
        packingAtlas = false;
        throw;
    }
    packingAtlas = false;

    // Packs one list into its own atlas of maxSize square, readable only if the caller first asked
    // for it or the root demands it.
    const auto pack = [&](const std::vector<std::shared_ptr<Texture2D>>& textures, TextureFormat atlasFormat,
                          std::vector<Rect>* rects) {
        // An atlas that is not kept readable lives on the device only.
        auto atlas = callerStayReadable ? std::make_shared<Texture2D>(maxSize, maxSize, atlasFormat, mipMaps)
                                        : Texture2D::DeviceOnly(maxSize, maxSize, atlasFormat, mipMaps);
        std::vector<Rect> packed =
            RectPacker::PackTextures(*atlas, textures, settings.atlasPadding, maxSize, !callerStayReadable);
        if (rects)
            *rects = std::move(packed);
        return atlas;
    };
    results.albedoMap = pack(albedos, format, &results.atlasRects);
    if (!normals.empty())
        results.normalMap = pack(normals, TextureFormat::ARGB32, nullptr);
    if (!emissions.empty())
        results.emissionMap = pack(emissions, format, nullptr);

    // Border and shrink are taken off together: 4 pixels of a 2048 atlas are 0.001953125 at each
    // edge, so a width loses twice that.
    const float shrink = static_cast<float>(settings.atlasShrinkUVs + settings.borderSize);
    const float dx = shrink / static_cast<float>(results.albedoMap->width());
    const float dy = shrink / static_cast<float>(results.albedoMap->height());
    for (Rect& rect : results.atlasRects)
        rect = Rect(rect.x + dx, rect.y + dy, rect.width - 2 * dx, rect.height - 2 * dy);
    // A rectangle 8 pixels wide with an inset of 4 ends at width 0 and fails here.
    if (!AllRectsShowSomething(results.atlasRects))
    {
        Log::Error(fmt::format("TextureReader: the {0} frames of archive {1} do not fit an atlas of {2} pixels with "
                               "their borders; no atlas is made.",
                               albedos.size(), settings.archive, maxSize));
        return GetTextureResults{};
    }

    results.isEmissive = !emissions.empty();
    results.textureFile = file;
    return results;
}

// Settles every position before decoding, then places four variants of each ground record side by
// side, with borders that keep filtering from picking up neighbours. Each early return gives an
// empty result, but a single unreadable frame does not stop the set.
GetTextureResults TextureReader::GetTerrainTilesetTexture(int32_t archive, bool stayReadable)
{
    GetTextureResults results;
    const std::shared_ptr<TextureFile> file = OpenArchive(archive);
    if (!file)
        return results;
    const std::string name = TextureFile::IndexToFileName(archive);
    if (file->RecordCount() != TerrainRecordCount)
    {
        Log::Error(fmt::format("TextureReader: the ground archive {0} has {1} records instead of {2}; it makes no "
                               "tile set.", name, file->RecordCount(), TerrainRecordCount));
        return results;
    }
    const KMSize tileSize = file->GetSize(0);
    // Records must share the size of record 0, since the layout uses one cell size for the whole
    // set.
    for (int32_t r = 0; r < TerrainRecordCount; ++r)
        if (file->GetSize(r) != tileSize || tileSize.Width < 1 || tileSize.Height < 1)
        {
            Log::Error(fmt::format("TextureReader: record {1} of the ground archive {0} is {2} x {3}, unlike record "
                                   "0 ({4} x {5}); it makes no tile set.", name, r, file->GetSize(r).Width,
                                   file->GetSize(r).Height, tileSize.Width, tileSize.Height));
            return results;
        }

    // Every record takes a row of four bordered tiles; the rows must fit.
    const int32_t w = tileSize.Width + 2 * TerrainBorder;
    const int32_t h = tileSize.Height + 2 * TerrainBorder;
    std::vector<std::pair<int32_t, int32_t>> positions;
    int32_t x = 0;
    int32_t y = 0;
    for (int32_t r = 0; r < TerrainRecordCount; ++r)
    {
        // A 64 x 64 tile gives w = 128, so each record needs 512 x 128 pixels in one piece.
        if (x + 4 * w > TerrainTilesetSize || y + h > TerrainTilesetSize)
        {
            Log::Error(fmt::format("TextureReader: the tiles of the ground archive {0} ({1} x {2}) overflow the "
                                   "{3} x {3} tile set; it makes none.", name, tileSize.Width, tileSize.Height,
                                   TerrainTilesetSize));
            return results;
        }
        positions.emplace_back(x, y);
        x += 4 * w;
        // x returns to 0 when a row is exactly full; a row with less than 4 * w left is caught by
        // the test above instead.
        if (x >= TerrainTilesetSize)
        {
            x = 0;
            y += h;
        }
    }

    // A tile set that is not kept readable lives on the device only: its
    // tiles go up as regions over transparent black.
    std::vector<Color32> atlas;
    if (stayReadable)
        atlas.resize(static_cast<size_t>(TerrainTilesetSize) * TerrainTilesetSize);
    std::vector<std::vector<Color32>> tiles;
    std::vector<TextureRegion> regions;
    tiles.reserve(static_cast<size_t>(TerrainRecordCount) * 4);
    for (int32_t r = 0; r < TerrainRecordCount; ++r)
    {
        const std::shared_ptr<KMBitmap> bitmap = ReadBitmap(*file, r, 0);
        if (!bitmap)
            continue; // its tiles stay transparent; the failure is logged
        KMSize size;
        std::vector<Color32> tile = file->GetColor32(*bitmap, -1, TerrainBorder, size);
        // Filled before the variants are made, so the border turns and flips along with the tile.
        FillTileBorder(tile, size, r);
        auto rotated = ImageProcessing::RotateColors(tile, w, h);
        auto flipped = ImageProcessing::FlipColors(tile, w, h);
        auto flippedRotated = ImageProcessing::RotateColors(flipped, w, h);
        const auto [px, py] = positions[static_cast<size_t>(r)];
        // From left to right the cells are plain, rotated, flipped, and flipped then rotated; this
        // order decides which cell shows which variant.
        std::vector<Color32>* variants[] = {&tile, &rotated, &flipped, &flippedRotated};
        for (int32_t i = 0; i < 4; ++i)
        {
            if (stayReadable)
            {
                ImageProcessing::InsertColors(*variants[i], atlas, px + i * w, py, w, h, TerrainTilesetSize,
                                              TerrainTilesetSize);
                continue;
            }
            tiles.push_back(std::move(*variants[i]));
            // Reads tiles.back() because the move above emptied variants[i]; tiles holds the
            // pixels until UploadRegions has run.
            regions.push_back({PixelRect{px + i * w, py, w, h}, tiles.back()});
        }
    }

    std::shared_ptr<Texture2D> texture =
        stayReadable ? std::make_shared<Texture2D>(TerrainTilesetSize, TerrainTilesetSize, TextureFormat::ARGB32, mipMaps)
                     : Texture2D::DeviceOnly(TerrainTilesetSize, TerrainTilesetSize, TextureFormat::ARGB32, mipMaps);
    texture->SetWrapMode(TextureWrapMode::Clamp);
    texture->SetAnisoLevel(TerrainAnisoLevel);
    if (stayReadable)
    {
        texture->SetPixels32(std::move(atlas));
        texture->Upload(true, false);
    }
    else
    {
        texture->UploadRegions(regions);
    }
    results.albedoMap = std::move(texture);
    return results;
}

// Tries a complete replacement array first, then builds one layer per record, replaced or classic.
// Null comes back for a missing archive, a wrong record count, an empty record 0, or a map other
// than albedo that has no replacement array.
std::shared_ptr<TextureArray> TextureReader::GetTerrainTextureArray(int32_t archive, TextureMap textureMap)
{
    const std::shared_ptr<TextureFile> file = OpenArchive(archive);
    if (!file || file->RecordCount() != TerrainRecordCount)
        return nullptr;

    std::shared_ptr<TextureArray> array;
    if (TextureReplacement::TryImportTextureArray(archive, TerrainRecordCount, textureMap, std::nullopt, array) &&
        array)
        return array;
    // Only albedo can be built from the archive; the other maps exist as replacements alone.
    if (textureMap != TextureMap::Albedo)
        return nullptr;

    const std::string name = TextureFile::IndexToFileName(archive);
    std::shared_ptr<Texture2D> first;
    // Record 0 sets the size of all layers. If it is replaced at 256 x 256 while record 1 is
    // classic at 64 x 64, layer 1 fails the size test below and stays empty.
    const bool replacedFirst = TextureReplacement::TryImportTexture(archive, 0, 0, first) && first;
    const int32_t width = replacedFirst ? first->width() : file->GetWidth(0);
    const int32_t height = replacedFirst ? first->height() : file->GetHeight(0);
    if (width < 1 || height < 1)
    {
        Log::Error(fmt::format("TextureReader: record 0 of the ground archive {0} is empty; it makes no texture array.",
                               name));
        return nullptr;
    }

    array = std::make_shared<TextureArray>(width, height, TerrainRecordCount, TextureFormat::ARGB32, mipMaps);
    for (int32_t r = 0; r < TerrainRecordCount; ++r)
    {
        std::vector<Color32> layer;
        int32_t layerWidth = 0;
        int32_t layerHeight = 0;
        std::shared_ptr<Texture2D> replacement;
        // A replacement that is not readable cannot give its pixels for copying, so the classic
        // frame is used instead.
        if (TextureReplacement::TryImportTexture(archive, r, 0, replacement) && replacement &&
            replacement->isReadable())
        {
            layer = replacement->GetPixels32();
            layerWidth = replacement->width();
            layerHeight = replacement->height();
        }
        else if (const std::shared_ptr<KMBitmap> bitmap = ReadBitmap(*file, r, 0))
        {
            KMSize size;
            layer = file->GetColor32(*bitmap, -1, 0, size);
            layerWidth = size.Width;
            layerHeight = size.Height;
        }
        if (layer.empty())
            continue;
        if (layerWidth != width || layerHeight != height)
        {
            Log::Error(fmt::format("TextureReader: record {1} of the ground archive {0} is {2} x {3}, not {4} x {5} "
                                   "like its array; its layer stays empty.", name, r, layerWidth, layerHeight, width,
                                   height));
            continue;
        }
        array->SetPixels32(r, layer);
    }
    array->SetWrapMode(TextureWrapMode::Clamp);
    array->SetAnisoLevel(TerrainAnisoLevel);
    array->Upload();
    return array;
}

// Looks for a replacement by image name, then by name with record and frame, and decodes the
// classic image last. Replacements are returned as the importer made them; createMipMaps applies
// only to the decoded image.
std::shared_ptr<Texture2D> TextureReader::CreateFromAPIImage(BaseImageFile& image, int32_t record, int32_t frame,
                                                             int32_t alphaIndex, bool createMipMaps,
                                                             bool makeNoLongerReadable)
{
    // Readable textures set on the root override the caller's wish to release the pixels.
    const bool release = makeNoLongerReadable && !MaterialReader::RootReadableTextures();
    // Retro mode without its mip map setting turns the chain off; outside retro mode the caller
    // decides alone.
    const bool mipChain = createMipMaps && (!InRetroMode() || KorvanmereCore::Settings().UseMipMapsInRetroMode());

    std::shared_ptr<Texture2D> texture;
    const std::string name = image.FileName();
    if (TextureReplacement::TryImportImage(name, release, texture) && texture)
        return texture;
    if (TextureReplacement::TryImportCifRci(name, record, frame, release, texture) && texture)
        return texture;

    const std::shared_ptr<KMBitmap> bitmap = ReadBitmap(image, record, frame);
    if (!bitmap)
        return nullptr;
    KMSize size;
    std::vector<Color32> colors = image.GetColor32(*bitmap, alphaIndex, 0, size);
    texture = std::make_shared<Texture2D>(size.Width, size.Height, TextureFormat::ARGB32, mipChain);
    texture->SetPixels32(std::move(colors));
    texture->Upload(mipChain, release);
    return texture;
}

// Follows the same release and mip map rules as CreateFromAPIImage, with the size tested first so
// that width times height stays bounded.
std::shared_ptr<Texture2D> TextureReader::CreateFromSolidColor(int32_t width, int32_t height, const Color& color,
                                                               bool createMipMaps, bool makeNoLongerReadable)
{
    if (width < 1 || height < 1 || width > Texture::MaxSide || height > Texture::MaxSide)
    {
        Log::Error(fmt::format("TextureReader: a solid colour texture of {0} x {1} pixels cannot be made (1 to {2} a "
                               "side).",
                               width, height, Texture::MaxSide));
        return nullptr;
    }
    const bool release = makeNoLongerReadable && !MaterialReader::RootReadableTextures();
    const bool mipChain = createMipMaps && (!InRetroMode() || KorvanmereCore::Settings().UseMipMapsInRetroMode());
    auto texture = std::make_shared<Texture2D>(width, height, TextureFormat::ARGB32, mipChain);
    texture->SetPixels32(std::vector<Color32>(static_cast<size_t>(width) * static_cast<size_t>(height),
                                              color.ToColor32()));
    texture->Upload(mipChain, release);
    return texture;
}

} // namespace km

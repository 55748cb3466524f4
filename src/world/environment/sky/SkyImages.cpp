/*
 * Supplies the colours of a sky's west and east halves, its clear colour and its size, from
 * replacement textures or the classic files. LoadDaySky and LoadNightSky both try replacements
 * first when asset injection is on, then open the classic file through OpenSkyFile or
 * OpenNightImage. Those two keep the last file for reuse while its index stays the same. The
 * caller's colours are written only when a load succeeds, so a failed one leaves the earlier
 * picture intact.
 */
#include "world/environment/sky/SkyImages.h"

#include "classic_data/images/ImgFile.h"
#include "classic_data/images/SkyFile.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/Texture2D.h"
#include "scene/readers/TextureReplacement.h"
#include "world/environment/SeededRandom.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

namespace km {

namespace {

namespace fs = std::filesystem;

constexpr int32_t nightWidth = 512;
constexpr int32_t nightHeight = 219;
// Palette indices of the night picture that may become stars.
constexpr uint8_t firstStarCandidate = 17;
constexpr uint8_t lastStarCandidate = 31;

std::shared_ptr<Texture2D> Replacement(const std::string& name)
{
    std::shared_ptr<Texture2D> texture;
    TextureReplacement::TryImportTexture(name, false, texture);
    return texture;
}

// "NITE02I0.IMG" with `suffix` before the extension: "NITE02I0-0.IMG".
std::string WithSuffix(const std::string& name, const char* suffix)
{
    const fs::path path(name);
    return path.stem().string() + suffix + path.extension().string();
}

} // namespace

SkyImages::SkyImages() = default;
SkyImages::~SkyImages() = default;

// Skies are grouped in blocks of eight that share one night picture: sky 22 uses picture 2.
// Negative indices and those from 24 up use picture 0.
int32_t SkyImages::NightImageIndex(int32_t skyIndex)
{
    if (skyIndex >= 0 && skyIndex <= 7)
        return 3;
    if (skyIndex >= 8 && skyIndex <= 15)
        return 1;
    if (skyIndex >= 16 && skyIndex <= 23)
        return 2;
    return 0;
}

std::string SkyImages::NightImageName(int32_t nightImage)
{
    return fmt::format("NITE{0:02}I0.IMG", nightImage);
}

bool SkyImages::AssetInjection() { return KorvanmereCore::Settings().AssetInjection(); }

bool SkyImages::FromReplacements(const std::shared_ptr<Texture2D>& west, const std::shared_ptr<Texture2D>& east,
                                 KorvanmereSky::SkyColors& colors)
{
    // Both halves share one size; a pair that does not fit together, or
    // whose pixels are gone, is no replacement.
    if (!west || !east || !west->isReadable() || !east->isReadable() || west->width() != east->width() ||
        west->height() != east->height() || west->width() <= 0 || west->height() <= 0)
        return false;
    colors.west = west->GetPixels32();
    colors.east = east->GetPixels32();
    // Rows run bottom-up, so the first pixel is the lower left corner of the west half. Clearing
    // to it carries the picture's lower edge on below the sky. The size check above ensures that
    // this pixel exists.
    colors.clearColor = Color(colors.west.front());
    colors.imageSize = KMSize(west->width(), west->height());
    return true;
}

// The number after the underscore is the record, 0 for east and 1 for west, as in the classic
// file: frame 5 of sky 16 needs SKY16_0-5.DAT and SKY16_1-5.DAT. One without the other is not
// used.
bool SkyImages::ReplacementDaySky(int32_t skyIndex, int32_t frame, KorvanmereSky::SkyColors& colors)
{
    const std::string baseName = fs::path(SkyFile::IndexToFileName(skyIndex)).stem().string();
    const auto east = Replacement(fmt::format("{0}_0-{1}.DAT", baseName, frame));
    if (!east)
        return false;
    return FromReplacements(Replacement(fmt::format("{0}_1-{1}.DAT", baseName, frame)), east, colors);
}

// A single picture serving as both halves wins over a pair, and in each round the shared night
// name comes before the one made from the sky index. For sky 22 the order is NITE02I0.IMG,
// NITEFULL22I0.IMG, then the "-0" (east) and "-1" (west) pairs of the same names. A candidate that
// is missing or does not fit just leads to the next.
bool SkyImages::ReplacementNightSky(int32_t skyIndex, KorvanmereSky::SkyColors& colors)
{
    const std::string night = NightImageName(NightImageIndex(skyIndex));
    const std::string full = fmt::format("NITEFULL{0:02}I0.IMG", skyIndex);
    for (const std::string& name : {night, full})
        if (const auto single = Replacement(name); FromReplacements(single, single, colors))
            return true;
    for (const std::string& name : {night, full})
    {
        const auto east = Replacement(WithSuffix(name, "-0"));
        if (east && FromReplacements(Replacement(WithSuffix(name, "-1")), east, colors))
            return true;
    }
    return false;
}

bool SkyImages::OpenSkyFile(const std::string& dataFolder, int32_t skyIndex, std::string& error)
{
    if (skyFile && skyFileIndex == skyIndex)
        return true;
    skyFileIndex = -1;
    const std::string name = SkyFile::IndexToFileName(skyIndex);
    auto file = std::make_unique<SkyFile>();
    // Read from disk frame by frame: a frame changes a few times a game hour,
    // and the whole file in memory would hold some 7 MB for it.
    if (skyIndex < 0 || !file->Load((fs::path(dataFolder) / name).string(), FileUsage::UseDisk, true))
    {
        error = fmt::format("{0} cannot be read from the classic data folder", name);
        return false;
    }
    // The previous file is replaced only after the new one has loaded.
    skyFile = std::move(file);
    skyFileIndex = skyIndex;
    return true;
}

bool SkyImages::LoadDaySky(const std::string& dataFolder, int32_t skyIndex, int32_t frame,
                           KorvanmereSky::SkyColors& colors, std::string& error)
{
    if (AssetInjection() && ReplacementDaySky(skyIndex, frame, colors))
        return true;
    if (frame < 0 || frame > 31)
    {
        error = fmt::format("sky frame {0} is outside 0-63", frame);
        return false;
    }
    if (!OpenSkyFile(dataFolder, skyIndex, error))
        return false;

    // Both pictures of the frame (record 1 comes after record 0) must be whole.
    std::error_code ec;
    const auto length = fs::file_size(skyFile->FilePath(), ec);
    // Each record holds 32 frames, so frame 0 of record 1 is the 33rd picture and the file must
    // reach its end: 33 pictures for frame 0, 64 for frame 31.
    const int64_t needed = SkyFile::imageDataPosition + static_cast<int64_t>(SkyFile::frameDataLength) * (33 + frame);
    if (ec || static_cast<int64_t>(length) < needed)
    {
        error = fmt::format("{0} is cut short: frame {1} is not whole", SkyFile::IndexToFileName(skyIndex), frame);
        return false;
    }

    // The palette belongs to the frame, so it must be set before GetColor32 turns the indices into
    // colours.
    skyFile->SetPalette(skyFile->GetKMPalette(frame));
    colors.west = skyFile->GetColor32(1, frame, -1);
    colors.east = skyFile->GetColor32(0, frame, -1);
    colors.clearColor = Color(colors.west.front());
    colors.imageSize = KMSize(SkyFile::frameWidth, SkyFile::frameHeight);
    return true;
}

bool SkyImages::OpenNightImage(const std::string& dataFolder, int32_t nightImage, std::string& error)
{
    if (imgFile && imgFileIndex == nightImage)
        return true;
    // The old picture is dropped before the new one is tried, so after a failure nothing is cached
    // and the next call reads again.
    imgFile.reset();
    imgFileIndex = -1;
    const std::string name = NightImageName(nightImage);
    auto file = std::make_unique<ImgFile>((fs::path(dataFolder) / name).string(), FileUsage::UseMemory, true);
    if (file->RecordCount() == 0)
    {
        error = fmt::format("{0} cannot be read from the classic data folder", name);
        return false;
    }
    const std::shared_ptr<KMBitmap> bitmap = file->GetKMBitmap();
    // LoadNightSky walks the pixels with these fixed dimensions, so a picture of another size
    // would make it read and write out of place.
    if (bitmap->Width != nightWidth || bitmap->Height != nightHeight || bitmap->IsEmpty())
    {
        error = fmt::format("{0} is not a {1} x {2} night sky", name, nightWidth, nightHeight);
        return false;
    }
    const std::string paletteName = file->PaletteName();
    if (!file->LoadPalette((fs::path(dataFolder) / paletteName).string()))
    {
        error = fmt::format("{0} cannot be read from the classic data folder for {1}", paletteName, name);
        return false;
    }
    // Kept only once its palette has loaded too, so a cached picture can be converted to colours
    // without further checks.
    imgFile = std::move(file);
    imgFileIndex = nightImage;
    return true;
}

bool SkyImages::LoadNightSky(const std::string& dataFolder, int32_t skyIndex, bool showStars, float starChance,
                             std::span<const uint8_t> starColorIndices, SeededRandom& random,
                             KorvanmereSky::SkyColors& colors, std::string& error)
{
    if (AssetInjection() && ReplacementNightSky(skyIndex, colors))
        return true;
    if (!OpenNightImage(dataFolder, NightImageIndex(skyIndex), error))
        return false;

    // The stars are placed anew on every load, on a copy of the picture read.
    const std::shared_ptr<KMBitmap> picture = imgFile->GetKMBitmap();
    // Stars drawn straight into the cached picture would stay there and add up with each load. On
    // the copy, each pixel with an index from 17 to 31 gets its own draw: a chance of 0.004 turns
    // about 4 in 1000 of them into stars.
    std::vector<uint8_t> pixels = picture->Data;
    if (showStars && !starColorIndices.empty())
        for (uint8_t& pixel : pixels)
            if (pixel >= firstStarCandidate && pixel <= lastStarCandidate && random.NextFloat() < starChance)
                pixel = starColorIndices[static_cast<size_t>(
                    random.Range(0, static_cast<int32_t>(starColorIndices.size())))];
    KMBitmap starry(picture->Palette);
    starry.Assign(picture->Width, picture->Height, pixels.data(), pixels.size());
    std::vector<Color32> night = imgFile->GetColor32(starry, -1);

    // The rightmost column repeats the one before it.
    for (int32_t y = 0; y < nightHeight; ++y)
    {
        const size_t row = static_cast<size_t>(y) * nightWidth;
        // In the first row pixel 511 takes the colour of pixel 510.
        night[row + nightWidth - 1] = night[row + nightWidth - 2];
    }
    // Both halves show the same night picture. East must be copied before the move empties
    // `night`, and the clear colour is read from west for the same reason.
    colors.east = night;
    colors.west = std::move(night);
    colors.clearColor = Color(colors.west.front());
    colors.imageSize = KMSize(nightWidth, nightHeight);
    return true;
}

} // namespace km

/*
 * Runs the texture reader against small archives written to a temporary folder and compares its
 * textures pixel by pixel with the palette. The tests go from single textures with border,
 * emission and normal maps through replacements and atlases to the ground tile set and texture
 * array. Input that cannot be used must give an empty result and a logged reason, not an
 * exception. Some settings live outside the reader, such as retro mode and readable textures, so
 * several tests change them part-way and the order of their steps matters.
 */
#include "ReaderFixture.h"

#include "classic_data/images/TextureFile.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureArray.h"
#include "fixtures/LogCapture.h"
#include "scene/readers/TextureReader.h"

#include <gtest/gtest.h>

#include <functional>

namespace km {
namespace {

using fixtures::TextureArchives;
using fixtures::TextureRecordLayout;

class TextureReaderTest : public fixtures::ReaderFixture
{
protected:
    // The base fixture is built before the reader member, so its folder can already be used here.
    TextureReaderTest() : reader(Folder().string()) {}

    GetTextureSettings Request(int32_t archive, int32_t record, int32_t frame = 0, int32_t border = 0)
    {
        GetTextureSettings settings = TextureReader::CreateTextureSettings(archive, record, frame, -1, border, false, 2048);
        // Released textures no longer give out their pixels, and most tests compare pixels, so
        // every request asks to stay readable unless a test turns it off.
        settings.stayReadable = true;
        return settings;
    }

    static Color32 Pixel(const std::shared_ptr<Texture2D>& texture, int32_t x, int32_t y)
    {
        return texture->GetPixel32(x, y);
    }

    TextureReader reader;
};

// A record whose left column is index 10, right column 20, the rest 30.
TextureRecordLayout Columns()
{
    TextureRecordLayout layout = TextureArchives::Solid(8, 8, 30);
    for (int y = 0; y < 8; ++y)
    {
        // Rows are stored one after another, so y × 8 is the first pixel of a row and y × 8 + 7
        // the last.
        layout.frames[0][static_cast<size_t>(y) * 8] = 10;
        layout.frames[0][static_cast<size_t>(y) * 8 + 7] = 20;
    }
    return layout;
}

TEST_F(TextureReaderTest, SingleRectLeavesOutTheBorder)
{
    WriteArchive(100, {TextureArchives::Solid(64, 64, 5), TextureArchives::Solid(32, 16, 6)});
    struct Case
    {
        int32_t record;
        int32_t border;
        Rect expected;
        int32_t width;
    };
    // A border is added on both sides: 64 + 2 × 2 = 68, and for record 1 with a border of 4 the
    // texture is 40 × 24. The rectangle starts after the border and covers only the picture, 64 /
    // 68 in the first case.
    const Case cases[] = {
        {0, 2, Rect(2 / 68.0f, 2 / 68.0f, 64 / 68.0f, 64 / 68.0f), 68},
        {0, 0, Rect(0, 0, 1, 1), 64},
        {1, 4, Rect(4 / 40.0f, 4 / 24.0f, 32 / 40.0f, 16 / 24.0f), 40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.border);
        const GetTextureResults results = reader.GetTexture2D(Request(100, c.record, 0, c.border));
        ASSERT_TRUE(results.albedoMap);
        EXPECT_EQ(results.albedoMap->width(), c.width);
        EXPECT_FLOAT_EQ(results.singleRect.x, c.expected.x);
        EXPECT_FLOAT_EQ(results.singleRect.y, c.expected.y);
        EXPECT_FLOAT_EQ(results.singleRect.width, c.expected.width);
        EXPECT_FLOAT_EQ(results.singleRect.height, c.expected.height);
        // The opened archive comes back with the result, while normal and emission maps stay empty
        // unless something asks for them.
        EXPECT_TRUE(results.textureFile);
        EXPECT_FALSE(results.normalMap);
        EXPECT_FALSE(results.emissionMap);
    }
}

TEST_F(TextureReaderTest, BorderIsWrappedOrDilatedButNeverBoth)
{
    WriteArchive(100, {Columns()});
    struct Case
    {
        const char* what;
        bool dilate;
        bool wrap;
        Color32 leftBorder; // pixel (0, 5) of the 12 x 12 texture
    };
    // The two columns have different colours, so the border shows which side it was filled from.
    const Color32 left = Colour(10), right = Colour(20);
    const Case cases[] = {
        {"plain border stays transparent black", false, false, Color32(0, 0, 0, 0)},
        {"dilation spreads the left column, still transparent", true, false, Color32(left.r, left.g, left.b, 0)},
        {"wrapping copies the right column", false, true, right},
        {"both set: only wraps", true, true, right},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GetTextureSettings settings = Request(100, 0, 0, 2);
        settings.dilate = c.dilate;
        settings.copyToOppositeBorder = c.wrap;
        const GetTextureResults results = reader.GetTexture2D(settings);
        ASSERT_TRUE(results.albedoMap);
        // With a border of 2 the picture starts at x 2. So x 1 is the border column next to the
        // picture, where wrapping shows the picture's rightmost column and dilation its leftmost.
        EXPECT_EQ(Pixel(results.albedoMap, 1, 5), c.leftBorder);
        EXPECT_EQ(Pixel(results.albedoMap, 2, 5), left);
    }
}

TEST_F(TextureReaderTest, SpectralIndicesAreRewritten)
{
    KMBitmap bitmap(6, 1);
    // Index 0 stays and 14 becomes 247. The other pairs fit 96 minus the index, wrapped to a byte:
    // 96 − 1 = 95, and 96 − 200 = −104, which is 152.
    bitmap.Data = {0, 14, 200, 96, 1, 247};
    TextureReader::SetSpectral(bitmap);
    EXPECT_EQ(bitmap.Data, (std::vector<uint8_t>{0, 247, 152, 0, 95, 105}));
}

TEST_F(TextureReaderTest, SpectralTexturesAreTranslucentWithGlowingEyes)
{
    WriteArchive(273, {TextureArchives::Spectral(8, 8)});
    // Nothing in the request mentions spectral treatment; it follows from the archive. Only the
    // emission map depends on the flag set here.
    GetTextureSettings settings = Request(273, 0);
    settings.autoEmission = true;
    const GetTextureResults results = reader.GetTexture2D(settings);
    ASSERT_TRUE(results.albedoMap);
    ASSERT_TRUE(results.emissionMap);
    EXPECT_TRUE(results.isEmissive);
    // Rows bottom-up: row 7 is the top row (index 0), row 6 the eyes, row 0 grey 200 -> 152.
    EXPECT_EQ(Pixel(results.albedoMap, 3, 7).a, 180);
    const Color32 grey = Colour(152);
    EXPECT_EQ(Pixel(results.albedoMap, 3, 0), Color32(grey.r, grey.g, grey.b, 180));
    // The eyes alone are fully opaque, and they are what the emission map shows, in plain red.
    EXPECT_EQ(Pixel(results.albedoMap, 3, 6).a, 255);
    EXPECT_EQ(Pixel(results.emissionMap, 3, 6), Color32(255, 0, 0, 255));
}

TEST_F(TextureReaderTest, FireWallsGlowInTheirOwnColours)
{
    WriteArchive(356, {TextureArchives::Animated(3, 8, 8, 40)});
    // Frame n of this animation is filled with index 40 + n, so frame 2 is index 42.
    GetTextureSettings settings = Request(356, 0, 2);
    settings.createEmissionMap = true;
    const GetTextureResults results = reader.GetTexture2D(settings);
    ASSERT_TRUE(results.albedoMap);
    ASSERT_TRUE(results.emissionMap);
    // Fire walls get a map of their own, because its colours are mixed and cannot be the albedo
    // reused.
    EXPECT_NE(results.emissionMap, results.albedoMap);
    EXPECT_TRUE(results.isEmissive);
    const Color32 albedo = Colour(42);
    ASSERT_EQ(Pixel(results.albedoMap, 0, 0), albedo);
    const Color32 neutral = Color(0.706f, 0.271f, 0.086f, 1.0f).ToColor32();
    // Goes 30 percent of the way from the neutral colour to the albedo and cuts off the fraction:
    // from 100 towards 200 gives 130.
    const auto blend = [](uint8_t n, uint8_t c) {
        return static_cast<uint8_t>(static_cast<float>(n) + (static_cast<float>(c) - n) * 0.3f);
    };
    EXPECT_EQ(Pixel(results.emissionMap, 4, 4),
              Color32(blend(neutral.r, albedo.r), blend(neutral.g, albedo.g), blend(neutral.b, albedo.b), 255));
}

TEST_F(TextureReaderTest, EmissionMapsByTableWindowAndRequest)
{
    // Archive 9 record 3 is an exterior window; 210 record 3 a light in the
    // emissive table; 101 record 4 neither, in an emissive archive.
    std::vector<TextureRecordLayout> windows(4, TextureArchives::Solid(8, 8, 3));
    // Only record 3 has panes; the plain ones before it are needed to give it that number.
    windows[3] = TextureArchives::Window(8, 8, 3);
    WriteArchive(9, windows);
    WriteArchive(210, std::vector<TextureRecordLayout>(4, TextureArchives::Solid(8, 8, 60)));
    WriteArchive(101, std::vector<TextureRecordLayout>(5, TextureArchives::Solid(8, 8, 61)));

    struct Case
    {
        const char* what;
        int32_t archive, record;
        bool autoEmission, forWindows, create;
        const char* expected; // "none", "albedo", "window", "clear"
    };
    // Windows answer to their own flag and not to the general one, so record 3 of archive 9 has no
    // emission with autoEmission alone. The last two cases use the same texture: automatic
    // emission gives it a clear map, an explicit request gives it the albedo.
    const Case cases[] = {
        {"table texture with auto emission glows as it is", 210, 3, true, false, false, "albedo"},
        {"table texture without auto emission has none", 210, 3, false, false, false, "none"},
        {"window with window emission shows its panes", 9, 3, false, true, false, "window"},
        {"window without any emission flag has none", 9, 3, true, false, false, "none"},
        {"other record of an emissive archive is clear", 101, 4, true, false, false, "clear"},
        {"requested emission of a plain texture is the albedo", 101, 4, false, false, true, "albedo"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GetTextureSettings settings = Request(c.archive, c.record, 0, 2);
        settings.autoEmission = c.autoEmission;
        settings.autoEmissionForWindows = c.forWindows;
        settings.createEmissionMap = c.create;
        const GetTextureResults results = reader.GetTexture2D(settings);
        ASSERT_TRUE(results.albedoMap);
        const std::string expected = c.expected;
        // A clear map still counts as emissive, so the flag tells that there is a map, not that
        // something glows.
        EXPECT_EQ(results.isEmissive, expected != "none");
        if (expected == "none")
        {
            EXPECT_FALSE(results.emissionMap);
            continue;
        }
        ASSERT_TRUE(results.emissionMap);
        // Every emission map is framed like the albedo.
        EXPECT_EQ(results.emissionMap->width(), results.albedoMap->width());
        EXPECT_EQ(results.emissionMap->height(), results.albedoMap->height());
        if (expected == "albedo")
        {
            // It is the same texture object and not a copy, so changing one would change the
            // other.
            EXPECT_EQ(results.emissionMap, results.albedoMap);
        }
        if (expected == "window")
        {
            EXPECT_TRUE(results.isWindow);
            // The pane covers the middle quarter of the 8 x 8 picture, inside the 2-pixel border.
            EXPECT_EQ(Pixel(results.emissionMap, 2 + 4, 2 + 4), Color32(255, 255, 255, 255));
            // Everything outside the panes is transparent black in the emission map, while the
            // albedo keeps the pane colour, index 255.
            EXPECT_EQ(Pixel(results.emissionMap, 2 + 0, 2 + 0), Color32(0, 0, 0, 0));
            EXPECT_EQ(Pixel(results.albedoMap, 2 + 4, 2 + 4), Colour(255));
        }
        if (expected == "clear")
        {
            EXPECT_EQ(Pixel(results.emissionMap, 5, 5), Color32(0, 0, 0, 0));
        }
    }
}

TEST_F(TextureReaderTest, GeneratedNormalMapsSkipSolidColourArchives)
{
    WriteArchive(100, {Columns()});
    fixtures::TextureFileWriter solid;
    for (int i = 0; i < 4; ++i)
    {
        TextureRecordLayout layout;
        layout.form = TextureRecordLayout::Form::HeaderOnly;
        layout.width = 32;
        layout.height = 32;
        solid.records.push_back(layout);
    }
    WriteArchiveBytes(0, solid.Build());
    for (int32_t archive : {100, 0})
    {
        GetTextureSettings settings = Request(archive, 0);
        // Both archives ask for a normal map, and only archive 100 gets one. The request is passed
        // over for archive 0 without costing it the albedo.
        settings.createNormalMap = true;
        settings.normalStrength = 1.0f;
        const GetTextureResults results = reader.GetTexture2D(settings);
        ASSERT_TRUE(results.albedoMap);
        EXPECT_EQ(results.normalMap != nullptr, archive == 100);
        if (results.normalMap)
        {
            EXPECT_EQ(results.normalMap->format(), TextureFormat::ARGB32);
        }
    }
}

TEST_F(TextureReaderTest, RetroModeWithoutRetroMipMapsDropsMipMapsForGood)
{
    WriteArchive(100, {TextureArchives::Solid(16, 16, 5)});
    // A full chain for 16 × 16 has the levels 16, 8, 4, 2 and 1.
    EXPECT_EQ(reader.GetTexture2D(Request(100, 0)).albedoMap->mipmapCount(), 5);
    EXPECT_TRUE(reader.MipMaps());

    KorvanmereCore::Settings().SetRetroRenderingMode(1);
    KorvanmereCore::Settings().SetUseMipMapsInRetroMode(false);
    // This call also changes the reader: its MipMaps flag is turned off and stays off after retro
    // mode ends, as the next step shows. The bias of −0.75 does follow the current mode and goes
    // back to 0.
    const GetTextureResults retro = reader.GetTexture2D(Request(100, 0));
    EXPECT_FALSE(reader.MipMaps());
    EXPECT_EQ(retro.albedoMap->mipmapCount(), 1);
    EXPECT_FLOAT_EQ(retro.albedoMap->mipMapBias(), -0.75f);

    KorvanmereCore::Settings().SetRetroRenderingMode(0);
    const GetTextureResults after = reader.GetTexture2D(Request(100, 0));
    EXPECT_FALSE(reader.MipMaps());
    EXPECT_EQ(after.albedoMap->mipmapCount(), 1);
    EXPECT_FLOAT_EQ(after.albedoMap->mipMapBias(), 0.0f);

    // Retro mode with retro mipmaps keeps them, but still biases.
    TextureReader fresh(Folder().string());
    KorvanmereCore::Settings().SetRetroRenderingMode(2);
    KorvanmereCore::Settings().SetUseMipMapsInRetroMode(true);
    EXPECT_EQ(fresh.GetTexture2D(Request(100, 0)).albedoMap->mipmapCount(), 5);
    EXPECT_TRUE(fresh.MipMaps());
}

TEST_F(TextureReaderTest, TexturesAreReleasedUnlessAskedToStayReadable)
{
    WriteArchive(100, {TextureArchives::Solid(8, 8, 5)});
    GetTextureSettings settings = Request(100, 0);
    settings.stayReadable = false;
    EXPECT_FALSE(reader.GetTexture2D(settings).albedoMap->isReadable());
    // The shared setting wins over a request that does not ask to stay readable.
    Reader().ReadableTextures = true;
    EXPECT_TRUE(reader.GetTexture2D(settings).albedoMap->isReadable());
}

TEST_F(TextureReaderTest, ReplacementsComeFirstAndMissingColoursStillGiveAResult)
{
    WriteArchive(100, {TextureArchives::Solid(8, 8, 5)});
    auto& stub = Stub();
    const auto albedo = stub.Texture(32, 32, Color32(1, 2, 3, 255));
    const auto normal = stub.Texture(32, 32, Color32(4, 5, 6, 255));
    const auto emission = stub.Texture(32, 32, Color32(7, 8, 9, 255));
    // Replacements are found by archive, record, frame and map together.
    stub.textures[{100, 0, 0, TextureMap::Albedo}] = albedo;
    stub.textures[{100, 0, 0, TextureMap::Normal}] = normal;
    stub.textures[{100, 0, 0, TextureMap::Emission}] = emission;
    stub.textures[{100, 7, 0, TextureMap::Albedo}] = stub.Texture(16, 8, Color32(1, 1, 1, 255));

    GetTextureSettings settings = Request(100, 0);
    const GetTextureResults none = reader.GetTexture2D(settings, SupportedAlphaTextureFormats::ARGB32, TextureImport::None);
    // The width tells the source: 8 is the archive's picture, 32 would be the replacement.
    EXPECT_EQ(none.albedoMap->width(), 8);
    EXPECT_TRUE(stub.calls.empty()) << "TextureImport::None asks nothing";

    const GetTextureResults replaced =
        reader.GetTexture2D(settings, SupportedAlphaTextureFormats::ARGB32, TextureImport::LooseFiles);
    EXPECT_EQ(replaced.albedoMap, albedo);
    EXPECT_EQ(replaced.normalMap, normal);
    EXPECT_EQ(replaced.emissionMap, emission);
    EXPECT_TRUE(replaced.isEmissive);
    // One question for each map: albedo, normal and emission.
    ASSERT_EQ(stub.calls.size(), 3u);
    EXPECT_EQ(stub.calls[0].import, TextureImport::LooseFiles);
    EXPECT_FALSE(stub.calls[0].readOnly); // the request stays readable

    // Record 7 is outside the archive: only the replacement shows.
    const GetTextureResults outside =
        reader.GetTexture2D(Request(100, 7, 0, 2), SupportedAlphaTextureFormats::ARGB32, TextureImport::AllLocations);
    // The size comes from the replacement, and the border of 2 is taken to lie inside its 16 × 8
    // pixels. That leaves a height of 8 − 2 × 2 = 4.
    EXPECT_EQ(outside.albedoMap->width(), 16);
    EXPECT_FLOAT_EQ(outside.singleRect.x, 2 / 16.0f);
    EXPECT_FLOAT_EQ(outside.singleRect.height, 4 / 8.0f);

    // No colours and no replacement: nothing, and the whole texture as rectangle.
    fixtures::LogCapture log;
    // A record past the end, a negative record and an archive that does not exist.
    for (const auto& [archive, record] : {std::pair{100, 1}, std::pair{100, -1}, std::pair{123, 0}})
    {
        SCOPED_TRACE(archive * 1000 + record);
        const GetTextureResults missing = reader.GetTexture2D(Request(archive, record, 0, 2));
        EXPECT_FALSE(missing.albedoMap);
        EXPECT_FALSE(missing.emissionMap);
        EXPECT_EQ(missing.singleRect, Rect(0, 0, 1, 1));
        // The file is returned whenever the archive itself could be opened, even if the record is
        // not in it, so its presence does not mean there are colours.
        EXPECT_EQ(missing.textureFile != nullptr, archive == 100);
    }
    EXPECT_TRUE(log.Contains(LogType::Error, "cannot load the texture archive"));
}

TEST_F(TextureReaderTest, DamagedRecordIsLoggedAndGivesNoColours)
{
    fixtures::TextureFileWriter writer;
    writer.records = {TextureArchives::Solid(8, 8, 5), TextureArchives::Solid(8, 8, 6)};
    std::vector<uint8_t> bytes = writer.Build();
    bytes.resize(bytes.size() - 40); // the last record's rows run past the end
    WriteArchiveBytes(100, bytes);

    fixtures::LogCapture log;
    // Record 0 lies before the cut and still loads, so damage to one record does not cost the
    // others.
    EXPECT_TRUE(reader.GetTexture2D(Request(100, 0)).albedoMap);
    const GetTextureResults damaged = reader.GetTexture2D(Request(100, 1));
    EXPECT_FALSE(damaged.albedoMap);
    EXPECT_TRUE(log.Contains(LogType::Error, "record 1 frame 0 of TEXTURE.100 cannot be read"));
}

TEST_F(TextureReaderTest, AtlasPacksEveryFrameInRecordOrder)
{
    WriteArchive(100, {TextureArchives::Solid(16, 16, 5), TextureArchives::Animated(3, 8, 4, 20),
                       TextureArchives::Solid(4, 32, 9)});
    // The record in the request does not limit the atlas; all three records are packed.
    GetTextureSettings settings = Request(100, 0, 0, 1);
    settings.atlasPadding = 2;
    settings.atlasMaxSize = 64;
    settings.atlasShrinkUVs = 1;
    const GetTextureResults atlas = reader.GetTexture2DAtlas(settings);
    ASSERT_TRUE(atlas.albedoMap);
    EXPECT_EQ(atlas.albedoMap->width(), 64);
    EXPECT_TRUE(atlas.albedoMap->isReadable());
    EXPECT_FALSE(atlas.normalMap);
    EXPECT_TRUE(atlas.isAtlasAnimated);
    EXPECT_EQ(atlas.atlasFrameCounts, (std::vector<int32_t>{1, 3, 1}));
    // Each entry holds the place of the record's first frame, its number of frames and its size.
    // Record 1 has frames 1 to 3, so record 2 starts at 4.
    EXPECT_EQ(atlas.atlasIndices, (std::vector<RecordIndex>{{0, 1, 16, 16}, {1, 3, 8, 4}, {4, 1, 4, 32}}));
    ASSERT_EQ(atlas.atlasRects.size(), 5u);
    // Sizes are kept per record, so place 2 is the third record and not the third frame.
    EXPECT_EQ(atlas.atlasSizes[2], Vector2(4, 32));

    // Each rectangle is the bordered frame pulled in by border + shrink (2
    // pixels) on every side, and shows the frame's colour.
    const int32_t inner[][2] = {{16, 16}, {8, 4}, {8, 4}, {8, 4}, {4, 32}};
    const int32_t index[] = {5, 20, 21, 22, 9};
    for (size_t i = 0; i < atlas.atlasRects.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Rect& r = atlas.atlasRects[i];
        // For the first frame 16 + 2 = 18 pixels with border, less 2 at each side, leaves 14.
        EXPECT_NEAR(r.width * 64, inner[i][0] + 2 - 4, 1e-4);
        EXPECT_NEAR(r.height * 64, inner[i][1] + 2 - 4, 1e-4);
        // The first pixel inside the rectangle. If the rectangle still touched the border, the
        // colour could come from there.
        const auto x = static_cast<int32_t>(r.x * 64), y = static_cast<int32_t>(r.y * 64);
        EXPECT_EQ(atlas.albedoMap->GetPixel32(x, y), Colour(index[i]));
    }
}

TEST_F(TextureReaderTest, AtlasImportsFromAllLocationsOnlyAt4096)
{
    WriteArchive(100, {TextureArchives::Solid(16, 16, 5), TextureArchives::Animated(2, 16, 16, 20)});
    auto& stub = Stub();
    for (int32_t maxSize : {2048, 4096})
    {
        SCOPED_TRACE(maxSize);
        // The stub records calls across both rounds, so it is emptied before each one.
        stub.calls.clear();
        GetTextureSettings settings = Request(100, 0);
        settings.atlasMaxSize = maxSize;
        ASSERT_TRUE(reader.GetTexture2DAtlas(settings).albedoMap);
        const auto calls = stub.CallsOf("TryImportTexture");
        if (maxSize == 2048)
        {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        // Record 0 has one frame and record 1 has two, and each is asked for albedo, normal and
        // emission.
        ASSERT_EQ(calls.size(), 9u); // three frames, three maps each
        for (const auto& call : calls)
            EXPECT_EQ(call.import, TextureImport::AllLocations);
    }
}

TEST_F(TextureReaderTest, AtlasMapOfAnotherSizeIsLoggedAndTheAlbedoUsed)
{
    WriteArchive(100, {TextureArchives::Solid(16, 16, 5), TextureArchives::Solid(16, 16, 6)});
    auto& stub = Stub();
    // The replacement is 8 × 8 while its albedo is 16 × 16.
    stub.textures[{100, 1, 0, TextureMap::Normal}] = stub.Texture(8, 8, Color32(1, 2, 3, 255));
    GetTextureSettings settings = Request(100, 0);
    // Replacements for an atlas are asked for only at this size; at 2048 the stub's normal map
    // would go unnoticed.
    settings.atlasMaxSize = 4096;
    fixtures::LogCapture log;
    const GetTextureResults atlas = reader.GetTexture2DAtlas(settings);
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "The size of atlased normal map for 100-1 must be equal to the size of main texture."));
    ASSERT_TRUE(atlas.normalMap);
    EXPECT_EQ(atlas.normalMap->format(), TextureFormat::ARGB32);
    // The only normal map, record 1's, is replaced by its albedo.
    EXPECT_EQ(atlas.normalMap->GetPixel32(1, 1), Colour(6));
}

TEST_F(TextureReaderTest, TileSetHoldsFourTurnsOfEveryGroundTile)
{
    WriteArchiveBytes(302, TextureArchives::Terrain());
    const GetTextureResults results = reader.GetTerrainTilesetTexture(302, true);
    const std::shared_ptr<Texture2D>& set = results.albedoMap;
    ASSERT_TRUE(set);
    // A tile is the 64-pixel record with 32 pixels around it, 128 in all. Four turns make 512 per
    // record, so four records fill a row and 56 records need 14 rows, or 1792 of the 2048 pixels.
    EXPECT_EQ(set->width(), 2048);
    EXPECT_EQ(set->height(), 2048);
    EXPECT_EQ(set->wrapMode(), TextureWrapMode::Clamp);
    EXPECT_EQ(set->anisoLevel(), 8);
    EXPECT_TRUE(results.atlasRects.empty());

    // Record 0's marker (its top-left pixel) sits at (32, 95) of the first
    // 128 x 128 tile and, turned a quarter, at (128 + 32, 32).
    const Color32 marker = Colour(TextureArchives::TerrainMarker);
    EXPECT_EQ(set->GetPixel32(32, 95), marker);
    EXPECT_EQ(set->GetPixel32(128 + 32, 32), marker);
    // Where the unturned tile has its marker, the turned one shows the record's plain colour, so
    // the picture was really turned.
    EXPECT_EQ(set->GetPixel32(128 + 32, 95), Colour(1));
    // Flipped (a half turn) and flipped and turned.
    EXPECT_EQ(set->GetPixel32(256 + 95, 32), marker);
    EXPECT_EQ(set->GetPixel32(384 + 95, 95), marker);
    // Four records to a row of 2048: record 4 (index 5) starts the second row.
    EXPECT_EQ(set->GetPixel32(64, 64), Colour(1));
    EXPECT_EQ(set->GetPixel32(512 + 64, 64), Colour(2));
    EXPECT_EQ(set->GetPixel32(64, 128 + 64), Colour(5));
    // Record 0 wraps: its right border repeats its left column, the left
    // border its right column. Record 5 clamps: its left border repeats the
    // marker row's edge pixel.
    EXPECT_EQ(set->GetPixel32(96, 95), marker);
    EXPECT_EQ(set->GetPixel32(5, 95), Colour(1));
    EXPECT_EQ(set->GetPixel32(512 + 5, 128 + 95), marker);
}

TEST_F(TextureReaderTest, GroundArchivesThatMakeNoTileSet)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    std::vector<uint8_t> mixed;
    {
        fixtures::TextureFileWriter writer;
        for (int r = 0; r < 56; ++r)
            writer.records.push_back(TextureArchives::Solid(r == 9 ? 32 : 64, 64, 1));
        mixed = writer.Build();
    }
    std::vector<uint8_t> wide;
    {
        fixtures::TextureFileWriter writer;
        for (int r = 0; r < 56; ++r)
            writer.records.push_back(TextureArchives::Solid(96, 96, 1));
        wide = writer.Build();
    }
    const Case cases[] = {
        {"55 records", TextureArchives::Terrain(55), "has 55 records instead of 56"},
        {"a record unlike record 0", mixed, "record 9 of the ground archive TEXTURE.302 is 32 x 64"},
        {"tiles overflowing the set", wide, "overflow the 2048 x 2048 tile set"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The same archive is replaced for each case and read by the same reader, which therefore
        // has to notice the new bytes.
        WriteArchiveBytes(302, c.bytes);
        fixtures::LogCapture log;
        EXPECT_FALSE(reader.GetTerrainTilesetTexture(302).albedoMap);
        EXPECT_TRUE(log.Contains(LogType::Error, c.message));
    }
    // The texture array also insists on 56 records and gives null without them.
    WriteArchiveBytes(302, TextureArchives::Terrain(55));
    EXPECT_FALSE(reader.GetTerrainTextureArray(302));
}

TEST_F(TextureReaderTest, TextureArrayHasOneLayerPerRecord)
{
    WriteArchiveBytes(302, TextureArchives::Terrain());
    auto& stub = Stub();
    // The first replacement has the size of a layer and is used. The second is 32 × 32 and cannot
    // be, so layer 4 stays transparent black, is logged and does not stop the rest.
    stub.textures[{302, 3, 0, TextureMap::Albedo}] = stub.Texture(64, 64, Color32(9, 9, 9, 255));
    stub.textures[{302, 4, 0, TextureMap::Albedo}] = stub.Texture(32, 32, Color32(9, 9, 9, 255));

    fixtures::LogCapture log;
    const std::shared_ptr<TextureArray> array = reader.GetTerrainTextureArray(302);
    ASSERT_TRUE(array);
    EXPECT_EQ(array->width(), 64);
    EXPECT_EQ(array->layerCount(), 56);
    EXPECT_EQ(array->format(), TextureFormat::ARGB32);
    EXPECT_EQ(array->wrapMode(), TextureWrapMode::Clamp);
    EXPECT_EQ(array->anisoLevel(), 8);
    // Record 10 is filled with index 11. Rows run from the bottom up, so 64 × 63 is the start of
    // the top row.
    EXPECT_EQ(array->GetPixels32(10)[0], Colour(11));
    EXPECT_EQ(array->GetPixels32(10)[64 * 63], Colour(TextureArchives::TerrainMarker)); // top-left
    EXPECT_EQ(array->GetPixels32(3)[0], Color32(9, 9, 9, 255));
    EXPECT_EQ(array->GetPixels32(4)[0], Color32(0, 0, 0, 0));
    EXPECT_TRUE(log.Contains(LogType::Error, "record 4 of the ground archive TEXTURE.302 is 32 x 32"));

    // Other maps come only from a replacement array.
    EXPECT_FALSE(reader.GetTerrainTextureArray(302, TextureMap::Normal));
    auto normals = std::make_shared<TextureArray>(64, 64, 56, TextureFormat::ARGB32, false);
    stub.arrays[{302, TextureMap::Normal}] = normals;
    EXPECT_EQ(reader.GetTerrainTextureArray(302, TextureMap::Normal), normals);
}

TEST_F(TextureReaderTest, StaticBuilders)
{
    // Colours clamp to 0..1 and round halves to even.
    const auto solid = TextureReader::CreateFromSolidColor(4, 2, Color(0.5f, 1.5f, -1.0f, 0.2f), true, false);
    ASSERT_TRUE(solid);
    // 0.5 × 255 = 127.5 rounds to 128, 1.5 and −1 are clamped to 255 and 0, and 0.2 × 255 = 51.
    EXPECT_EQ(solid->GetPixel32(3, 1), Color32(128, 255, 0, 51));
    EXPECT_EQ(solid->format(), TextureFormat::ARGB32);
    // The levels are 4 × 2, 2 × 1 and 1 × 1.
    EXPECT_EQ(solid->mipmapCount(), 3);
    // A side of 0 gives null and no empty texture.
    EXPECT_FALSE(TextureReader::CreateFromSolidColor(0, 2, Color::white(), true, false));
    EXPECT_FALSE(TextureReader::CreateFromSolidColor(4, 2, Color::white(), false, true)->isReadable());

    WriteArchive(100, {TextureArchives::Solid(8, 4, 5)});
    TextureFile file((Folder() / "TEXTURE.100").string(), FileUsage::UseMemory, true);
    const auto image = TextureReader::CreateFromAPIImage(file, 0, 0, -1, false, false);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 8);
    EXPECT_EQ(image->GetPixel32(0, 0), Colour(5));
    EXPECT_EQ(image->mipmapCount(), 1);
    // The archive has one record, so record 3 gives null.
    EXPECT_FALSE(TextureReader::CreateFromAPIImage(file, 3, 0, -1, false, false));

    // In retro mode without retro mipmaps, no mip chain.
    KorvanmereCore::Settings().SetRetroRenderingMode(1);
    EXPECT_EQ(TextureReader::CreateFromAPIImage(file, 0, 0, -1, true, false)->mipmapCount(), 1);

    // A replacement image comes first, then a CIF/RCI record replacement.
    auto& stub = Stub();
    // The stub's images are keyed by file name, record and frame.
    stub.images["TEXTURE.100_0-0"] = stub.Texture(2, 2, Color32(1, 1, 1, 255));
    // The last argument turns replacements on; the calls above pass false and so get the archive's
    // own picture.
    EXPECT_EQ(TextureReader::CreateFromAPIImage(file, 0, 0, -1, true, true), stub.images["TEXTURE.100_0-0"]);
    ASSERT_EQ(stub.calls.size(), 2u);
    EXPECT_EQ(stub.calls[0].kind, "TryImportImage");
    EXPECT_EQ(stub.calls[0].name, "TEXTURE.100");
    EXPECT_TRUE(stub.calls[0].readOnly);
}

TEST_F(TextureReaderTest, SizesBeyondTheLargestTextureAreRefusedWithAReason)
{
    WriteArchive(100, {TextureArchives::Solid(64, 64, 5), TextureArchives::Solid(16, 16, 6),
                       TextureArchives::Solid(16, 16, 7)});
    struct Case
    {
        const char* name;
        // Kept as a function so that it runs inside the loop, while that case's log capture is
        // listening.
        std::function<bool()> made; // whether it made something
        const char* reason;
    };
    const auto single = [this](int32_t border) {
        return reader.GetTexture2D(Request(100, 0, 0, border)).albedoMap != nullptr;
    };
    const auto solid = [](int32_t width, int32_t height) {
        return TextureReader::CreateFromSolidColor(width, height, Color::white(), false, false) != nullptr;
    };
    const auto atlas = [this](int32_t border, int32_t maxSize) {
        GetTextureSettings settings = Request(100, 0, 0, border);
        settings.atlasMaxSize = maxSize;
        const GetTextureResults results = reader.GetTexture2DAtlas(settings);
        // The lists are checked along with the texture, since a refused atlas must not leave
        // rectangles or indices that point into nothing.
        return results.albedoMap || !results.atlasRects.empty() || !results.atlasIndices.empty();
    };
    const Case cases[] = {
        // 64 + 2 × 100000 pixels a side would be a 160 GB array.
        {"border 100000", [&] { return single(100000); },
         "with a border of 100000 would be more than 16384 pixels a side"},
        {"border one past the side", [&] { return single(8161); }, "with a border of 8161"},
        {"solid 100000 wide", [&] { return solid(100000, 2); }, "100000 x 2 pixels cannot be made"},
        {"solid 16385 high", [&] { return solid(1, 16385); }, "1 x 16385 pixels cannot be made"},
        {"atlas of 0", [&] { return atlas(0, 0); }, "an atlas of 0 pixels cannot be made"},
        {"atlas with border 100000", [&] { return atlas(100000, 2048); }, "border of 100000 pixels"},
        // Three bordered frames squeezed into 8 × 8 pixels keep no pixels once pulled in.
        {"atlas too small", [&] { return atlas(2, 8); }, "do not fit an atlas of 8 pixels"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fixtures::LogCapture log;
        EXPECT_FALSE(c.made());
        EXPECT_TRUE(log.Contains(LogType::Error, c.reason));
    }
    // At the largest side itself a texture is made.
    const auto widest = TextureReader::CreateFromSolidColor(Texture::MaxSide, 1, Color::white(), false, false);
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->width(), 16384);
}

TEST_F(TextureReaderTest, FixedTables)
{
    const auto& table = TextureReader::emissiveTextures();
    // The first and last entries are checked, so a table cut short or extended at either end is
    // noticed.
    EXPECT_EQ(table.front(), (KorvanmereTextureIndex{87, 0, 0}));
    EXPECT_EQ(table.back(), (KorvanmereTextureIndex{473, 14, 0}));
    struct Case
    {
        int32_t archive, record;
        bool emissive, child;
    };
    // Several cases are neighbours on the two sides of an edge: 182-17 is no child but 182-18 is,
    // 357-8 is but 357-9 is not, and 473-14 glows while 473-15 does not.
    const Case cases[] = {
        {210, 3, true, false},  {210, 7, false, false}, {210, 29, true, false}, {400, 2, true, false},
        {356, 1, false, false}, {182, 18, false, true}, {182, 17, false, false}, {357, 9, false, false},
        {357, 8, false, true},  {346, 18, false, true}, {473, 14, true, false},  {473, 15, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.archive * 1000 + c.record);
        EXPECT_EQ(TextureReader::IsEmissive(c.archive, c.record), c.emissive);
        EXPECT_EQ(TextureReader::IsChildNPCTexture(c.archive, c.record), c.child);
    }
    // Being an emissive archive says nothing about a single record: 356 is one, though its record
    // 1 is not in the table.
    EXPECT_TRUE(TextureReader::IsEmissiveArchive(356));
    EXPECT_FALSE(TextureReader::IsEmissiveArchive(357));
}

} // namespace
} // namespace km

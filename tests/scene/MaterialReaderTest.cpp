/*
 * Asks the material reader for single, atlas, terrain and replacement materials built from small
 * archives, then checks the material, its textures and the entry left in the cache. Nearly
 * everything hangs on the cache: a key is made of archive, record, frame and a group for the kind
 * of material, and the first request decides what later ones get. Reader options therefore have to
 * be set before the request they should affect, or the cache cleared in between. Replacements come
 * from a stub that also records which calls reached it.
 */
#include "ReaderFixture.h"

#include "core/content/ContentServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureArray.h"
#include "engine/time/Time.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace km {
namespace {

using fixtures::TextureArchives;
using fixtures::TextureRecordLayout;
using Blend = MaterialReader::CustomBlendMode;

class MaterialReaderTest : public fixtures::ReaderFixture
{
protected:
    MaterialReaderTest()
    {
        // Size, offset and scale all differ from each other, so swapped fields or axes show up in
        // the entry checks.
        TextureRecordLayout plain = TextureArchives::Solid(64, 64, 5);
        plain.offsetX = 4;
        plain.offsetY = -3;
        plain.scaleX = 10;
        plain.scaleY = 20;
        // Record 0 has one frame and record 1 has two, so an atlas of this archive holds three
        // rectangles for two records.
        WriteArchive(100, {plain, TextureArchives::Animated(2, 16, 16, 20)});
        WriteArchive(356, {TextureArchives::Animated(3, 16, 16, 40)});
        std::vector<TextureRecordLayout> lights(4, TextureArchives::Solid(8, 8, 60));
        WriteArchive(210, lights);
        std::vector<TextureRecordLayout> windows(4, TextureArchives::Solid(8, 8, 3));
        // Only the last of the four records has window pixels. The plain ones beside it show that
        // emission is decided per record and not for the whole archive.
        windows[3] = TextureArchives::Window(8, 8, 3);
        WriteArchive(313, windows);
        WriteArchiveBytes(302, TextureArchives::Terrain());
    }

    // Null when the material carries no main texture, which some tests expect.
    static std::shared_ptr<Texture> MainTexture(const Material& material)
    {
        return material.Get<std::shared_ptr<Texture>>("_MainTex");
    }

    // Takes an absolute time and covers the distance in one long frame: from 30, AdvanceTo(70)
    // runs a frame of 40 seconds. Times must therefore rise within a test.
    static void AdvanceTo(float seconds) { Engine::RunFrame(seconds - Time::realtimeSinceStartup()); }
};

TEST_F(MaterialReaderTest, TextureKeys)
{
    // The archive sits above 16 bits, the record above 8, and the frame in the lowest byte.
    EXPECT_EQ(MaterialReader::MakeTextureKey(210, 3, 0), 210 * 65536 + 3 * 256);
    EXPECT_EQ(MaterialReader::MakeTextureKey(210, 0, 0, MaterialReader::AtlasKeyGroup), (210 + 512) * 65536);
    // The group is added to the archive before the shift: 512 * 65536 = 0x2000000. The other
    // groups follow the same way, so the kinds of one archive never share a key.
    EXPECT_EQ(MaterialReader::MakeTextureKey(210, 0, 0, MaterialReader::AtlasKeyGroup), 210 * 65536 + 0x2000000);
    EXPECT_EQ(MaterialReader::MakeTextureKey(210, 0, 0, MaterialReader::TileMapKeyGroup), 210 * 65536 + 0x4000000);
    EXPECT_EQ(MaterialReader::MakeTextureKey(210, 3, 1, MaterialReader::CustomBillboardKeyGroup),
              MaterialReader::MakeTextureKey(210, 3, 1) + 0x6000000);
    EXPECT_EQ(MaterialReader::MakeTextureKey(210, 0, 0, MaterialReader::TileMapTextureArrayKeyGroup),
              210 * 65536 + 0x8000000);
    // Record and frame are cut to a byte each: 300 - 256 = 44 and 257 - 256 = 1. Records 256 apart
    // would thus meet in the same key.
    EXPECT_EQ(MaterialReader::MakeTextureKey(210, 300, 257), 210 * 65536 + 44 * 256 + 1);

    int32_t archive = 0, record = 0, frame = 0;
    MaterialReader::ReverseTextureKey(210 * 65536 + 3 * 256, archive, record, frame);
    EXPECT_EQ(std::tuple(archive, record, frame), std::tuple(210, 3, 0));
    // The group has to be passed back in, since the key alone cannot tell 210 in the atlas group
    // from a plain archive 722.
    MaterialReader::ReverseTextureKey((210 + 512) * 65536, archive, record, frame, MaterialReader::AtlasKeyGroup);
    EXPECT_EQ(archive, 210);
}

TEST_F(MaterialReaderTest, SingleTextureMaterialAndItsEntry)
{
    MaterialReader& reader = Reader();
    reader.MainFilterMode = FilterMode::Bilinear;
    Rect rect;
    const std::shared_ptr<Material> material = reader.GetMaterial(100, 0, 0, -1, rect, 2, false, false);
    ASSERT_TRUE(material);
    EXPECT_EQ(material->name(), "TEXTURE.100 [Index=0]");
    EXPECT_EQ(material->shader()->name(), "Korvanmere/Default");
    // A border of 2 on both sides makes the texture 64 + 4 = 68 wide, and the rectangle leaves the
    // border out: it starts at 2 / 68 and spans 64 / 68.
    EXPECT_EQ(rect, Rect(2 / 68.0f, 2 / 68.0f, 64 / 68.0f, 64 / 68.0f));
    const auto albedo = MainTexture(*material);
    ASSERT_TRUE(albedo);
    EXPECT_EQ(albedo->width(), 68);
    EXPECT_EQ(albedo->filterMode(), FilterMode::Bilinear);
    EXPECT_FALSE(material->HasKeyword("_EMISSION"));
    EXPECT_FALSE(material->HasKeyword("_NORMALMAP"));

    CachedMaterial entry = reader.GetMaterialFromCache(MaterialReader::MakeTextureKey(100, 0, 0));
    EXPECT_EQ(entry.material, material);
    EXPECT_EQ(entry.keyGroup, 0);
    EXPECT_EQ(entry.albedoMap, albedo);
    EXPECT_EQ(entry.filterMode, FilterMode::Bilinear);
    EXPECT_EQ(entry.singleFrameCount, 1);
    EXPECT_EQ(entry.framesPerSecond, 0);
    // The record's own size, without the border that the texture has around it.
    EXPECT_EQ(entry.recordSizes, std::vector<Vector2>{Vector2(64, 64)});
    EXPECT_EQ(entry.recordScales, std::vector<Vector2>{Vector2(10, 20)});
    EXPECT_EQ(entry.recordOffsets, std::vector<Vector2>{Vector2(4, -3)});

    // The first request decides: another border returns the same material and rectangle.
    Rect again;
    EXPECT_EQ(reader.GetMaterial(100, 0, 0, -1, again, 0, true, true), material);
    EXPECT_EQ(again, rect);

    // Sprites get the billboard shader; the fire walls their rate.
    EXPECT_EQ(reader.GetMaterial(100, 1, 1, -1, rect, 0, false, true)->shader()->name(), "Korvanmere/Billboard");
    // Nothing has asked for this archive yet: GetCachedMaterial builds a missing entry instead of
    // failing. The frame count is the whole record's, even though frame 2 was requested.
    ASSERT_TRUE(reader.GetCachedMaterial(356, 0, 2, entry));
    EXPECT_EQ(entry.framesPerSecond, 5);
    EXPECT_EQ(entry.singleFrameCount, 3);
}

TEST_F(MaterialReaderTest, EmissionNormalsAndWindows)
{
    MaterialReader& reader = Reader();
    // Has to be on before the first request, because a cached material would come back without its
    // normal map.
    reader.GenerateNormals = true;
    const auto light = reader.GetMaterial(210, 3, 0, -1);
    EXPECT_TRUE(light->HasKeyword("_EMISSION"));
    // A light glows with its own picture, so the emission map is the very same texture as the main
    // one, at full white.
    EXPECT_EQ(light->Get<std::shared_ptr<Texture>>("_EmissionMap"), MainTexture(*light));
    EXPECT_EQ(light->Get<Color>("_EmissionColor"), Color::white());
    EXPECT_TRUE(light->HasKeyword("_NORMALMAP"));
    EXPECT_TRUE(light->Get<std::shared_ptr<Texture>>("_BumpMap"));

    const auto window = reader.GetMaterial(313, 3, 0, -1);
    EXPECT_TRUE(window->HasKeyword("_EMISSION"));
    // A window has a map of its own, so that the panes glow and the frame around them does not.
    EXPECT_NE(window->Get<std::shared_ptr<Texture>>("_EmissionMap"), MainTexture(*window));
    // The day colour at half strength, which is also how a window starts out before any style is
    // chosen.
    EXPECT_EQ(window->Get<Color>("_EmissionColor"), reader.DayWindowColor * 0.5f);
    EXPECT_FALSE(reader.GetMaterial(313, 2, 0, -1)->HasKeyword("_EMISSION"));

    struct Case
    {
        WindowStyle style;
        Color expected;
    };
    // The factor of 0.5 for day and fog applies to alpha too, hence 0.5 there; night has 0.8 in
    // both red and alpha.
    const Case cases[] = {
        {WindowStyle::Disabled, Color(0, 0, 0, 1)},
        {WindowStyle::Day, Color(89 / 255.0f * 0.5f, 154 / 255.0f * 0.5f, 178 / 255.0f * 0.5f, 0.5f)},
        {WindowStyle::Night, Color(0.8f, 0.571f, 0.176f, 0.8f)},
        {WindowStyle::Fog, Color(117 / 255.0f * 0.5f, 117 / 255.0f * 0.5f, 117 / 255.0f * 0.5f, 0.5f)},
        {WindowStyle::Custom, Color(200 / 255.0f, 0, 200 / 255.0f, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.style));
        // Changes the material in place, so whoever shares this cached material sees the new
        // colour.
        reader.ChangeWindowEmissionColor(*window, c.style);
        const Color color = window->Get<Color>("_EmissionColor");
        EXPECT_NEAR(color.r, c.expected.r, 1e-3);
        EXPECT_NEAR(color.g, c.expected.g, 1e-3);
        EXPECT_NEAR(color.b, c.expected.b, 1e-3);
        EXPECT_NEAR(color.a, c.expected.a, 1e-3);
    }

    // A climate swap finds the winter window and lights it for the night.
    const auto winter = reader.ChangeClimate(MaterialReader::MakeTextureKey(112, 3, 0), ClimateBases::Temperate,
                                             ClimateSeason::Winter, WindowStyle::Night);
    // Archive 112 in a temperate winter becomes 313 with the same record, which is already cached.
    // That is why the very same material returns, with the night colour replacing the custom one
    // left by the loop.
    EXPECT_EQ(winter, window);
    EXPECT_NEAR(window->Get<Color>("_EmissionColor").g, 0.571f, 1e-3);
}

TEST_F(MaterialReaderTest, TexturelessMaterialIsKeptAndLoggedOnce)
{
    MaterialReader& reader = Reader();
    // Three ways to find no picture: a record past the archive's two, a frame past the record's
    // two, and an archive that was never written.
    for (const auto& [archive, record, frame] : {std::tuple{100, 5, 0}, std::tuple{100, 1, 7}, std::tuple{123, 0, 0}})
    {
        SCOPED_TRACE(archive * 1000 + record);
        fixtures::LogCapture log;
        Rect rect;
        const auto material = reader.GetMaterial(archive, record, frame, -1, rect, 2, false, false);
        ASSERT_TRUE(material);
        EXPECT_FALSE(MainTexture(*material));
        // The whole texture area, although a border of 2 was asked for: without a texture there is
        // nothing to inset.
        EXPECT_EQ(rect, Rect(0, 0, 1, 1));
        EXPECT_TRUE(log.Contains(LogType::Warning, "has no texture; its material has none"));
        CachedMaterial entry;
        ASSERT_TRUE(reader.GetCachedMaterial(archive, record, frame, entry));
        EXPECT_EQ(entry.recordSizes, std::vector<Vector2>{Vector2(0, 0)});
        EXPECT_EQ(entry.singleFrameCount, 1);
        // Emptied so that the second request is judged alone. It must be answered from the cache,
        // without trying the load and warning again.
        log.Clear();
        EXPECT_EQ(reader.GetMaterial(archive, record, frame, -1), material);
        EXPECT_FALSE(log.Contains("has no texture"));
    }
}

TEST_F(MaterialReaderTest, CacheTimeStampsAndPruning)
{
    MaterialReader& reader = Reader();
    const int32_t used = MaterialReader::MakeTextureKey(100, 0, 0);
    const int32_t stale = MaterialReader::MakeTextureKey(100, 1, 0);
    reader.GetMaterial(100, 0, 0, -1);
    reader.GetMaterial(100, 1, 0, -1);

    AdvanceTo(30);
    // A lookup refreshes the stamp, but not every time: after 30 seconds it is still 0, after 70
    // it moves to 70, and at 100, just 30 seconds later, it stays.
    EXPECT_FLOAT_EQ(reader.GetMaterialFromCache(used).timeStamp, 0.0f);
    AdvanceTo(70);
    EXPECT_FLOAT_EQ(reader.GetMaterialFromCache(used).timeStamp, 70.0f);
    AdvanceTo(100);
    EXPECT_FLOAT_EQ(reader.GetMaterialFromCache(used).timeStamp, 70.0f);

    // With a limit of 60 seconds at time 100, the used entry is 100 - 70 = 30 old and stays; the
    // stale one, never looked up since time 0, is 100 old and goes.
    reader.PruneCache(100, 60);
    EXPECT_TRUE(reader.GetMaterialFromCache(used).material);
    // Looking up a missing key gives an entry with a null material and does not load anything, so
    // the count below is not disturbed.
    EXPECT_FALSE(reader.GetMaterialFromCache(stale).material);
    EXPECT_EQ(reader.CacheCount(), 1u);

    // The content root's pruning reaches this cache (threshold in minutes).
    AdvanceTo(200);
    // One minute is 60 seconds. The remaining entry was last touched at 100 at the latest, so at
    // 200 it is past the limit.
    Root()->PruneCache(1);
    EXPECT_EQ(reader.CacheCount(), 0u);
}

TEST_F(MaterialReaderTest, FilterChangeRebuildsAtlasAndTerrainOnly)
{
    MaterialReader& reader = Reader();
    std::vector<Rect> rects;
    std::vector<RecordIndex> indices;
    const auto single = reader.GetMaterial(100, 0, 0, -1);
    const auto atlas = reader.GetMaterialAtlas(100, -1, 2, 256, rects, indices, 0, false, 0, false, true);
    const auto tileSet = reader.GetTerrainTilesetMaterial(302);
    const auto array = reader.GetTerrainTextureArrayMaterial(302);
    ASSERT_TRUE(atlas && tileSet && array);
    // One rectangle per frame, 1 + 2 = 3, but one index per record.
    EXPECT_EQ(rects.size(), 3u);
    EXPECT_EQ(indices.size(), 2u);
    EXPECT_EQ(atlas->name(), "TEXTURE.100 [Atlas]");
    EXPECT_EQ(atlas->shader()->name(), "Korvanmere/Billboard");

    // Unchanged filter: all four come from the cache.
    std::vector<Rect> cachedRects;
    std::vector<RecordIndex> cachedIndices;
    // The entry hands back its rectangles too, so a caller served from the cache can still lay out
    // its sprites.
    EXPECT_EQ(reader.GetMaterialAtlas(100, -1, 2, 256, cachedRects, cachedIndices), atlas);
    EXPECT_EQ(cachedRects, rects);
    EXPECT_EQ(reader.GetTerrainTilesetMaterial(302), tileSet);
    EXPECT_EQ(reader.GetTerrainTextureArrayMaterial(302), array);

    // From here the cached atlas and terrain entries no longer match the reader's filter. They are
    // replaced on the next request, not at this assignment.
    reader.MainFilterMode = FilterMode::Trilinear;
    EXPECT_EQ(reader.GetMaterial(100, 0, 0, -1), single);
    // The single material is returned as it was, and its texture keeps the filter it was built
    // with.
    EXPECT_EQ(MainTexture(*single)->filterMode(), FilterMode::Point);
    const auto newAtlas = reader.GetMaterialAtlas(100, -1, 2, 256, rects, indices);
    const auto newTileSet = reader.GetTerrainTilesetMaterial(302);
    const auto newArray = reader.GetTerrainTextureArrayMaterial(302);
    // The old materials are still held by this test, so a new one cannot reuse their addresses and
    // the comparisons by pointer are reliable.
    EXPECT_NE(newAtlas, atlas);
    EXPECT_NE(newTileSet, tileSet);
    EXPECT_NE(newArray, array);
    EXPECT_EQ(MainTexture(*newAtlas)->filterMode(), FilterMode::Trilinear);
    EXPECT_EQ(newTileSet->Get<std::shared_ptr<Texture>>("_TileAtlasTex")->filterMode(), FilterMode::Trilinear);
    EXPECT_EQ(newArray->Get<std::shared_ptr<Texture>>("_TileTexArr")->filterMode(), FilterMode::Trilinear);
}

TEST_F(MaterialReaderTest, TileSetAndArrayMaterialsAreKeptApart)
{
    MaterialReader& reader = Reader();
    // In either order, each kind answers with its own material.
    for (bool tileSetFirst : {true, false})
    {
        SCOPED_TRACE(tileSetFirst);
        // Without clearing, the second pass would be served from the first and the order would not
        // matter.
        reader.ClearCache();
        std::shared_ptr<Material> tileSet, array;
        if (tileSetFirst)
            tileSet = reader.GetTerrainTilesetMaterial(302);
        array = reader.GetTerrainTextureArrayMaterial(302);
        if (!tileSetFirst)
            tileSet = reader.GetTerrainTilesetMaterial(302);
        ASSERT_TRUE(tileSet && array);
        EXPECT_EQ(tileSet->shader()->name(), "Korvanmere/Tilemap");
        EXPECT_EQ(tileSet->name(), "TEXTURE.302 [Tilemap]");
        EXPECT_EQ(tileSet->Get<std::shared_ptr<Texture>>("_TileAtlasTex")->width(), 2048);
        EXPECT_EQ(array->shader()->name(), "Korvanmere/TilemapTextureArray");
        EXPECT_EQ(array->name(), "TEXTURE.302 [TilemapTextureArray]");
        const auto layers = array->Get<std::shared_ptr<Texture>>("_TileTexArr");
        ASSERT_TRUE(layers);
        EXPECT_EQ(layers->depth(), 56);
        EXPECT_FALSE(array->HasKeyword("_NORMALMAP"));
        // The two kinds live under the groups 1024 and 2048. If they shared a key, whichever came
        // first would answer for both.
        CachedMaterial entry = reader.GetMaterialFromCache(MaterialReader::MakeTextureKey(302, 0, 0, 1024));
        EXPECT_EQ(entry.material, tileSet);
        entry = reader.GetMaterialFromCache(MaterialReader::MakeTextureKey(302, 0, 0, 2048));
        EXPECT_EQ(entry.keyGroup, 2048);
        EXPECT_EQ(entry.material, array);
    }

    // Replacement maps light up their keywords.
    auto& stub = Stub();
    for (TextureMap map : {TextureMap::Normal, TextureMap::Height, TextureMap::MetallicGloss})
        stub.arrays[{302, map}] = std::make_shared<TextureArray>(64, 64, 56, TextureFormat::ARGB32, false);
    // The array material from the loop is still cached without these maps, so it has to go before
    // the replacements can be picked up.
    reader.ClearCache();
    const auto array = reader.GetTerrainTextureArrayMaterial(302);
    EXPECT_TRUE(array->HasKeyword("_NORMALMAP"));
    EXPECT_TRUE(array->HasKeyword("_PARALLAXMAP"));
    EXPECT_TRUE(array->HasKeyword("_METALLICGLOSSMAP"));
    EXPECT_FLOAT_EQ(array->Get<float>("_Smoothness"), 0.35f);

    // An archive without 56 records makes no terrain material.
    WriteArchiveBytes(303, TextureArchives::Terrain(55));
    fixtures::LogCapture log;
    // Both kinds must refuse with null: 55 records are one short of the 56 layers a terrain needs.
    EXPECT_FALSE(reader.GetTerrainTilesetMaterial(303));
    EXPECT_FALSE(reader.GetTerrainTextureArrayMaterial(303));
}

TEST_F(MaterialReaderTest, ReplacementMaterialsAndLooseFiles)
{
    MaterialReader& reader = Reader();
    auto& stub = Stub();
    auto mod = MaterialReader::CreateDefaultMaterial();
    auto modAlbedo = stub.Texture(32, 32, Color32(1, 2, 3, 255));
    // The mod material must carry a main texture, since the entry takes its albedo and the
    // reader's filter is applied to it.
    mod->Set("_MainTex", std::shared_ptr<Texture>(modAlbedo));
    stub.materials[{100, 0, 0}] = mod;
    reader.MainFilterMode = FilterMode::Bilinear;

    CachedMaterial entry;
    ASSERT_TRUE(reader.GetCachedMaterial(100, 0, 0, entry));
    EXPECT_EQ(entry.material, mod);
    EXPECT_EQ(entry.albedoMap, modAlbedo);
    // A replacement has no border, so the sprite uses all of it.
    EXPECT_EQ(entry.singleRect, Rect(0, 0, 1, 1));
    EXPECT_EQ(modAlbedo->filterMode(), FilterMode::Bilinear);
    // The replacement is 32 x 32, yet the entry keeps 64 x 64 from the archive, so an object keeps
    // its size whatever the resolution of its new texture.
    EXPECT_EQ(entry.recordSizes, std::vector<Vector2>{Vector2(64, 64)}) << "the classic record's size";
    EXPECT_TRUE(stub.CallsOf("CustomizeMaterial").empty());

    // A loose albedo file wins over a mod material; the built one is customised.
    stub.looseFiles.insert({100, 1, 0, TextureMap::Albedo});
    // The mod offers a material for this record as well, so the loose file has something to win
    // against.
    stub.materials[{100, 1, 0}] = mod;
    const auto built = reader.GetMaterial(100, 1, 0, -1);
    EXPECT_NE(built, mod);
    // The single call is the one for record 0. With a loose albedo file present, record 1 is built
    // without asking for a mod material.
    EXPECT_TRUE(stub.CallsOf("TryImportMaterial").size() == 1u);
    EXPECT_EQ(stub.CallsOf("CustomizeMaterial").size(), 1u);
}

TEST_F(MaterialReaderTest, CacheAccessors)
{
    MaterialReader& reader = Reader();
    CachedMaterial entry;
    // These three do not create anything: setting replaces an existing entry, and the atlas and
    // custom billboard lookups report a miss. GetCachedMaterial below does build on a miss.
    EXPECT_FALSE(reader.SetCachedMaterial(100, 0, 0, entry));
    EXPECT_FALSE(reader.GetCachedMaterialAtlas(100, entry));
    EXPECT_FALSE(reader.GetCachedMaterialCustomBillboard(100, 0, 0, entry));

    ASSERT_TRUE(reader.GetCachedMaterial(100, 0, 0, entry));
    // The entry is a copy, so the change reaches the cache only through SetCachedMaterial.
    entry.framesPerSecond = 9;
    EXPECT_TRUE(reader.SetCachedMaterial(100, 0, 0, entry));
    std::shared_ptr<Material> material;
    EXPECT_EQ(reader.GetMaterialFromCache(100, 0, material).framesPerSecond, 9);
    EXPECT_EQ(material, entry.material);

    // The entry still carries the key and group of the plain material. Storing it rewrites both,
    // here to group 1536, and leaves the plain entry alone.
    reader.SetCachedMaterialCustomBillboard(100, 0, 0, entry);
    CachedMaterial custom;
    ASSERT_TRUE(reader.GetCachedMaterialCustomBillboard(100, 0, 0, custom));
    EXPECT_EQ(custom.keyGroup, 1536);
    EXPECT_EQ(custom.key, MaterialReader::MakeTextureKey(100, 0, 0) + 0x6000000);
    // Unlike SetCachedMaterial this one adds, so a key that is already taken is an error and not
    // an overwrite.
    EXPECT_THROW(reader.SetCachedMaterialCustomBillboard(100, 0, 0, entry), std::invalid_argument);

    std::vector<Rect> rects;
    std::vector<RecordIndex> indices;
    reader.GetMaterialAtlas(100, -1, 0, 128, rects, indices);
    ASSERT_TRUE(reader.GetCachedMaterialAtlas(100, entry));
    EXPECT_EQ(entry.keyGroup, 512);
    // The counts and sizes are listed by record: one frame of 64 x 64, then two of 16 x 16.
    EXPECT_EQ(entry.atlasFrameCounts, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(entry.recordSizes, (std::vector<Vector2>{Vector2(64, 64), Vector2(16, 16)}));
}

TEST_F(MaterialReaderTest, SettingsAndShaders)
{
    // The settings must be changed before the reader is first fetched, because it takes its
    // options from them at the start.
    KorvanmereCore::Settings().SetMainFilterMode(2);
    KorvanmereCore::Settings().SetCompressModdedTextures(false);
    MaterialReader& reader = Reader();
    EXPECT_EQ(reader.MainFilterMode, FilterMode::Trilinear);
    EXPECT_FALSE(reader.CompressModdedTextures);
    EXPECT_EQ(&reader, &Root()->MaterialReader());
    // The hook through which the root's pruning reaches this cache must be filled once the reader
    // exists.
    EXPECT_TRUE(ContentServices::PruneMaterialCache);

    // Forgets shaders already looked up, so that the missing name is met for the first time while
    // the log is listening.
    ShaderLibrary::Reset();
    fixtures::LogCapture log;
    const auto first = MaterialReader::CreateMaterial("Korvanmere/Nowhere");
    MaterialReader::CreateMaterial("Korvanmere/Nowhere");
    EXPECT_FALSE(first->shader());
    int errors = 0;
    for (const auto& entry : log.Entries())
        errors += entry.message.find("'Korvanmere/Nowhere' is missing") != std::string::npos;
    EXPECT_EQ(errors, 1);
    // A material without its shader still carries its texture.
    const auto material = reader.GetMaterial(100, 0, 0, -1);
    EXPECT_TRUE(MainTexture(*material));
}

TEST_F(MaterialReaderTest, BlendModesAndFlatTypes)
{
    struct Case
    {
        // One row holds the full render state a mode must produce. The modes share one shader and
        // differ just in tag, factors, keywords and queue, so a value left out would draw wrongly
        // without any error.
        Blend mode;
        const char* renderType;
        int32_t src, dst, zWrite;
        bool test, blend, premultiply;
        int32_t queue;
    };
    // The two see-through modes stop writing depth and move to queue 3000, behind opaque at 2000
    // and cutout at 2450. They differ from each other in the source factor and the keyword. Opaque
    // has no render type tag and none of the three keywords.
    const Case cases[] = {
        {Blend::Opaque, "", 1, 0, 1, false, false, false, 2000},
        {Blend::Cutout, "TransparentCutout", 1, 0, 1, true, false, false, 2450},
        {Blend::Fade, "Transparent", 5, 10, 0, false, true, false, 3000},
        {Blend::Transparent, "Transparent", 1, 10, 0, false, false, true, 3000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        const auto material = MaterialReader::CreateStandardMaterial(
            c.mode, MaterialReader::CustomSmoothnessMapChannel::SpecularMetallicAlpha, 0.25f, 0.75f);
        EXPECT_EQ(material->shader()->name(), "Standard");
        EXPECT_EQ(material->GetTag("RenderType"), c.renderType);
        EXPECT_EQ(material->Get<int32_t>("_SrcBlend"), c.src);
        EXPECT_EQ(material->Get<int32_t>("_DstBlend"), c.dst);
        EXPECT_EQ(material->Get<int32_t>("_ZWrite"), c.zWrite);
        EXPECT_EQ(material->HasKeyword("_ALPHATEST_ON"), c.test);
        EXPECT_EQ(material->HasKeyword("_ALPHABLEND_ON"), c.blend);
        EXPECT_EQ(material->HasKeyword("_ALPHAPREMULTIPLY_ON"), c.premultiply);
        EXPECT_EQ(material->renderQueue(), c.queue);
        EXPECT_FLOAT_EQ(material->Get<float>("_Mode"), static_cast<float>(c.mode));
        EXPECT_FLOAT_EQ(material->Get<float>("_Metallic"), 0.25f);
        EXPECT_FLOAT_EQ(material->Get<float>("_Glossiness"), 0.75f);
    }

    // Pairs chosen at the borders: 500 and 511 are both nature, while 512 already falls back to
    // decoration.
    const std::pair<int32_t, FlatTypes> flats[] = {{199, FlatTypes::Editor}, {201, FlatTypes::Animal},
                                                   {210, FlatTypes::Light},  {500, FlatTypes::Nature},
                                                   {511, FlatTypes::Nature}, {512, FlatTypes::Decoration},
                                                   {182, FlatTypes::Decoration}};
    for (const auto& [archive, type] : flats)
        EXPECT_EQ(MaterialReader::GetFlatType(archive), type) << archive;
    // Within the editor archive the record picks the marker; a record without a meaning of its
    // own, such as 11, becomes Other.
    EXPECT_EQ(MaterialReader::GetEditorFlatType(8), EditorFlatTypes::Enter);
    EXPECT_EQ(MaterialReader::GetEditorFlatType(10), EditorFlatTypes::Start);
    EXPECT_EQ(MaterialReader::GetEditorFlatType(11), EditorFlatTypes::Other);
    EXPECT_EQ(MaterialReader::FormatImageName("FACES.CIF", 3), "FACES.CIF [Index=3]");
}

} // namespace
} // namespace km

namespace km {
namespace {

// The scene's own shaders declare every property and keyword the reader sets.
TEST_F(MaterialReaderTest, MaterialsMatchTheSceneShaders)
{
    ShaderLibrary::Reset();
    // Points the library at the shaders in the source tree. This follows the reset and precedes
    // the first material, so that each shader is loaded from there.
    ShaderLibrary::SetFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Shaders");
    MaterialReader& reader = Reader();
    // Turned on before the cases are built, so that the normal map and its keyword take part in
    // the comparison.
    reader.GenerateNormals = true;
    fixtures::LogCapture log;

    struct Case
    {
        std::shared_ptr<Material> material;
        const char* shader;
        std::vector<const char*> properties;
    };
    std::vector<Rect> rects;
    std::vector<RecordIndex> indices;
    // The materials are built as this array is filled, which is why the log capture has to start
    // above it.
    const Case cases[] = {
        {reader.GetMaterial(210, 3, 0, -1), "Korvanmere/Default", {"_MainTex", "_BumpMap", "_EmissionMap", "_EmissionColor"}},
        {reader.GetMaterialAtlas(210, -1, 2, 256, rects, indices, 0, false, 0, false, true), "Korvanmere/Billboard",
         {"_MainTex", "_BumpMap", "_EmissionMap", "_EmissionColor"}},
        {reader.GetTerrainTilesetMaterial(302), "Korvanmere/Tilemap", {"_TileAtlasTex"}},
        {reader.GetTerrainTextureArrayMaterial(302), "Korvanmere/TilemapTextureArray",
         {"_TileTexArr", "_TileNormalMapTexArr", "_TileParallaxMapTexArr", "_TileMetallicGlossMapTexArr",
          "_Smoothness"}},
        {MaterialReader::CreateStandardMaterial(Blend::Fade), "Standard",
         {"_Mode", "_SrcBlend", "_DstBlend", "_ZWrite", "_Metallic", "_Glossiness", "_SmoothnessTextureChannel",
          "_MainTex", "_BumpMap", "_EmissionMap", "_EmissionColor", "_MetallicGlossMap", "_ParallaxMap"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shader);
        ASSERT_TRUE(c.material);
        // Asserted rather than expected, because the lines below go through the shader pointer.
        ASSERT_TRUE(c.material->shader());
        EXPECT_EQ(c.material->shader()->name(), c.shader);
        for (const char* property : c.properties)
            EXPECT_TRUE(c.material->Has(property)) << property;
        // Checks the keywords actually set on the material; a negative index means that the shader
        // does not declare the keyword.
        for (const std::string& keyword : c.material->keywords())
            EXPECT_GE(c.material->shader()->KeywordIndex(keyword), 0) << keyword;
    }
    EXPECT_FALSE(log.Contains(LogType::Error, "is missing"));
}

} // namespace
} // namespace km

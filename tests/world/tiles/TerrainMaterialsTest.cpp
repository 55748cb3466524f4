/*
 * Checks how a terrain tile gets its ground material: climate and month choose a ground archive,
 * device and setting choose a provider, and the provider's PromoteMaterial fills a material from
 * that archive's tile set or texture array. The fixture tests write their world first, set the
 * month on the root's clock, then compare the promoted material with what the material reader
 * returns for the expected archive. The remaining tests cover the checks on the bundled material
 * data, a tile that cannot be promoted yet, and the atlas names, paths and built-in images. Clock,
 * settings, device caps and resources are shared state, so each test sets what it depends on or
 * starts from the fixture's defaults.
 */
#include "TerrainTileFixture.h"

#include "engine/Resources.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Texture2D.h"
#include "engine/terrain/TerrainHeights.h"
#include "scene/readers/MaterialReader.h"
#include "world/tiles/TerrainAtlasBuilder.h"
#include "world/tiles/TerrainMaterialData.h"
#include "world/tiles/TilemapTerrainMaterialProvider.h"
#include "world/tiles/TilemapTextureArrayTerrainMaterialProvider.h"
#include "time/WorldTime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace km {
namespace {

class TerrainMaterialsTest : public fixtures::TerrainTileFixture
{
protected:
    // Runs after the member initialisers below, so the tile object already exists when the folder
    // is written; what matters is that the files are there before a test reads through Root().
    TerrainMaterialsTest() { WriteWorld(fixtures::TerrainFolderWriter()); }

    // Writes through to the root's own clock, so providers see the new month at their next call.
    // Months count from 0.
    void SetMonth(int32_t month) { Root()->WorldTime().Now().Month = month; }

    // The parts of a tile's material, for a provider's PromoteMaterial.
    TerrainMaterialData Data(const std::shared_ptr<Material>& material, int32_t worldClimate)
    {
        // The heights are new and empty on each call, while the tile map is the shared member, so
        // a test can recognise it in the material by its pointer.
        return TerrainMaterialData(material, std::make_shared<TerrainHeights>(), tileMap, worldClimate);
    }

    std::shared_ptr<Texture2D> tileMap = std::make_shared<Texture2D>(128, 128);
    KorvanmereTerrain* tile = MakeTile(100, 100);
};

TEST_F(TerrainMaterialsTest, GroundArchiveFollowsClimateAndSeason)
{
    struct Case
    {
        // Inputs are the climate and the month; expected are the ground archive and whether it
        // counts as winter.
        int32_t climate;
        int32_t month;
        int32_t archive;
        bool winter;
    };
    // Month 0 and 11 are winter, 5 summer; 224 is desert, 226 mountain,
    // 230 temperate on mountain ground, 231 temperate woodland.
    const Case cases[] = {
        {231, 5, 302, false}, {231, 0, 303, true}, {224, 0, 2, false},  {224, 5, 2, false},
        {226, 11, 103, true}, {230, 0, 103, true}, {230, 5, 102, false},
    };
    // One provider serves all rows, so an archive remembered from an earlier month or climate
    // would show up as a mismatch. Climate 231 moves from 302 in month 5 to 303 in month 0, one
    // archive up for winter, while desert 224 stays at 2 and reports no winter even in month 0.
    TilemapTerrainMaterialProvider provider;
    for (const Case& c : cases)
    {
        SetMonth(c.month);
        const TerrainMaterialProvider::ClimateInfo info = provider.GetClimateInfo(c.climate);
        EXPECT_EQ(info.groundArchive, c.archive) << c.climate << " in month " << c.month;
        EXPECT_EQ(info.isWinter, c.winter) << c.climate << " in month " << c.month;
        EXPECT_EQ(info.settings.WorldClimate, c.climate);
        // The short form must agree with the full climate info for the same month.
        EXPECT_EQ(provider.GetGroundArchive(c.climate), c.archive);
    }
}

TEST_F(TerrainMaterialsTest, DefaultProviderFollowsTheDeviceAndTheSetting)
{
    struct Case
    {
        bool deviceArrays;
        bool setting;
        bool arrays;
    };
    // Arrays need both the device's support and the setting: with either one false the atlas
    // provider is expected.
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}})
    {
        DeviceCaps caps;
        caps.supports2DArrayTextures = c.deviceArrays;
        Graphics::recorder().SetCaps(caps);
        KorvanmereCore::Settings().SetEnableTextureArrays(c.setting);
        const auto provider = TerrainMaterialProvider::Default();
        EXPECT_EQ(dynamic_cast<TilemapTextureArrayTerrainMaterialProvider*>(provider.get()) != nullptr, c.arrays)
            << c.deviceArrays << c.setting;
        // Both casts are checked, so the test also fails if one provider class comes to derive
        // from the other.
        EXPECT_EQ(dynamic_cast<TilemapTerrainMaterialProvider*>(provider.get()) != nullptr, !c.arrays);
        const std::shared_ptr<Material> material = provider->CreateMaterial();
        // An assertion rather than an expectation, because the next line dereferences the shader.
        ASSERT_NE(material->shader(), nullptr);
        EXPECT_EQ(material->shader()->name(), c.arrays ? "Korvanmere/TilemapTextureArray" : "Korvanmere/Tilemap");
    }
    // The caps belong to the shared recorder, not to this test, so the defaults are put back for
    // whatever runs next.
    Graphics::recorder().SetCaps(DeviceCaps());
}

TEST_F(TerrainMaterialsTest, AtlasVariantTakesTheTileSetOfTheSeason)
{
    TilemapTerrainMaterialProvider provider;
    const std::shared_ptr<Material> material = provider.CreateMaterial();
    SetMonth(0);
    provider.PromoteMaterial(*tile, Data(material, 231));
    // Climate 231 in month 0 resolves to archive 303, so the promoted material must hold the very
    // texture of that tile set, compared by pointer.
    const auto winter = Reader().GetTerrainTilesetMaterial(303);
    ASSERT_NE(winter, nullptr);
    EXPECT_EQ(material->Get<Texture*>("_TileAtlasTex"), winter->Get<Texture*>("_TileAtlasTex"));
    EXPECT_EQ(material->Get<Texture*>("_TilemapTex"), tileMap.get());
    // The dimension matches the 128 x 128 tile map handed over in Data.
    EXPECT_EQ(material->Get<int32_t>("_TilemapDim"), 128);

    // The same material, promoted again in summer, swaps its tile set.
    SetMonth(5);
    provider.PromoteMaterial(*tile, Data(material, 231));
    EXPECT_EQ(material->Get<Texture*>("_TileAtlasTex"), Reader().GetTerrainTilesetMaterial(302)->Get<Texture*>("_TileAtlasTex"));
}

TEST_F(TerrainMaterialsTest, ArrayVariantCopiesArraysAndKeywordsAndSparesTheTileSets)
{
    // Town ground planes draw with the reader's tile-set material.
    const std::shared_ptr<Material> groundPlane = Reader().GetTerrainTilesetMaterial(302);
    // Loaded before the array material of the same archive, so the checks at the end can tell
    // whether that second request or the promotion disturbed it.
    ASSERT_NE(groundPlane, nullptr);
    Texture* groundPlaneAtlas = groundPlane->Get<Texture*>("_TileAtlasTex");

    const std::shared_ptr<Material> source = Reader().GetTerrainTextureArrayMaterial(302);
    ASSERT_NE(source, nullptr);
    // The two keywords are set to opposite values, so the copy has to switch one on and the other
    // off on the target.
    source->SetKeyword("_PARALLAXMAP", true);
    source->SetKeyword("_NORMALMAP", false);
    TilemapTextureArrayTerrainMaterialProvider provider;
    const std::shared_ptr<Material> material = provider.CreateMaterial();
    material->SetKeyword("_NORMALMAP", true); // left from another climate
    // No month is set here; the comparison with archive 302 relies on the root's clock starting
    // outside winter.
    provider.PromoteMaterial(*tile, Data(material, 231));

    EXPECT_EQ(material->Get<Texture*>("_TileTexArr"), source->Get<Texture*>("_TileTexArr"));
    // Two missing textures would also compare equal, so this rules out a match of null with null.
    EXPECT_NE(material->Get<Texture*>("_TileTexArr"), nullptr);
    EXPECT_EQ(material->Get<Texture*>("_TilemapTex"), tileMap.get());
    EXPECT_TRUE(material->HasKeyword("_PARALLAXMAP"));
    EXPECT_FALSE(material->HasKeyword("_NORMALMAP"));
    // This test sets the keyword on neither material, so promotion must not switch it on by
    // itself.
    EXPECT_FALSE(material->HasKeyword("_METALLICGLOSSMAP"));

    // The same pointer must come back from the reader, with its atlas shader and atlas texture
    // unchanged.
    EXPECT_EQ(Reader().GetTerrainTilesetMaterial(302), groundPlane);
    EXPECT_EQ(groundPlane->shader()->name(), "Korvanmere/Tilemap");
    EXPECT_EQ(groundPlane->Get<Texture*>("_TileAtlasTex"), groundPlaneAtlas);
}

TEST_F(TerrainMaterialsTest, MaterialDataMissingAPartNamesIt)
{
    const auto material = std::make_shared<Material>(nullptr);
    const auto data = std::make_shared<TerrainHeights>();
    struct Case
    {
        std::shared_ptr<Material> material;
        std::shared_ptr<TerrainHeights> data;
        std::shared_ptr<Texture2D> texture;
        const char* named;
    };
    // The parts are checked in the order material, terrain data, tile map, and the first one
    // missing is named: with all three null the message speaks of the material.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "material"},
        {material, nullptr, nullptr, "terrainData"},
        {material, data, nullptr, "tileMapTexture"},
        {nullptr, data, tileMap, "material"},
    };
    for (const Case& c : cases)
    {
        try
        {
            TerrainMaterialData(c.material, c.data, c.texture, 231);
            // Reached only when the constructor did not throw.
            ADD_FAILURE() << "accepted without " << c.named;
        }
        catch (const std::invalid_argument& e)
        {
            // The name is searched for with its quotes, so the bare word elsewhere in the message
            // does not count.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + c.named + "'"), std::string::npos) << e.what();
        }
    }
    const TerrainMaterialData whole(material, data, tileMap, 224);
    EXPECT_EQ(whole.Material(), material);
    EXPECT_EQ(whole.TerrainData(), data);
    EXPECT_EQ(whole.TileMapTexture(), tileMap);
    EXPECT_EQ(whole.WorldClimate(), 224);
}

TEST_F(TerrainMaterialsTest, PromotingATileNeverInstantiatedIsRefused)
{
    Root();
    tile->MapPixelX = 10;
    tile->MapPixelY = 10;
    // The returned work must be complete before CompleteMapPixelDataUpdate uses its results. Only
    // the data update runs here, which is not enough for PromoteTerrainData.
    tile->BeginMapPixelDataUpdate(nullptr).Complete();
    tile->CompleteMapPixelDataUpdate(nullptr);
    EXPECT_THROW(tile->PromoteTerrainData(), std::invalid_argument);
}

TEST(TerrainAtlasBuilderTest, AtlasNamesAndPaths)
{
    // Each climate has a base archive, with winter at base + 1 and rain at base + 2: 402, 403 and
    // 404 for swamp.
    const std::pair<int32_t, const char*> names[] = {
        {2, "DesertTerrainAtlas"},          {3, "DesertTerrainAtlasWinter"},
        {4, "DesertTerrainAtlasRain"},      {102, "MountainTerrainAtlas"},
        {103, "MountainTerrainAtlasWinter"}, {104, "MountainTerrainAtlasRain"},
        {302, "TemperateTerrainAtlas"},     {303, "TemperateTerrainAtlasWinter"},
        {304, "TemperateTerrainAtlasRain"}, {402, "SwampTerrainAtlas"},
        {403, "SwampTerrainAtlasWinter"},   {404, "SwampTerrainAtlasRain"},
    };
    for (const auto& [archive, name] : names)
        EXPECT_EQ(TerrainAtlasBuilder::GetTerrainAtlasFilename(archive), name) << archive;
    // Numbers outside the table give an empty name rather than an error, including 202 and 802,
    // which end in 2 like the base archives.
    for (int32_t other : {5, 0, 1, 202, 302 + 100 * 5, -2})
        EXPECT_EQ(TerrainAtlasBuilder::GetTerrainAtlasFilename(other), "") << other;
    EXPECT_EQ(TerrainAtlasBuilder::swampTerrainAtlasRainFilename(), "SwampTerrainAtlasRain");

    // Backslashes become slashes, a separator is added only where the folder does not end in one,
    // and an empty folder adds none.
    EXPECT_EQ(TerrainAtlasBuilder::GetAssetPath("Terrain\\Atlases", "DesertTerrainAtlas"),
              "Terrain/Atlases/DesertTerrainAtlas");
    EXPECT_EQ(TerrainAtlasBuilder::GetAssetPath("Terrain/", "A"), "Terrain/A");
    EXPECT_EQ(TerrainAtlasBuilder::GetAssetPath("", "A\\B"), "A/B");
}

TEST(TerrainAtlasBuilderTest, AtlasTexturesLoadFromTheBuiltInResources)
{
    Resources::Reset();
    // All eight pixels are alike, so the colour check below does not depend on the row order of
    // the decoded image.
    const std::vector<Color32> pixels(4 * 2, Color32{10, 20, 30, 255});
    Resources::Register("Atlases/TemperateTerrainAtlasWinter.png", Image::EncodePng(4, 2, pixels));
    const auto texture = TerrainAtlasBuilder::LoadTerrainAtlasTextureResource(303, "Atlases");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->GetPixel32(1, 1), pixels[0]);
    EXPECT_EQ(TerrainAtlasBuilder::LoadTerrainAtlasTextureResource(302, "Atlases"), nullptr) << "not there";
    EXPECT_EQ(TerrainAtlasBuilder::LoadTerrainAtlasTextureResource(5, "Atlases"), nullptr) << "no atlas name";
    Resources::Register("Atlases/DesertTerrainAtlas", std::vector<uint8_t>{1, 2, 3});
    EXPECT_EQ(TerrainAtlasBuilder::LoadTerrainAtlasTextureResource(2, "Atlases"), nullptr) << "no image";
    Resources::Reset();
}

} // namespace
} // namespace km

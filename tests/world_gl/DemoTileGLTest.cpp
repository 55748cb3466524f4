#include "engine_gl/GLSceneTestBase.h"

#include "classic_data/images/TextureFile.h"
#include "core/app/AppPaths.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/ContentServices.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneLighting.h"
#include "engine/terrain/Terrain.h"
#include "fixtures/LogCapture.h"
#include "fixtures/SharedDemoData.h"
#include "fixtures/TempDir.h"
#include "fixtures/world/TerrainTileUpdate.h"
#include "scene/ContentReader.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/readers/MaterialReader.h"
#include "world/tiles/KorvanmereTerrain.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;

constexpr Color32 Magenta{255, 0, 255, 255};

// A picture of the ground, rows from the bottom, and measures of its
// brightness over the nearer rows (the lower two fifths).
struct GroundView
{
    std::vector<Color32> pixels;
    int32_t width = 0;
    int32_t height = 0;

    double Brightness(int32_t x, int32_t y) const
    {
        const Color32& p = pixels.at(static_cast<size_t>(y * width + x));
        return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
    }
    int32_t NearRows() const { return height * 2 / 5; }
    // The mean step of brightness from column x - 1 to column x.
    double ColumnStep(int32_t x) const
    {
        double sum = 0.0;
        for (int32_t y = 0; y < NearRows(); ++y)
            sum += std::abs(Brightness(x, y) - Brightness(x - 1, y));
        return sum / NearRows();
    }
    // The local contrast of columns [first, end): the mean step of
    // brightness to the neighbour on the right and to the one above.
    double Contrast(int32_t first, int32_t end) const
    {
        double sum = 0.0;
        int32_t count = 0;
        for (int32_t y = 0; y + 1 < NearRows(); ++y)
            for (int32_t x = first; x + 1 < end; ++x)
            {
                sum += std::abs(Brightness(x + 1, y) - Brightness(x, y)) + std::abs(Brightness(x, y + 1) - Brightness(x, y));
                count += 2;
            }
        return sum / count;
    }
};

// The mean difference of brightness of two pictures of one view in columns [first, end) of the nearer rows.
double MeanDifference(const GroundView& a, const GroundView& b, int32_t first, int32_t end)
{
    double sum = 0.0;
    for (int32_t y = 0; y < a.NearRows(); ++y)
        for (int32_t x = first; x < end; ++x)
            sum += std::abs(a.Brightness(x, y) - b.Brightness(x, y));
    return sum / (a.NearRows() * (end - first));
}

// The demo data folder of the build, a content root over it and the GL
// device of the suite.
class DemoTileGLTest : public GLSceneTest
{
protected:
    void SetUp() override
    {
        GLSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ResetContent();
        ASSERT_FALSE(Demo().empty()) << "the demo tool failed";
        Paths::SetPersistentDataPath(temp_.Path() / "platform");
        AppPaths::SetBaseFolder(temp_.Path() / "base");
        AppPaths::SetDataPath(temp_.Path() / "data");
        ContentReader::Register();
        KorvanmereCore::Settings().SetMyKorvanmerePath(Demo().string());
    }

    // A content root over the demo data, in a scene of its own.
    KorvanmereCore* MakeRoot()
    {
        ClearScene();
        MaterialReader::ResetStatics();
        fixtures::LogCapture quiet;
        KorvanmereCore* root = SceneObject::Create(KorvanmereCore::objectName)->AddComponent<KorvanmereCore>();
        EXPECT_TRUE(root->IsPathValidated());
        return root;
    }

    // Two neighbouring tiles of the demo's plain (map pixels 499 and 500 of
    // row 250), drawn with the texture arrays or the atlas and the filter,
    // from a player's eyes standing on their shared edge and looking north
    // along it: the edge runs up the middle of the picture.
    GroundView DrawTileEdge(bool arrays, FilterMode filter)
    {
        KorvanmereCore::Settings().SetEnableTextureArrays(arrays);
        KorvanmereCore::Settings().SetMainFilterMode(static_cast<int32_t>(filter));
        KorvanmereCore* root = MakeRoot();
        std::vector<KorvanmereTerrain*> tiles;
        for (int32_t column = 0; column < 2; ++column)
        {
            SceneObject* object = SceneObjectHelper::CreateKorvanmereTerrainSceneObject(nullptr);
            object->transform().SetPosition({static_cast<float>(column) * KorvanmereTerrain::tileSize, 0.0f, 0.0f});
            auto* tile = object->GetComponent<KorvanmereTerrain>();
            tile->MapPixelX = 499 + column;
            tile->MapPixelY = 250;
            tiles.push_back(tile);
        }
        tiles[0]->RightNeighbour = tiles[1]->GetComponent<Terrain>();
        tiles[1]->LeftNeighbour = tiles[0]->GetComponent<Terrain>();
        for (KorvanmereTerrain* tile : tiles)
            tile->UpdateNeighbours();
        fixtures::TerrainTileUpdate::BuildAll(tiles, root->TerrainTexturing().get());
        EXPECT_EQ(tiles[0]->TerrainMaterial()->shader()->name(),
                  arrays ? "Korvanmere/TilemapTextureArray" : "Korvanmere/Tilemap");

        const Vector3 feet(KorvanmereTerrain::tileSize, 0.0f, 200.0f);
        const float ground = tiles[1]->GetComponent<Terrain>()->HeightAt(feet);
        SceneLighting::SetAmbientLight(Color::white());
        GroundView view;
        view.width = 640;
        view.height = 400;
        Camera* camera = MakeCamera({feet.x, ground + 1.7f, feet.z}, {5.0f, 0.0f, 0.0f}, view.width, view.height);
        camera->SetFarClipPlane(2000.0f);
        RenderPipeline::Render(*camera);
        view.pixels = Picture(*camera);
        return view;
    }

    void TearDown() override
    {
        ResetContent();
        GLSceneTest::TearDown();
    }

    static void ResetContent()
    {
        KorvanmereTerrain::ResetStatics();
        KorvanmereCore::ResetStatics();
        ContentServices::Reset();
        MaterialReader::ResetStatics();
        KorvanmereCoreApplication::Reset();
        Preferences::Reset();
        AppPaths::Reset();
    }

    // The demo data folder built once for the build, only read here.
    static const fs::path& Demo()
    {
        static const fs::path folder = fixtures::SharedDemoData(KM_MAKE_DEMO_DATA);
        return folder;
    }
    static fs::path DataFolder() { return Demo() / "VESSA2"; }

private:
    fixtures::TempDir temp_{"km-demo-tile"};
};

TEST_F(DemoTileGLTest, DemoTileDrawsItsGroundWithEitherMaterial)
{
    for (const bool arrays : {true, false})
    {
        KorvanmereCore::Settings().SetEnableTextureArrays(arrays);
        KorvanmereCore* root = MakeRoot();
        auto* tile = SceneObjectHelper::CreateKorvanmereTerrainSceneObject(nullptr)->GetComponent<KorvanmereTerrain>();
        tile->MapPixelX = 180;
        tile->MapPixelY = 150;
        fixtures::TerrainTileUpdate::Build(*tile, root->TerrainTexturing().get());
        ASSERT_TRUE(tile->MapData.hasLocation) << "Harrowgate stands on the demo tile";
        ASSERT_NE(tile->TerrainMaterial()->shader(), nullptr);
        EXPECT_EQ(tile->TerrainMaterial()->shader()->name(),
                  arrays ? "Korvanmere/TilemapTextureArray" : "Korvanmere/Tilemap");

        // Straight down on the middle of the tile, 3 km up.
        SceneLighting::SetAmbientLight(Color::white());
        Camera* camera = MakeCamera({409.6f, 3000.0f, 409.6f}, {90.0f, 0.0f, 0.0f}, 32, 32);
        camera->SetBackgroundColor(Color(1.0f, 0.0f, 1.0f, 1.0f));
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(400.0f);
        camera->SetNearClipPlane(1.0f);
        camera->SetFarClipPlane(6000.0f);
        RenderPipeline::Render(*camera);

        std::set<std::tuple<uint8_t, uint8_t, uint8_t>> colours;
        int32_t clear = 0;
        for (const Color32& pixel : Picture(*camera))
        {
            clear += pixel == Magenta ? 1 : 0;
            colours.emplace(pixel.r, pixel.g, pixel.b);
        }
        EXPECT_EQ(clear, 0) << "arrays " << arrays << ": pixels of the clear colour";
        EXPECT_GE(colours.size(), 3u) << "arrays " << arrays << ": the ground shows its tiles";
    }
}

// The texture array clamps every tile at its edges, while the atlas wraps
// the seamless ones: the array's ground broke into a hard seam where two
// tiles meet, flat just left of it and sharp right of it.
TEST_F(DemoTileGLTest, TheGroundRunsOnUnbrokenAcrossTheEdgeBetweenTwoTiles)
{
    for (const FilterMode filter : {FilterMode::Point, FilterMode::Trilinear})
    {
        SCOPED_TRACE(fmt::format("filter {0}", static_cast<int32_t>(filter)));
        const GroundView atlas = DrawTileEdge(false, filter);
        const GroundView array = DrawTileEdge(true, filter);
        const int32_t middle = atlas.width / 2;
        EXPECT_LE(MeanDifference(atlas, array, middle - 16, middle + 16), 1.0)
            << "the two materials draw different ground at the edge";
        for (const auto& [name, view] : {std::pair{"atlas", &atlas}, std::pair{"array", &array}})
        {
            const double left = view->Contrast(middle - 60, middle - 4);
            const double right = view->Contrast(middle + 4, middle + 60);
            EXPECT_NEAR(left / right, 1.0, 0.3) << name << ": left " << left << ", right " << right;
            // Filtered, the step between the columns either side of the edge
            // is no larger than those beside it (point sampling shows every
            // texel's edge as a step, and this one runs straight up the view).
            if (filter == FilterMode::Point)
                continue;
            double beside = 0.0;
            for (int32_t x = middle - 40; x <= middle + 40; ++x)
                if (std::abs(x - middle) > 2)
                    beside = std::max(beside, view->ColumnStep(x));
            const double edge =
                std::max({view->ColumnStep(middle - 1), view->ColumnStep(middle), view->ColumnStep(middle + 1)});
            EXPECT_LE(edge, 2.0 * beside) << name;
        }
    }
}

TEST_F(DemoTileGLTest, DemoNatureArchivesHoldTheRecordsTheTerrainDraws)
{
    for (int32_t archive = 500; archive <= 511; ++archive)
    {
        TextureFile file((DataFolder() / TextureFile::IndexToFileName(archive)).string(), FileUsage::UseMemory, true);
        EXPECT_EQ(file.RecordCount(), 32) << archive;
    }
}

} // namespace
} // namespace km

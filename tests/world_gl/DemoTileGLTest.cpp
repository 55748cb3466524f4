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
#include "fixtures/LogCapture.h"
#include "fixtures/SharedDemoData.h"
#include "fixtures/TempDir.h"
#include "fixtures/world/TerrainTileUpdate.h"
#include "scene/ContentReader.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/readers/MaterialReader.h"
#include "world/tiles/KorvanmereTerrain.h"

#include <set>
#include <tuple>

namespace km {
namespace {

namespace fs = std::filesystem;

constexpr Color32 Magenta{255, 0, 255, 255};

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

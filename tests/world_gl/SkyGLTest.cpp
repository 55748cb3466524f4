#include "../world/environment/EnvironmentFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine_gl/OffscreenGL.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/images/SkyFileWriter.h"
#include "world/environment/sky/KorvanmereSky.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace km {
namespace {

constexpr int32_t W = 64, H = 40;

// The sky drawn by the GL device on the context ctest chose (this suite runs
// on OpenGL 3.3 core and on ES 3.0), over a day sky whose west half is red
// and east half blue, into an off-screen screen of 64 x 40.
class SkyGLTest : public fixtures::EnvironmentFixture
{
protected:
    void SetUp() override
    {
        gl.Open();
        if (IsSkipped() || HasFatalFailure())
            return;

        const auto folder = temp_.Path() / "classic" / "VESSA2";
        WriteValidFolder(folder);
        fixtures::SkyFileWriter sky;
        std::vector<uint8_t> palette(768, 0);
        palette[3 * 1 + 0] = 255; // 1: red
        palette[3 * 2 + 2] = 255; // 2: blue
        sky.palettes.assign(32, palette);
        for (int32_t record = 0; record < 2; ++record)
            for (int32_t frame = 0; frame < 32; ++frame)
                sky.pictures.emplace_back(fixtures::SkyFileWriter::FrameDataLength, record == 0 ? 2 : 1);
        fixtures::WriteFile(folder / "SKY09.DAT", sky.Build());
        Settings().SetMyKorvanmerePath(folder.parent_path().string());
        root->ChangeVessa2Path(folder.parent_path().string());
        root->Option_AutomateSky = false;

        Screen::SetSize(W, H);
        SceneObject* cameraObject = Tagged("MainCamera", "MainCamera");
        mainCamera = cameraObject->AddComponent<Camera>();
        mainCamera->SetClearFlags(CameraClearFlags::Depth);
        SceneObject* rig = SceneObject::Create("SkyRig");
        rig->AddComponent<Camera>();
        skyComponent = rig->AddComponent<KorvanmereSky>();
        skyComponent->SkyIndex = 9;
        skyComponent->SkyFrame = 10;
    }

    void TearDown() override { gl.Close(); }

    std::string Row(int32_t y)
    {
        std::string row;
        for (const Color32& c : Graphics::ReadBack({0, y, W, 1}))
            row += c.r > 200 && c.b < 50 ? 'R' : c.b > 200 && c.r < 50 ? 'B' : '.';
        return row;
    }

    OffscreenGL gl;
    Camera* mainCamera = nullptr;
    KorvanmereSky* skyComponent = nullptr;
};

TEST_F(SkyGLTest, TheHalvesArePaintedBehindTheMainCameraFacingNorth)
{
    Engine::RunFrame(0.02f);
    Engine::RunFrame(0.02f);
    // Facing north the west half (red) runs from the centre to the right,
    // the east half (blue) to its left, over the upper half of the screen;
    // below it the clear colour, the west half's first colour. The main
    // camera, clearing only depth, keeps them.
    const std::string halves = std::string(32, 'B') + std::string(32, 'R');
    for (int32_t y : {H - 1, H / 2 + 1})
        EXPECT_EQ(Row(y), halves) << "row " << y << " from the bottom";
    for (int32_t y : {0, H / 2 - 2})
        EXPECT_EQ(Row(y), std::string(W, 'R')) << "row " << y << " from the bottom";
}

} // namespace
} // namespace km

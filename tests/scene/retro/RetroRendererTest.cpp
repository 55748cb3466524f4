/*
 * Checks how the retro renderer sends the picture from the low-resolution target to the screen,
 * and how it falls back. ApplyRetro takes the mode and the post-processing value, and sets the
 * target, the material and the presentation camera at once; the tests read these directly. What is
 * drawn, cleared and copied shows only after Engine::RunFrame, through the recorded commands. In
 * those, target 0 is the screen and an empty material name is a plain copy.
 */
#include "RetroViewFixture.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/VolumeTexture.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "scene/retro/PalettizationLut.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::LogCapture;

class RetroRendererTest : public fixtures::RetroViewFixture
{
protected:
    RetroRendererTest() { BuildView(); }
};

TEST_F(RetroRendererTest, TheModeAndTheDockedLargeHUDChooseTheTarget)
{
    struct Case
    {
        int32_t mode;
        bool largeHUD;
        bool docked;
        // A pointer to a member, because the table names a target before the loop looks it up in
        // the renderer of the current test.
        std::shared_ptr<RenderTexture> RetroRenderer::*expected; // nullptr: the screen
    };
    const Case cases[] = {
        {1, false, true, &RetroRenderer::RetroTexture320x200},
        {1, true, true, &RetroRenderer::RetroTexture320x200_HUD},
        {2, true, true, &RetroRenderer::RetroTexture640x400_HUD},
        {2, true, false, &RetroRenderer::RetroTexture640x400}, // undocked
        {2, false, true, &RetroRenderer::RetroTexture640x400},
        {0, true, true, nullptr},
    };
    // The cases share one view, so each also has to replace what the case before it left. The HUD
    // settings come before ApplyRetro, which chooses the target from them.
    for (const Case& c : cases)
    {
        Settings().SetLargeHUD(c.largeHUD);
        Settings().SetLargeHUDDocked(c.docked);
        ApplyRetro(c.mode);
        const std::shared_ptr<RenderTexture> expected = c.expected ? retro->*c.expected : nullptr;
        const std::string label = std::to_string(c.mode) + (c.largeHUD && c.docked ? " docked" : " undocked");
        EXPECT_EQ(retro->RetroTexture(), expected) << label;
        EXPECT_EQ(mainCamera->targetTexture(), expected) << label;
        EXPECT_EQ(retro->retroMode(), c.mode) << label;
        EXPECT_EQ(presentationCamera->sceneObject().activeSelf(), c.mode != 0) << label;
    }
}

TEST_F(RetroRendererTest, AModeWhosePlainTargetIsMissingLeavesTheTargetAsItWas)
{
    // Mode 2 goes first so that there is a target to keep; the failed change must leave the camera
    // and the renderer agreeing on it.
    ApplyRetro(2);
    retro->RetroTexture320x200 = nullptr;
    ApplyRetro(1);
    EXPECT_EQ(mainCamera->targetTexture(), retro->RetroTexture640x400);
    EXPECT_EQ(retro->RetroTexture(), retro->RetroTexture640x400);
}

TEST_F(RetroRendererTest, EachPostProcessingValueMakesItsMaterial)
{
    struct Case
    {
        int32_t value;
        const char* shader;
        bool excludeSky;
    };
    const Case cases[] = {
        {0, RetroRenderer::DepthProcessShader, false},  {1, RetroRenderer::PosterizationShader, false},
        {2, RetroRenderer::PosterizationShader, true},  {3, RetroRenderer::PalettizationShader, false},
        {4, RetroRenderer::PalettizationShader, true},
    };
    for (const Case& c : cases)
    {
        ApplyRetro(1, c.value);
        const Material* material = retro->PostprocessMaterial();
        ASSERT_NE(material, nullptr) << c.value;
        EXPECT_EQ(material->shader()->name(), c.shader) << c.value;
        EXPECT_EQ(material->HasKeyword(RetroRenderer::ExcludeSkyKeyword), c.excludeSky) << c.value;
        // Values 3 and 4 look colours up, so their material must hold the same texture that the
        // renderer owns.
        if (c.value >= 3)
        {
            EXPECT_EQ(material->Get<Texture*>(PalettizationLut::LutProperty), retro->Lut().get()) << c.value;
        }
    }
    // Another value keeps the material there is.
    const Material* palettization = retro->PostprocessMaterial();
    // 5 is past the last known value: the material of value 4 stays and retro mode is still
    // entered.
    ApplyRetro(1, 5);
    EXPECT_EQ(retro->PostprocessMaterial(), palettization);
    EXPECT_EQ(retro->retroMode(), 1);
}

TEST_F(RetroRendererTest, TheLookupTextureIsBuiltOnceAtTheFirstShift)
{
    Settings().SetPalettizationLUTShift(2);
    ApplyRetro(1, 3);
    // Holding the first texture keeps it alive, so a rebuilt one could not get the same address
    // and pass the comparison below. Shift 2 gives 256 >> 2 = 64 texels a side; shift 3 would give
    // 32.
    const std::shared_ptr<VolumeTexture> lut = retro->Lut();
    ASSERT_NE(lut, nullptr);
    EXPECT_EQ(lut->width(), 64);
    EXPECT_EQ(lut->depth(), 64);
    Settings().SetPalettizationLUTShift(3);
    ApplyRetro(2, 4);
    EXPECT_EQ(retro->Lut(), lut) << "a later shift does not rebuild it";
}

TEST_F(RetroRendererTest, AMissingShaderLogsAndLeavesTheViewOnTheScreen)
{
    AddSky();
    ApplyRetro(1, 3);
    // The sky camera gets its target during a frame, so one must run before the failure can be
    // seen to take it away.
    Engine::RunFrame(0.02f);
    ASSERT_EQ(sky->targetTexture(), retro->RetroTexture320x200);

    fixtures::TempDir noShaders;
    // An empty folder makes the next shader lookup fail. Value 1 asks for another shader than the
    // value 3 used so far.
    ShaderLibrary::SetFolder(noShaders.Path());
    LogCapture log;
    ApplyRetro(1, 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "Couldn't find retro shader 1"));
    EXPECT_EQ(retro->retroMode(), 0);
    EXPECT_EQ(retro->PostprocessMaterial(), nullptr);
    EXPECT_FALSE(presentationCamera->sceneObject().activeSelf());
    EXPECT_EQ(mainCamera->targetTexture(), nullptr);
    EXPECT_EQ(sky->targetTexture(), nullptr);

    // The checks above cover the moment of failure; this frame shows that the per-frame work does
    // not bring the retro targets back.
    Engine::RunFrame(0.02f);
    EXPECT_EQ(TargetDrawnInto(*mainCamera), 0u) << "the main camera draws on the screen";
    EXPECT_EQ(TargetDrawnInto(*sky), 0u);
    EXPECT_EQ(sky->targetTexture(), nullptr) << "the sky is not drawn into the retro picture again";
    // A camera that did not draw gives an empty result, which differs from the 0 of one that drew
    // on the screen.
    EXPECT_FALSE(TargetDrawnInto(*presentationCamera));
    EXPECT_TRUE(Blits().empty());
}

TEST_F(RetroRendererTest, ThePictureIsCopiedThroughTheMaterialUntilToggledOff)
{
    ApplyRetro(1, 4);
    const uint64_t low = Id(retro->RetroTexture320x200), presentation = Id(retro->RetroPresentationTarget);
    // Collects the material names of the copies from the low target to the presentation target.
    // Comparing with a list of one also catches a second copy in the frame, or none.
    auto copies = [&] {
        std::vector<std::string> materials;
        for (const BlitCommand& blit : Blits())
            if (blit.source == low && blit.target == presentation)
                materials.push_back(blit.material);
        return materials;
    };
    Engine::RunFrame(0.02f);
    EXPECT_EQ(TargetDrawnInto(*mainCamera), low);
    EXPECT_EQ(copies(), std::vector<std::string>{RetroRenderer::PalettizationShader});
    EXPECT_TRUE(mainCamera->depthTexture()) << "leaving out the sky reads the camera's depth";

    retro->TogglePostprocessing();
    Engine::RunFrame(0.02f);
    EXPECT_EQ(copies(), std::vector<std::string>{""}) << "a plain copy";
    retro->TogglePostprocessing();
    Engine::RunFrame(0.02f);
    EXPECT_EQ(copies(), std::vector<std::string>{RetroRenderer::PalettizationShader});
}

TEST_F(RetroRendererTest, TheSkyDrawsIntoTheRetroPictureAndOutsideRetroModeOnTheScreen)
{
    auto clearsOfTheLowTarget = [&] { return ColorClearsOf(retro->RetroTexture640x400); };
    ApplyRetro(2);
    Engine::RunFrame(0.02f);
    EXPECT_EQ(clearsOfTheLowTarget(), 1) << "without a sky the renderer clears the picture itself";

    AddSky();
    Engine::RunFrame(0.02f);
    EXPECT_EQ(sky->targetTexture(), retro->RetroTexture640x400);
    // The frame before gave the sky its target; this one shows the sky drawing there from the
    // start.
    Engine::RunFrame(0.02f);
    EXPECT_EQ(TargetDrawnInto(*sky), Id(retro->RetroTexture640x400));
    // A clear by the renderer is needed only while no sky covers the picture, so the count falls
    // from 1 to 0.
    EXPECT_EQ(clearsOfTheLowTarget(), 0) << "the sky paints it";

    ApplyRetro(0);
    EXPECT_EQ(sky->targetTexture(), nullptr);
    Engine::RunFrame(0.02f);
    EXPECT_EQ(TargetDrawnInto(*sky), 0u);
    // Checked again after the frame, since the sky took its target in a frame earlier and could do
    // so again.
    EXPECT_EQ(sky->targetTexture(), nullptr);
}

TEST_F(RetroRendererTest, ThePresenterShowsItsSourceOnlyInRetroMode)
{
    ApplyRetro(1);
    Engine::RunFrame(0.02f);
    const uint64_t source = Id(retro->RetroPresentationTarget);
    auto shown = [&] {
        int32_t count = 0;
        for (const BlitCommand& blit : Blits())
            count += blit.source == source && blit.target != 0 && blit.material.empty() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(presenter->HasImageStep());

    // Retro mode off in the settings, the presenter still active: nothing shown.
    Settings().SetRetroRenderingMode(0);
    // ApplyRetro is not called, so the presentation camera is not switched off and the presenter
    // has to notice the setting itself.
    Engine::RunFrame(0.02f);
    EXPECT_FALSE(presenter->HasImageStep());
    EXPECT_EQ(shown(), 0);
    // The source goes before the mode returns to 1, so the missing source is the only reason left
    // for having no image step.
    presenter->RetroPresentationSource = nullptr;
    Settings().SetRetroRenderingMode(1);
    EXPECT_FALSE(presenter->HasImageStep());
}

} // namespace
} // namespace km

#include "core/game/GameFixture.h"

#include "core/game/SceneControl.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace km {
namespace {

// The start-up scene's switch: a scene 1 to go to, and the content root over
// a valid classic data folder unless a case takes it away.
class SceneControlTest : public fixtures::GameFixture
{
protected:
    // The scene the switch leaves the game in, after its first frame.
    int32_t SwitchWith(bool validFolder, bool showOptions, bool keyHeld)
    {
        const std::filesystem::path parent = Base() / "classic";
        if (validFolder)
            WriteValidFolder(parent / "VESSA2");
        KorvanmereCore::Settings().SetMyKorvanmerePath(parent.string());
        KorvanmereCore::Settings().SetShowOptionsAtStart(showOptions);
        SceneManager::RegisterScene(1, [] {});
        CreateRoot();
        sky = SceneObject::Create("Sky");
        sky->SetActive(false);
        SceneObject::Create("SceneControl")->AddComponent<SceneControl>()->defaultSky = sky;
        if (keyHeld)
            Input::ReportKey(KeyCode::Space, true);
        Engine::RunFrame(0.02f);
        Engine::RunFrame(0.02f);
        return SceneManager::activeSceneIndex();
    }

    fixtures::LogCapture log;
    SceneObject* sky = nullptr;
};

TEST_F(SceneControlTest, AValidFolderGoesStraightToTheGameScene)
{
    EXPECT_EQ(SwitchWith(true, false, false), SceneControl::GameSceneIndex);
    EXPECT_TRUE(game.posted.empty());
}

struct WizardCase
{
    bool valid, showOptions, keyHeld;
};

class SceneControlWizardTest : public SceneControlTest, public ::testing::WithParamInterface<WizardCase>
{
};

// A key held at launch, ShowOptionsAtStart, or no valid folder.
TEST_P(SceneControlWizardTest, OtherwiseTheSetupWizardIsAskedFor)
{
    const WizardCase c = GetParam();
    EXPECT_EQ(SwitchWith(c.valid, c.showOptions, c.keyHeld), SceneControl::StartupSceneIndex);
    EXPECT_EQ(game.posted, std::vector<std::string>{"kmuiSetupGameWizard"});
    EXPECT_TRUE(sky->activeSelf());
    Input::ReportKey(KeyCode::Space, false);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneControlWizardTest,
                         ::testing::Values(WizardCase{true, false, true}, WizardCase{true, true, false},
                                           WizardCase{false, false, false}));

TEST_F(SceneControlTest, EachSceneQueryLogsTheIndex)
{
    EXPECT_TRUE(SceneControl::StartupSceneLoaded());
    EXPECT_FALSE(SceneControl::GameSceneLoaded());
    EXPECT_EQ(log.Count("scene index = 0"), 2);
}

} // namespace
} // namespace km

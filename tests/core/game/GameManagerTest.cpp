/*
 * Checks the core of the game manager: its single instance, pausing and resuming, the test for a
 * game being played, the classic tick, the messages sent for input actions, and the display
 * settings it applies. Tests set the fake subsystems, run frames or call the manager directly, and
 * read back the fakes, the time scale and the render quality. The opening frame pauses the game,
 * so tests of running play start from PlayingManager, while those of single methods skip the
 * frames.
 */
#include "core/game/GameFixture.h"

#include "core/content/ContentServices.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessSettings.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderQuality.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/time/Time.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Strings = std::vector<std::string>;

// Adds nothing to the fixture and makes no manager up front, since some tests need a scene without
// one.
class GameManagerTest : public fixtures::GameFixture
{
};

TEST_F(GameManagerTest, FirstFramePausesTheGameAndWelcomesThePlayer)
{
    fixtures::LogCapture capture;
    SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
    // Adding the component does not pause by itself; the pause comes with the first frame.
    EXPECT_FALSE(GameManager::IsGamePaused());
    Engine::RunFrame(0.02f);
    EXPECT_TRUE(GameManager::IsGamePaused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(game.inputPaused);
    EXPECT_TRUE(capture.Contains(LogType::Log, "Welcome to Korvanmere Core 1.1.1"));
}

TEST_F(GameManagerTest, StaticQueriesNeverCreateAManagerButInstanceDoes)
{
    fixtures::LogCapture capture;
    EXPECT_FALSE(GameManager::IsGamePaused());
    EXPECT_FALSE(GameManager::ClassicUpdate());
    EXPECT_FALSE(GameManager::HasInstance());
    // Proves that the queries above answered false without making an object as a side effect.
    EXPECT_EQ(SceneRegistry::Get().ObjectCount(), 0u);

    GameManager* created = GameManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->name(), "GameManager");
    EXPECT_TRUE(capture.Contains("Could not locate GameManager in the scene"));
    // The second call must find the manager that the first one created, not make another.
    EXPECT_EQ(GameManager::Instance(), created);
}

TEST_F(GameManagerTest, ASecondManagerDestroysItsObjectAndTheFirstSurvivesASceneLoad)
{
    fixtures::LogCapture capture;
    SceneObject* first = SceneObject::Create("first");
    GameManager* manager = first->AddComponent<GameManager>();
    SceneObject* second = SceneObject::Create("second");
    // The newcomer gives way as soon as it is added: its whole object is destroyed with no frame
    // run in between.
    second->AddComponent<GameManager>();
    EXPECT_TRUE(capture.Contains("Multiple GameManager instances detected in scene!"));
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(GameManager::Instance(), manager);

    // The game scene brings its own manager, which gives way to the persistent one.
    SceneObject* sceneCopy = nullptr;
    // The callback runs inside LoadScene and hands the scene's own manager object out through the
    // captured pointer.
    SceneManager::RegisterScene(1, [&] {
        sceneCopy = SceneObject::Create("scene manager");
        sceneCopy->AddComponent<GameManager>();
    });
    SceneManager::LoadScene(1);
    EXPECT_FALSE(first->IsDestroyed());
    EXPECT_EQ(GameManager::Instance(), manager);
    // Stops the test here if the scene callback never ran, as the next line would use a null
    // pointer.
    ASSERT_NE(sceneCopy, nullptr);
    EXPECT_TRUE(sceneCopy->IsDestroyed());
}

TEST_F(GameManagerTest, PauseKeepsTheFirstSavedTimeScaleAndAlwaysHidesTheVersionText)
{
    GameManager* manager = SceneObject::Create("m")->AddComponent<GameManager>();
    Time::SetTimeScale(1.5f);
    manager->PauseGame(true);
    // The time scale is already 0 at this point. If the second pause saved it again, the resume
    // would restore 0 instead of 1.5.
    manager->PauseGame(true);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    manager->PauseGame(false);
    EXPECT_EQ(Time::timeScale(), 1.5f);
    EXPECT_FALSE(GameManager::IsGamePaused());
    EXPECT_FALSE(game.inputPaused);

    // Resuming while not paused touches only the version text.
    game.versionTextShown = true;
    // Differs from the 1.5 saved earlier, so a resume that wrongly restored the old value would
    // show.
    Time::SetTimeScale(2.0f);
    manager->PauseGame(false);
    EXPECT_FALSE(game.versionTextShown);
    EXPECT_EQ(Time::timeScale(), 2.0f);
    // Two pauses and two resumes make four calls, so the version text is hidden even when the
    // pause state does not change.
    EXPECT_EQ(game.versionTextCalls, 4);
}

TEST_F(GameManagerTest, ResumeShowsOnlyTheHUDThatThePauseHid)
{
    GameManager* manager = SceneObject::Create("m")->AddComponent<GameManager>();
    // The second argument asks the pause to hide the HUD as well, and the resume shows it again
    // because this pause hid it.
    manager->PauseGame(true, true);
    EXPECT_FALSE(game.hudEnabled);
    manager->PauseGame(false);
    EXPECT_TRUE(game.hudEnabled);

    game.hudEnabled = false; // hidden by someone else
    // This pause leaves the HUD alone, so the resume must not bring back what it did not hide.
    manager->PauseGame(true, false);
    manager->PauseGame(false);
    EXPECT_FALSE(game.hudEnabled);
}

TEST_F(GameManagerTest, ResumeTurnsAnOnCompositionModeToAuto)
{
    GameManager* manager = SceneObject::Create("m")->AddComponent<GameManager>();
    manager->PauseGame(true);
    GameManager::InputCompositionMode = GameManager::IMECompositionMode::On;
    manager->PauseGame(false);
    EXPECT_EQ(GameManager::InputCompositionMode, GameManager::IMECompositionMode::Auto);
    // Only On is changed by a resume: Off has to come through a full pause and resume as it was.
    GameManager::InputCompositionMode = GameManager::IMECompositionMode::Off;
    manager->PauseGame(true);
    manager->PauseGame(false);
    EXPECT_EQ(GameManager::InputCompositionMode, GameManager::IMECompositionMode::Off);
}

TEST_F(GameManagerTest, IsPlayingGameFollowsPauseLoadAndTheTopWindow)
{
    GameManager* manager = PlayingManager();
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        bool playing;
        bool onHUD;
    };
    // The first flag marks the HUD, the second a window that pauses the game.
    const TopWindowView hud{true, false};
    const TopWindowView pausing{false, true};
    const TopWindowView plain{false, false};
    // Playing and being on the HUD are separate answers: without a window, or under one that does
    // not pause, the game is played but the player is not on the HUD.
    const std::vector<Case> cases = {
        {"no window", [] {}, true, false},
        {"HUD on top", [&] { game.windows = {hud}; }, true, true},
        {"window that does not pause", [&] { game.windows = {hud, plain}; }, true, false},
        {"window that pauses", [&] { game.windows = {hud, pausing}; }, false, false},
        {"no save/load manager", [&] { game.hasSaveLoad = false; }, false, false},
        {"loading", [&] { game.loading = true; }, false, false},
        {"paused", [&] { manager->PauseGame(true); }, false, false},
    };
    for (const Case& c : cases)
    {
        // Brings back the running state before each row, so that no row depends on the one before
        // it.
        manager->PauseGame(false);
        game.windows.clear();
        game.hasSaveLoad = true;
        game.loading = false;
        c.arrange();
        EXPECT_EQ(manager->IsPlayingGame(), c.playing) << c.what;
        EXPECT_EQ(manager->IsPlayerOnHUD(), c.onHUD) << c.what;
    }

    GameServices::Reset();
    // The last row left the game paused. Resuming makes sure that the missing save/load manager,
    // not the pause, gives the answer below.
    manager->PauseGame(false);
    EXPECT_FALSE(manager->IsPlayingGame()) << "without a save/load manager the game is never played";
}

// Runs fixed steps of 0.02 s and records, per step, what a component made
// before the manager saw of the tick.
class TickReader : public Component
{
public:
    // The numbers of the steps, counted from 1, in which the tick was seen.
    std::vector<int32_t> ticks;
    int32_t steps = 0;

protected:
    void FixedUpdate() override
    {
        ++steps;
        if (GameManager::ClassicUpdate())
            ticks.push_back(steps);
    }
};

TEST_F(GameManagerTest, ClassicTickFiresEveryFourthStepOfPlayAndNeverUnderAPausingWindow)
{
    TickReader* reader = SceneObject::Create("reader")->AddComponent<TickReader>();
    PlayingManager();
    // PlayingManager has already run a frame, so its step must not enter the count.
    reader->ticks.clear();
    reader->steps = 0;
    Engine::RunFrames(12, 0.02f);
    EXPECT_EQ(reader->ticks, (std::vector<int32_t>{4, 8, 12}));

    // The HUD lies at the bottom and a pausing window on top. The time scale is untouched, so
    // fixed steps go on, but the tick must stay silent.
    game.windows = {{true, false}, {false, true}};
    reader->ticks.clear();
    Engine::RunFrames(8, 0.02f);
    EXPECT_TRUE(reader->ticks.empty());
    EXPECT_FALSE(GameManager::ClassicUpdate());

    // The timer kept its value under the window: the tick resumes on the fourth step.
    game.windows.clear();
    // Steps were also counted under the window: without this reset the tick would be seen at 12 +
    // 8 + 4 = 24.
    reader->steps = 0;
    Engine::RunFrames(4, 0.02f);
    EXPECT_EQ(reader->ticks, (std::vector<int32_t>{4}));
}

TEST_F(GameManagerTest, CompletedActionsPostTheirMessagesAndQuickSaveEndsTheFrame)
{
    // Wraps the key in brackets instead of translating it, so the expected message box shows which
    // key was looked up.
    ContentServices::GetLocalizedText = [](std::string_view key) { return "<" + std::string(key) + ">"; };
    using A = InputActions;
    struct Case
    {
        const char* what;
        std::set<A> completed;
        std::set<A> started;
        bool savingPrevented;
        Strings posted;
        int32_t saves;
        Strings boxes;
        Strings prompts;
    };
    // Escape, the magic item, the status and the chain of windows are separate steps, and each may
    // post in the same frame, in that order. Within the chain the first match wins, so Inventory
    // hides TravelMap and CharacterSheet hides NoteBook. A quick save ends the frame, so a quick
    // load started with it brings no prompt.
    const std::vector<Case> cases = {
        {"chain: first only", {A::Inventory, A::TravelMap}, {}, false, {"kmuiOpenInventoryWindow"}, 0, {}, {}},
        {"pause and chain",
         {A::Escape, A::Inventory},
         {},
         false,
         {"kmuiOpenPauseOptionsDialog", "kmuiOpenInventoryWindow"},
         0,
         {},
         {}},
        {"all four steps",
         {A::AutoMap, A::Status, A::UseMagicItem, A::Escape},
         {},
         false,
         {"kmuiOpenPauseOptionsDialog", "kmuiOpenUseMagicItemWindow", "kmuiStatusInfo", "kmuiOpenAutomap"},
         0,
         {},
         {}},
        {"chain order", {A::NoteBook, A::CharacterSheet}, {}, false, {"kmuiOpenCharacterSheetWindow"}, 0, {}, {}},
        {"quick save wins over quick load", {}, {A::QuickSave, A::QuickLoad}, false, {}, 1, {}, {}},
        {"saving prevented", {}, {A::QuickSave}, true, {}, 0, {"<cannotSaveNow>"}, {}},
        {"quick load prompts", {}, {A::QuickLoad}, false, {}, 0, {}, {"Aldric"}},
    };
    GameManager* manager = PlayingManager();
    game.hasQuickSave = true;
    for (const Case& c : cases)
    {
        // The fake only adds to these records, so they are emptied before each row.
        game.posted.clear();
        game.messageBoxes.clear();
        game.prompts.clear();
        game.quickSaves = 0;
        game.completed = c.completed;
        game.started = c.started;
        game.savingPrevented = c.savingPrevented;
        Engine::RunFrame(0.02f);
        EXPECT_EQ(game.posted, c.posted) << c.what;
        EXPECT_EQ(game.quickSaves, c.saves) << c.what;
        EXPECT_EQ(game.messageBoxes, c.boxes) << c.what;
        EXPECT_EQ(game.prompts, c.prompts) << c.what;
    }

    // The last row left its callback here. Calling an empty std::function would throw, hence the
    // assert.
    ASSERT_TRUE(game.pendingLoad);
    game.pendingLoad();
    EXPECT_EQ(game.quickLoads, 1);

    // No quick save of this player: no prompt. Paused: nothing at all.
    game.prompts.clear();
    game.hasQuickSave = false;
    // QuickLoad is still in the started set from the last row, so the manager meets the action
    // again and only the missing quick save holds back the prompt.
    Engine::RunFrame(0.02f);
    EXPECT_TRUE(game.prompts.empty());
    game.posted.clear();
    game.completed = {A::Escape};
    // The same Escape posted a message during play above, so the empty list below is due to the
    // pause.
    manager->PauseGame(true);
    Engine::RunFrame(0.02f);
    EXPECT_TRUE(game.posted.empty());
}

TEST_F(GameManagerTest, ShadowAndOrientationAppliersFollowThePlaceAndTheSettings)
{
    SettingsManager& settings = KorvanmereCore::Settings();
    settings.SetDungeonShadowDistance(11.0f);
    settings.SetInteriorShadowDistance(12.0f);
    settings.SetExteriorShadowDistance(13.0f);
    RenderQuality::SetShadowDistance(77.0f);
    SceneObject::Create("m")->AddComponent<GameManager>();
    Engine::RunFrame(0.02f); // captures 77 as the initial distance

    struct Case
    {
        PlayerPlace place;
        float distance;
    };
    // The second flag selects the dungeon distance 11 and the third the interior distance 12. With
    // the first flag alone the captured 77 comes back, and with none the exterior distance 13
    // applies.
    const std::vector<Case> cases = {
        {{true, true, false, false}, 11.0f},
        {{true, false, true, false}, 12.0f},
        {{true, false, false, false}, 77.0f},
        {{false, false, false, false}, 13.0f},
    };
    for (const Case& c : cases)
    {
        game.place = c.place;
        GameManager::UpdateShadowDistance();
        EXPECT_EQ(RenderQuality::shadowDistance(), c.distance);
    }

    // Modes outside the known range fall back to 1, as 7 and -1 show, while 0 and 3 pass through
    // unchanged.
    for (const auto& [mode, resolution] : {std::pair{0, 0}, {3, 3}, {7, 1}, {-1, 1}})
    {
        settings.SetShadowResolutionMode(mode);
        GameManager::UpdateShadowResolution();
        EXPECT_EQ(RenderQuality::shadowResolution(), resolution) << mode;
    }

    using O = GameServices::Orientation;
    // The three expected values differ, so a value left over from the previous mode would fail the
    // check.
    for (const auto& [mode, orientation] : {std::pair{2, O::Portrait}, {0, O::Any}, {1, O::Landscape}})
    {
        settings.SetScreenOrientationMode(mode);
        GameManager::UpdateScreenOrientation();
        EXPECT_EQ(game.orientation, orientation) << mode;
    }
}

TEST_F(GameManagerTest, AmbientOcclusionIntensityReachesTheVolumesProfileDuringPlay)
{
    SettingsManager& settings = KorvanmereCore::Settings();
    auto* manager = SceneObject::Create("m")->AddComponent<GameManager>();
    fixtures::LogCapture log;
    manager->TryUpateAmbientOcclusionIntensity(); // no volume: nothing, no error

    auto* volume = SceneObject::Create("Volume")->AddComponent<PostProcessVolume>();
    auto profile = std::make_shared<PostProcessProfile>();
    // The volume and the test share one profile, so what the manager changes through the volume
    // can be read here.
    volume->SetProfile(profile);
    manager->TryUpateAmbientOcclusionIntensity(); // a profile without the effect keeps none
    // The manager changes an effect that exists but must not add one to a profile without it.
    EXPECT_EQ(profile->TryGetSettings<AmbientOcclusion>(), nullptr);

    AmbientOcclusion& occlusion = profile->AddSettings<AmbientOcclusion>();
    settings.SetAmbientOcclusionIntensity(2.5f);
    manager->TryUpateAmbientOcclusionIntensity();
    EXPECT_TRUE(occlusion.enabled);
    EXPECT_FLOAT_EQ(occlusion.intensity, 2.5f);
    // Zero switches the effect off and leaves its stored intensity alone, so 2.5 from the earlier
    // call is still there.
    settings.SetAmbientOcclusionIntensity(0.0f);
    manager->TryUpateAmbientOcclusionIntensity();
    EXPECT_FALSE(occlusion.enabled);
    EXPECT_FLOAT_EQ(occlusion.intensity, 2.5f);
    EXPECT_FALSE(log.Contains(LogType::Error, "PostProcessVolume"));
}

} // namespace
} // namespace km

/*
 * Boots the demo game as a new character outdoors and in a dungeon, from a classic save, with a
 * launch quest and with saves that cannot be opened, and finally kills the player. The tests
 * choose the launch first, through options shared by the whole process, and StartGame then acts on
 * them. The outcome is read from several places that have to agree: the last start method, the
 * state manager's current state, the active scene parents, the world clock and the log. The
 * fixture's destructor empties the launch options again.
 */
#include "GameSceneFixture.h"

#include "app/GameScene.h"
#include "classic_data/world/MapsFile.h"
#include "core/game/StartServices.h"
#include "engine/CommandLine.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/scene/Transform.h"
#include "player/InputManager.h"
#include "player/transitions/FadeBehaviour.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/player/PlayerEntity.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "world/environment/weather/PlayerWeather.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Methods = StartGameBehaviour::StartMethods;
using S = StateManager::StateTypes;

// The start of a game, the player's death and the scene switch as the game
// wires them, on the demo data.
class GameStartWiringTest : public fixtures::GameSceneFixture
{
protected:
    // Both options outlive a single test, so they are emptied here; left set, they could make the
    // next test in the process load a save or launch a quest. A destructor also runs when a failed
    // ASSERT has ended the test body early.
    ~GameStartWiringTest() override
    {
        CommandLine::Current().startMethod.clear();
        LaunchQuestOption().clear();
    }

    // These helpers look their object up through GameManager on each call instead of keeping a
    // pointer, so a test that calls ResetGame halfway does not go on using the old objects.
    static StartGameBehaviour* Start() { return GameManager::Instance()->StartGameBehaviour(); }
    static PlayerEntity* Player() { return GameManager::Instance()->PlayerEntity(); }
    static S State() { return GameManager::Instance()->StateManager()->CurrentState(); }
    static void Run(int32_t frames)
    {
        for (int32_t i = 0; i < frames; ++i)
            Engine::RunFrame(FrameTime);
    }
};

TEST_F(GameStartWiringTest, ANewCharacterStartsOnFootAtItsMapPixelsOrigin)
{
    UseTheGamesPlacement();
    int32_t newGames = 0;
    // Subscribed before StartGame because the event is raised while the game starts. The count has
    // to be exactly 1, so a second raise fails the test as well.
    Connection counted = StartGameBehaviour::OnNewGame().Add([&] { ++newGames; });
    ASSERT_TRUE(StartGame(1));
    EXPECT_EQ(newGames, 1);
    EXPECT_EQ(Start()->LastStartMethod(), Methods::NewCharacter);
    EXPECT_EQ(State(), S::Game);
    EXPECT_FALSE(GameManager::IsGamePaused());
    EXPECT_TRUE(KorvanmereUI::Current()->FadeBehaviour()->FadeInProgress());
    // 13:30 on day 4 of month 1 of 405: classic minute 523530.
    const KorvanmereDateTime& now = KorvanmereCore::Instance()->WorldTime().Now();
    // Month and Day count from 0: month 1 reads 0 and day 4 reads 3. The classic minute agrees on
    // the time of day, as 523530 is 363 * 1440 + 810, and 810 minutes are 13:30.
    EXPECT_EQ(now.Year, 405);
    EXPECT_EQ(now.Month, 0);
    EXPECT_EQ(now.Day, 3);
    EXPECT_EQ(now.Hour, 13);
    EXPECT_EQ(now.Minute, 30);
    EXPECT_EQ(Player()->LastGameMinutes(), 523530u);
    EXPECT_TRUE(GameManager::Instance()->ExteriorParent()->activeSelf());
    EXPECT_TRUE(log.Contains("New character: outdoors at map pixel (180, 150)"));
    EXPECT_TRUE(log.Contains("New character: the Arcanist's "));

    // The position is read after the log has reported what the player stands on. Just x and z are
    // pinned to the origin; the height is left open.
    fixtures::RunFramesUntil([this] { return log.Contains("Player stands on "); }, FrameTime);
    const Vector3 stands = Find("Player")->transform().position();
    EXPECT_FLOAT_EQ(stands.x, 0.0f);
    EXPECT_FLOAT_EQ(stands.z, 0.0f);
    EXPECT_EQ(GameManager::Instance()->PlayerGPS()->CurrentMapPixel(), (KMPosition{180, 150}));

    // The scene's post-processing and the start hooks the game answers.
    EXPECT_NE(GameManager::Instance()->MainCameraObject()->GetComponent<PostProcessLayer>(), nullptr);
    EXPECT_NE(PostProcessVolume::ActiveProfile(), nullptr);
    for (const HookLedger::Hook& hook : HookLedger::AllHooks())
    {
        // Hooks are matched by exact strings, so one that is renamed in StartServices has to be
        // renamed here too.
        if (hook.structName == "StartServices" &&
            (hook.name == "TeleportToMapPixel" || hook.name == "AssignNewCharacter" ||
             hook.name == "ImportClassicCharacter" || hook.name == "FadeHUDFromBlack" || hook.name == "PlayUISound"))
        {
            EXPECT_TRUE(hook.registered) << hook.name;
        }
    }
}

// The dungeon has to be chosen before StartGame. Inside it the two parents trade places: the
// dungeon's is active, the exterior's is not, and the streaming world is suppressed.
TEST_F(GameStartWiringTest, StartInDungeonPutsANewCharacterAtBlackfenBarrowsEnterMarker)
{
    StartInsideBlackfenBarrow();
    ASSERT_TRUE(StartGame(5));
    PlayerEnterExit* enterExit = GameManager::Instance()->PlayerEnterExit();
    EXPECT_TRUE(enterExit->IsPlayerInsideDungeon());
    ASSERT_NE(enterExit->Dungeon(), nullptr);
    EXPECT_EQ(enterExit->Dungeon()->Summary().LocationName, "Blackfen Barrow");
    EXPECT_TRUE(GameManager::Instance()->DungeonParent()->activeSelf());
    EXPECT_FALSE(GameManager::Instance()->ExteriorParent()->activeSelf());
    EXPECT_TRUE(SceneObject::FindObjectOfType<StreamingWorld>(true)->SuppressWorld());
    EXPECT_EQ(State(), S::Game);
}

// Aldric stands in map pixel (180, 150), like a new character, but 16384 world units beyond the
// coordinate that MapPixelToWorldCoord gives, on both axes. In the expected clock, 3 * 1440 + 810
// is three full days plus 13:30.
TEST_F(GameStartWiringTest, TheDemoSaveStandsAldricInHarrowgate)
{
    CommandLine::Current().startMethod = "classic:0";
    ASSERT_TRUE(StartGame(1));
    EXPECT_EQ(Start()->LastStartMethod(), Methods::LoadClassicSave);
    EXPECT_EQ(State(), S::Game);
    EXPECT_EQ(Player()->Name(), "Aldric Vane");
    EXPECT_EQ(Player()->GoldPieces(), 250);
    const KMPosition harrowgate = MapsFile::MapPixelToWorldCoord(180, 150);
    EXPECT_EQ(GameManager::Instance()->PlayerGPS()->WorldX, harrowgate.X + 16384);
    EXPECT_EQ(GameManager::Instance()->PlayerGPS()->WorldZ, harrowgate.Y + 16384);
    // The save's clock and its weathers, 5 and 6 swapped.
    EXPECT_EQ(KorvanmereCore::Instance()->WorldTime().Now().ToClassicKorvanmereTime(),
              static_cast<uint32_t>(405 * 525600 + 3 * 1440 + 810));
    // Through the swap, the closing 5 comes from a 6 in the save.
    const auto* weather = GameManager::Instance()->PlayerGPS()->GetComponent<PlayerWeather>();
    EXPECT_EQ(weather->ClimateWeathers, (std::vector<uint8_t>{0, 1, 0, 2, 0, 5}));
    // The wait's own result is not looked at, so the expectation after it is what reports a
    // missing message.
    fixtures::RunFramesUntil([this] { return log.Contains("Player entered Harrowgate"); }, FrameTime);
    EXPECT_TRUE(log.Contains("Player entered Harrowgate"));
}

// `--start classic:0 --quest KMSITES`: the quest starts in the imported
// game as it does for a new character.
TEST_F(GameStartWiringTest, AQuestAskedForAtLaunchRunsInAnImportedClassicSave)
{
    // Both options must be in place before StartGame. LaunchQuest has to be empty afterwards, so
    // that a later start does not launch the quest again.
    CommandLine::Current().startMethod = "classic:0";
    LaunchQuestOption() = "KMSITES";
    ASSERT_TRUE(StartGame(1));
    EXPECT_EQ(Start()->LastStartMethod(), Methods::LoadClassicSave);
    EXPECT_EQ(QuestMachine::Instance()->FindQuests("KMSITES", true).size(), 1u);
    EXPECT_TRUE(Start()->LaunchQuest.empty()) << "started once";
}

// StartGame itself still succeeds when the save cannot be opened; the failure shows in the log and
// in the fallback to a paused title menu. The second message is compared up to the folder, whose
// path may differ between machines.
TEST_F(GameStartWiringTest, AMissingSlotOrSaveSaysSoAndGoesToTheTitle)
{
    const struct
    {
        const char* start;
        const char* message;
    } cases[] = {
        {"classic:4", "Could not open classic save index 4."},
        {"load:5", "Could not load save 5: there is no save SAVE5 in "},
    };
    for (const auto& c : cases)
    {
        // The fixture has already prepared the game for the first case, so just the later ones
        // rebuild it. Comparing addresses works because c is a reference into the array; a copy
        // would differ from cases[0] even in the first round.
        if (&c != &cases[0])
        {
            ResetGame();
            Prepare();
        }
        CommandLine::Current().startMethod = c.start;
        ASSERT_TRUE(StartGame(3)) << c.start;
        EXPECT_TRUE(log.Contains(c.message)) << c.start;
        EXPECT_EQ(Start()->LastStartMethod(), Methods::TitleMenu) << c.start;
        EXPECT_EQ(State(), S::Start) << c.start;
        EXPECT_TRUE(GameManager::IsGamePaused()) << c.start;
    }
}

TEST_F(GameStartWiringTest, DeathLeadsBackToTheTitle)
{
    ASSERT_TRUE(StartGame(2));
    PlayerDeath* death = GameManager::Instance()->PlayerDeath();
    ASSERT_NE(death, nullptr);
    // Zero health takes effect at once: the flag, the state and the input pause are checked
    // without a frame in between.
    Player()->SetHealth(0);
    EXPECT_TRUE(death->DeathInProgress());
    EXPECT_EQ(State(), S::Death);
    EXPECT_TRUE(InputManager::Instance()->IsPaused());
    // The cast drops a fraction of a frame, so the death sequence has to end within about 3.2
    // seconds. The title is then reached as TitleMenuFromDeath, not as the TitleMenu of a failed
    // load.
    Run(static_cast<int32_t>(3.2f / FrameTime));
    EXPECT_FALSE(death->DeathInProgress());
    EXPECT_EQ(Start()->LastStartMethod(), Methods::TitleMenuFromDeath);
    EXPECT_EQ(State(), S::Start);
}

} // namespace
} // namespace km

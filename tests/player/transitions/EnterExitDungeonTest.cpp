// The enter/exit component in a dungeon made for the test: the block
// tracking with its water, castle and special area, swimming and its
// splash, the heavy swimmer, sunlight, and respawns that end or are cut.
#include "../../scene/dungeons/DungeonFixture.h"

#include "core/content/ContentServices.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "engine/Engine.h"
#include "engine/physics/CharacterController.h"
#include "player/StandInPlayerEntity.h"
#include "player/motor/LevitateMotor.h"
#include "player/motor/MotorRegistration.h"
#include "player/motor/PlayerMotor.h"
#include "player/transitions/EnterExitServices.h"
#include "player/transitions/PlayerEnterExit.h"
#include "scene/GameRulesServices.h"
#include "scene/actions/ActionServices.h"
#include "scene/mobiles/ActorServices.h"
#include "world/music/MusicServices.h"
#include "time/WorldTime.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace km {
namespace {

using fixtures::LogCapture;
using fixtures::RdbWriter;

// Counts the splashes sent to the player's object.
struct SplashCounter : Component
{
    // The test checks this after each swim, so it must keep the total over all frames. A per-frame
    // flag would miss a second splash in one swim.
    int32_t splashes = 0;
    bool ReceiveMessage(const std::string& message, const std::any&) override
    {
        splashes += message == "PlayLargeSplash" ? 1 : 0;
        return false;
    }
};

// Builds four dungeon blocks in a row along x and a player with the enter/exit component. A test
// enters the dungeon with StartDungeonInterior, places the player with StandAt, which runs one
// frame, and then reads the flags that frame left behind.
class EnterExitDungeonTest : public fixtures::DungeonFixture
{
protected:
    // The side of one dungeon block in scene units. Block i covers x from i * Cell to (i + 1) *
    // Cell, so Cell * 1.5 (76.8) is the middle of block 1, the flooded one.
    static constexpr float Cell = 51.2f;

    EnterExitDungeonTest()
    {
        // The service hooks are static and shared by the whole test program. This has to come
        // first, because a later reset would wipe the hooks set just below.
        ResetServices();
        entity.Register();
        GameServices::HasSaveLoadManager = [] { return true; };
        ContentServices::GetLocalizedText = [](std::string_view key) { return std::string(key); };

        // The editor markers' pictures, by which the markers know their block.
        WriteArchive(199, std::vector<fixtures::TextureRecordLayout>(11, fixtures::TextureArchives::Solid(8, 8, 5)));
        // The way in, a flooded block (water 32 units up), a castle block
        // and the special area, in a row along x.
        RdbWriter::Object start = RdbWriter::Flat(199, 10, 100, 0, 100);
        blocks["N0000001.RDB"] = Block({RdbWriter::Model(0, 0, 0, Floor), start, RdbWriter::Flat(199, 8, 300, 0, 100)});
        // A copy of the plain start marker, so the sound index is the one difference from a dry
        // block. The value 4 comes back from BlockWaterLevel as -32.
        RdbWriter::Object water = start;
        water.FlatSoundIndex = 4;
        blocks["N0000002.RDB"] = Block({RdbWriter::Model(0, 0, 0, Floor), water});
        // Copied from start and not from water, so the castle block stays dry. The magnitude of 1
        // is what sets it apart.
        RdbWriter::Object castle = start;
        castle.Magnitude = 1;
        blocks["N0000003.RDB"] = Block({RdbWriter::Model(0, 0, 0, Floor), castle});
        // This block holds a floor and no marker, so its name is what the component has to
        // recognise it by.
        blocks[PlayerEnterExit::specialAreaBlockName] = Block({RdbWriter::Model(0, 0, 0, Floor)});
        core = Start();

        location.Loaded = true;
        location.HasDungeon = true;
        location.Name = "Test Barrow";
        location.RegionName = "Korvanmere";
        // The order here is the order along x, since the loop index becomes the block's X. The
        // StandAt calls rely on it: 0 dry, 1 flooded, 2 castle, 3 special area.
        const char* names[] = {"N0000001.RDB", "N0000002.RDB", "N0000003.RDB", PlayerEnterExit::specialAreaBlockName};
        for (int32_t i = 0; i < 4; ++i)
        {
            KMLocation::DungeonBlock block;
            block.BlockName = names[i];
            block.X = static_cast<int8_t>(i);
            // Exactly one block, the first, is the starting block. It also carries the plain start
            // marker.
            block.IsStartingBlock = i == 0;
            location.Dungeon.Blocks.push_back(block);
        }

        PlayerEnterExit::RegisterWithGame();
        auto* manager = SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
        dungeonParent = SceneObject::Create("Dungeon");
        player = SceneObject::Create("Player");
        player->SetTag("Player");
        player->AddComponent<CharacterController>()->SetHeight(1.8f);
        MotorRegistration::AddMotors(*player);
        // Nothing moves the player but the test.
        player->GetComponent<PlayerMotor>()->SetEnabled(false);
        splashes = player->AddComponent<SplashCounter>();
        enterExit = player->AddComponent<PlayerEnterExit>();
        // Set before the first frame below, so the component already has its parent object when it
        // first runs.
        enterExit->DungeonParent = dungeonParent;
        Engine::RunFrame(FrameTime);
        manager->PauseGame(false);
    }

    ~EnterExitDungeonTest() override { ResetServices(); }

    // Static, so the constructor and the destructor can share it. Clearing on the way out matters
    // as well: the prison hook, for example, refers to a local variable of its test and must not
    // be left for the next one.
    static void ResetServices()
    {
        EnterExitServices::Reset();
        GameServices::Reset();
        GameRulesServices::Reset();
        ActorServices::Reset();
        ActionServices::Reset();
        MusicServices::Reset();
        ContentServices::GetLocalizedText = nullptr;
        GameManager::ResetStatics();
    }

    // One frame with the player's feet at x (scene units), y, mid-depth.
    void StandAt(float x, float y)
    {
        // The motor is switched off, so the player stays at exactly this height, even below the
        // floor. Depth is half a block, 25.6, which keeps the player well inside the row of
        // blocks.
        player->transform().SetPosition(Vector3(x, y, Cell * 0.5f));
        Engine::RunFrame(FrameTime);
    }

    static constexpr float FrameTime = 1.0f / 60.0f;
    // Stands in for the player's character. Tests change its carried weight and water walking
    // between frames.
    StandInPlayerEntity entity;
    KorvanmereCore* core = nullptr;
    KMLocation location;
    SceneObject* dungeonParent = nullptr;
    SceneObject* player = nullptr;
    SplashCounter* splashes = nullptr;
    PlayerEnterExit* enterExit = nullptr;
};

// Checks the two static height rules by themselves first, then the component walking through the
// same rules in the flooded block.
TEST_F(EnterExitDungeonTest, SwimmingAndTheHeadUnderWaterFollowTheBlocksSurface)
{
    // Water level 80 has its surface at -2.0: swimming starts 0.3 above the
    // feet, the head is under at 0.95.
    struct Case
    {
        float y;
        int16_t level;
        bool swims;
        bool submerged;
    };
    // The surface is at -level / 40, so level 80 gives -2.0. At -2.4 the swim point is -2.1, under
    // water, but the head is at -1.45, above it. At -3.0 the head is at -2.05 and under too. At
    // -1.5 even the swim point, -1.2, is dry. The last row shows that depth means nothing without
    // water.
    const Case cases[] = {
        {-2.4f, 80, true, false}, {-3.0f, 80, true, true}, {-1.5f, 80, false, false},
        {-100.0f, PlayerEnterExit::noWaterLevel, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(PlayerEnterExit::SwimsAt(c.y, c.level), c.swims);
        EXPECT_EQ(PlayerEnterExit::SubmergedAt(c.y, c.level), c.submerged);
    }

    ASSERT_TRUE(enterExit->StartDungeonInterior(location, false, false));
    auto* levitate = player->GetComponent<LevitateMotor>();
    // The flooded block's surface lies at +0.8.
    StandAt(Cell * 1.5f, 0.4f);
    // A negative level puts the surface above zero: 32 / 40 = 0.8. With the feet at 0.4 the swim
    // point is 0.7, below the surface, and the head is at 1.35, above it.
    EXPECT_EQ(enterExit->BlockWaterLevel(), -32);
    // The level is also published to the game services, and both copies must agree after the
    // frame.
    EXPECT_EQ(GameServices::Place().blockWaterLevel, -32);
    EXPECT_EQ(enterExit->DungeonBlock().BlockName, "N0000002.RDB");
    EXPECT_TRUE(enterExit->IsPlayerSwimming());
    EXPECT_TRUE(levitate->IsSwimming());
    EXPECT_FALSE(enterExit->IsPlayerSubmerged());
    // The head is now at -0.2 + 0.95 = 0.75, just under the surface at 0.8. The swim goes on from
    // the frame before, so no second splash may come.
    StandAt(Cell * 1.5f, -0.2f);
    EXPECT_TRUE(enterExit->IsPlayerSubmerged());
    EXPECT_EQ(splashes->splashes, 1) << "one splash for one swim";
    // The swim point is at 2.3, clear of the water. This ends the swim, which is what lets the
    // next entry splash again.
    StandAt(Cell * 1.5f, 2.0f);
    EXPECT_FALSE(enterExit->IsPlayerSwimming());
    EXPECT_FALSE(levitate->IsSwimming());
    StandAt(Cell * 1.5f, 0.4f);
    EXPECT_EQ(splashes->splashes, 2) << "a new swim splashes again";

    // A dry block never swims.
    StandAt(Cell * 0.5f, -5.0f);
    // The feet are at -5.0, far below the flooded block's surface, yet this block has no water. A
    // level kept from the block before would fail here.
    EXPECT_FALSE(enterExit->IsPlayerSwimming());
    EXPECT_FALSE(enterExit->IsPlayerSubmerged());
}

TEST_F(EnterExitDungeonTest, AHeavySwimmerIsToldOncePerSwim)
{
    ASSERT_TRUE(enterExit->StartDungeonInterior(location, false, false));
    LogCapture log;
    // The weight counts four times against a limit of 250, so 70 is too heavy and 60 is not. It is
    // set before the first frame in the water, since the message belongs to the start of a swim.
    entity.carriedWeight = 70.0f; // 280 > 250
    // Three frames in the water make one swim, so the message must come once and not once a frame.
    for (int32_t i = 0; i < 3; ++i)
        StandAt(Cell * 1.5f, 0.4f);
    EXPECT_EQ(log.Count("HUD: cannotFloat"), 1);
    // At 3.0 the player is out of the water, which ends the swim and allows the message again.
    StandAt(Cell * 1.5f, 3.0f);
    StandAt(Cell * 1.5f, 0.4f);
    EXPECT_EQ(log.Count("HUD: cannotFloat"), 2) << "again after leaving the water";

    StandAt(Cell * 1.5f, 3.0f);
    // Still at 70, too heavy to float, but water walking keeps the message away.
    entity.waterWalking = true;
    StandAt(Cell * 1.5f, 0.4f);
    entity.waterWalking = false;
    entity.carriedWeight = 60.0f; // 240: afloat
    StandAt(Cell * 1.5f, 0.4f);
    // One check covers both frames: the heavy player walking on water and the light one without
    // it. Either of them adding a message would make the count 3.
    EXPECT_EQ(log.Count("HUD: cannotFloat"), 2);
}

TEST_F(EnterExitDungeonTest, TheCastleAndSpecialAreaFlagsFollowTheBlock)
{
    ASSERT_TRUE(enterExit->StartDungeonInterior(location, false, false));
    struct Case
    {
        float x;
        bool castle;
        bool special;
    };
    // Into the castle block, out to the flooded one, into the special
    // area, and off the dungeon's grid.
    const Case cases[] = {{Cell * 2.5f, true, false},
                          {Cell * 1.5f, false, false},
                          {Cell * 3.5f, false, true},
                          {Cell * 2.5f, true, false},
                          {-10.0f, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        // At height 3.0 the player is above the flooded block's surface, so swimming plays no part
        // here.
        StandAt(c.x, 3.0f);
        EXPECT_EQ(enterExit->IsPlayerInsideDungeonCastle(), c.castle);
        EXPECT_EQ(GameServices::Place().insideCastle, c.castle);
        EXPECT_EQ(enterExit->IsPlayerInsideSpecialArea(), c.special);
    }
    // The player is still off the grid from the last row, where the level must be the no-water
    // value and not one left from a block.
    EXPECT_EQ(enterExit->BlockWaterLevel(), PlayerEnterExit::noWaterLevel);

    // Leaving forgets the block: the next entry reads it afresh.
    enterExit->TransitionDungeonExterior(false);
    EXPECT_FALSE(enterExit->IsPlayerInsideDungeonCastle());
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Exterior);
}

TEST_F(EnterExitDungeonTest, SunlightIsDaytimeOutsideAndNotInPrison)
{
    bool prison = false;
    // The hook reads the local variable by reference, so each row can switch prison on or off
    // without setting a new hook.
    EnterExitServices::InPrison = [&prison] { return prison; };
    struct Case
    {
        int32_t hour;
        bool inside;
        bool inPrison;
        bool sunlight;
    };
    // The rows at 6 and 18 fix the ends of the day: 6 is already light and 18 is already dark. The
    // last two rows take noon, so the dungeon or the prison is the one reason for the darkness.
    const Case cases[] = {{12, false, false, true}, {6, false, false, true},  {18, false, false, false},
                          {3, false, false, false}, {12, true, false, false}, {12, false, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hour);
        if (c.inside)
            ASSERT_TRUE(enterExit->StartDungeonInterior(location, false, false));
        else
            enterExit->EnableExteriorParent(true);
        prison = c.inPrison;
        // The hour has to be set before the frame, because the flags are read after that frame has
        // worked them out.
        core->WorldTime().Now().Hour = c.hour;
        Engine::RunFrame(FrameTime);
        EXPECT_EQ(enterExit->IsPlayerInSunlight(), c.sunlight);
        EXPECT_EQ(enterExit->IsPlayerInDarkness(), !c.sunlight);
    }
}

TEST_F(EnterExitDungeonTest, ARespawnEndsWithItsEventsOrClearsItsFlagWhenCut)
{
    std::vector<std::string> events;
    // The three listeners write to one list, so the checks below cover the order of the events as
    // well as their number.
    const Connection exterior =
        PlayerEnterExit::OnTransitionDungeonExterior().Add([&](const auto&) { events.push_back("dungeon exterior"); });
    // No expected list below holds this entry, so a respawn that wrongly left by the building exit
    // would show up.
    const Connection building =
        PlayerEnterExit::OnTransitionExterior().Add([&](const auto&) { events.push_back("exterior"); });
    const Connection complete = PlayerEnterExit::OnRespawnerComplete().Add([&] { events.push_back("complete"); });

    // From outside (no world here to wait for): no transition event.
    enterExit->RespawnPlayer(0, 0, false, true);
    EXPECT_TRUE(enterExit->IsRespawning()) << "from the frame it was asked in";
    Engine::RunFrame(FrameTime);
    EXPECT_FALSE(enterExit->IsRespawning());
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));

    // From a dungeon: its exit, then the end.
    events.clear();
    ASSERT_TRUE(enterExit->StartDungeonInterior(location, false, false));
    enterExit->RespawnPlayer(0, 0, false, true);
    // Checked before a frame has run: the dungeon is dropped within the call itself, while
    // completion waits for the next frame.
    EXPECT_EQ(enterExit->Dungeon(), nullptr) << "the dungeon goes at once";
    Engine::RunFrame(FrameTime);
    EXPECT_EQ(events, (std::vector<std::string>{"dungeon exterior", "complete"}));
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Exterior);

    // Cut half-way (the player's object switched off stops the routine):
    // nothing is left waiting.
    events.clear();
    enterExit->RespawnPlayer(0, 0, false, true);
    // Switching the object off clears the flag at once, without a frame. The frame after it shows
    // that the stopped routine does not finish later and raise an event.
    player->SetActive(false);
    EXPECT_FALSE(enterExit->IsRespawning());
    Engine::RunFrame(FrameTime);
    EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace km

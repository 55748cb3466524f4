// The teleport spell against a recording world: the prompt, the anchor, the
// direct move within one interior, the respawn path and the saved record.
#include "EffectFamilyFixture.h"

#include "classic_data/world/MapsFile.h"
#include "magic/effects/Teleport.h"
#include "player/transitions/EnterExitServices.h"
#include "rules/player/PlayerEntity.h"
#include "save/EffectBundleSaveData_v1.h"
#include "save/SaveLoadManager.h"
#include "save/components/PlayerData_v1.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace km {
namespace {

// Where the recording world has the player, and every call made on it.
struct WorldState
{
    // inside is true in buildings and dungeons alike, and dungeon only tells the two apart, so a
    // building is inside without dungeon.
    bool inside = false, dungeon = false;
    int32_t buildingKey = 0;
    KMPosition pixel;
    std::vector<std::string> calls;
    // Text ids of prompts and plain messages together, in the order shown.
    std::vector<int32_t> boxes;
    // The button handler of the last prompt, kept so that a test can press a button after the cast
    // has returned.
    std::function<void(MessageBoxButtons)> prompt;
    Event<> respawned;
};

// The factory makes a new one of these on each call, so it keeps nothing itself: calls, boxes and
// the respawn event live in the fixture's WorldState, which has to outlive it.
class RecordingWorld : public TeleportWorld
{
public:
    explicit RecordingWorld(WorldState& state) : s(state) {}
    bool IsPlayerInside() const override { return s.inside; }
    bool IsPlayerInsideBuilding() const override { return s.inside && !s.dungeon; }
    bool IsPlayerInsideDungeon() const override { return s.inside && s.dungeon; }
    // One door that carries the current building key, so an anchor's doors can be traced to the
    // building the player stood in.
    std::vector<StaticDoor> ExteriorDoors() const override
    {
        StaticDoor door;
        door.buildingKey = s.buildingKey;
        return {door};
    }
    DiscoveredBuilding BuildingDiscoveryData() const override
    {
        DiscoveredBuilding building;
        building.buildingKey = s.buildingKey;
        return building;
    }
    void SetBuildingDiscoveryData(const DiscoveredBuilding& data) override
    {
        s.calls.push_back(fmt::format("discovered {0}", data.buildingKey));
    }
    KMPosition CurrentMapPixel() const override { return s.pixel; }
    void SetPlayerTeleportedIntoDungeon(bool value) override
    {
        s.calls.push_back(fmt::format("teleported into dungeon {0}", value));
    }
    std::string ExteriorSceneName() const override { return "exterior"; }
    std::string InteriorSceneName() const override { return fmt::format("interior {0}", s.buildingKey); }
    // The expected strings rely on the short form in which fmt writes a float: 12.5f gives "height
    // 12.5" and 0.0f gives "height 0".
    void RestoreWorldCompensationHeight(float height) override { s.calls.push_back(fmt::format("height {0}", height)); }
    void TransitionDungeonExteriorImmediate() override { s.calls.push_back("leave dungeon"); }
    // Of the position only worldPosX is written down, so tests that tell places apart by this call
    // need different X values.
    void RestorePositionHelper(const PlayerPositionData_v1& position, bool start, bool importEnemies) override
    {
        s.calls.push_back(fmt::format("respawn at {0} start {1} enemies {2}", position.worldPosX, start, importEnemies));
    }
    // Handed out by reference, so the effect listens to the very event that the tests raise.
    Event<>& OnRespawnerComplete() override { return s.respawned; }
    void FadeHUDFromBlack(float seconds) override { s.calls.push_back(fmt::format("fade {0}", seconds)); }
    bool ShowAnchorTeleportPrompt(int32_t textId, std::function<void(MessageBoxButtons)> onButton) override
    {
        s.boxes.push_back(textId);
        s.prompt = std::move(onButton);
        return true;
    }
    void ShowMessage(int32_t textId) override { s.boxes.push_back(textId); }

private:
    WorldState& s;
};

class TeleportTest : public fixtures::EffectFamilyFixture
{
protected:
    TeleportTest()
    {
        // The factory and the hooks below capture this fixture. They must be in place before a
        // cast, because the effect reaches the world and the player's position only through them.
        TeleportWorld::SetFactory([this](KorvanmereEntityBehaviour&) { return std::make_unique<RecordingWorld>(world); });
        MagicServices::GetPlayerPositionData = [this] { return here; };
        MagicServices::RestorePlayerPosition = [this](const PlayerPositionData_v1& data) {
            world.calls.push_back(fmt::format("position {0}", data.worldPosX));
        };
        EnterExitServices::CacheScene = [this](const std::string& name) { world.calls.push_back("cache " + name); };
        EnterExitServices::RestoreCachedScene = [this](const std::string& name) {
            world.calls.push_back("restore cached " + name);
        };
        player = MakeTarget(EntityTypes::Player);
        entity = dynamic_cast<PlayerEntity*>(player->Entity());
    }
    // An empty factory and the reset drop the lambdas that point into this fixture, so a later
    // test cannot call into a dead one.
    ~TeleportTest() override
    {
        TeleportWorld::SetFactory({});
        EnterExitServices::Reset();
    }

    // A position record at the world coordinates (inside a building of the
    // key when it is above 0, in a dungeon when asked).
    static PlayerPositionData_v1 Place(int32_t worldX, int32_t worldZ, int32_t buildingKey = 0, bool dungeon = false)
    {
        PlayerPositionData_v1 place;
        place.worldPosX = worldX;
        place.worldPosZ = worldZ;
        place.insideBuilding = buildingKey > 0;
        place.insideDungeon = dungeon;
        place.worldContext = buildingKey > 0 ? WorldContext::Interior
                                             : (dungeon ? WorldContext::Dungeon : WorldContext::Exterior);
        // Every place carries this height, outdoor ones too. That is how a test can see that an
        // outdoor anchor sets the height to 0 rather than using the record's 12.5.
        place.worldCompensation = Vector3(0.0f, 12.5f, 0.0f);
        if (buildingKey > 0)
            place.buildingDiscoveryData = DiscoveredBuilding{buildingKey};
        return place;
    }

    // The player stands there now.
    void StandAt(const PlayerPositionData_v1& place)
    {
        // The position record and the world's answers are two separate sources for the effect, so
        // they are changed together here; changing one alone would describe a player in two
        // places.
        here = place;
        world.inside = place.insideBuilding || place.insideDungeon;
        world.dungeon = place.insideDungeon;
        world.buildingKey = place.buildingDiscoveryData ? place.buildingDiscoveryData->buildingKey : 0;
        // Derived from the coordinates, so two places share a map pixel just when their
        // coordinates say so.
        world.pixel = MapsFile::WorldCoordToMapPixel(place.worldPosX, place.worldPosZ);
    }

    // Casts the spell and answers its prompt with the button.
    Teleport* CastAndPress(MessageBoxButtons button)
    {
        // Cleared first, so that a handler left by an earlier cast cannot be pressed in place of a
        // missing new one.
        world.prompt = nullptr;
        player->AssignBundle(SelfBundle(player, {Entry(Teleport::EffectKey, 0, 0, 100)}));
        // An earlier teleport may still be live, so the last one in the list is taken as the one
        // just cast.
        Teleport* teleport = player->FindIncumbentEffects<Teleport>().back();
        // EXPECT does not stop the test, and calling an empty std::function throws, hence the
        // second check before the press.
        EXPECT_TRUE(world.prompt);
        if (world.prompt)
            world.prompt(button);
        return teleport;
    }

    WorldState world;
    PlayerPositionData_v1 here;
    EntityEffectManager* player = nullptr;
    PlayerEntity* entity = nullptr;
};

TEST_F(TeleportTest, TheSpellAsksThePlayerOnlyAndTeleportWithoutAnAnchorSaysSo)
{
    ASSERT_NE(entity, nullptr);
    Teleport* teleport = CastAndPress(MessageBoxButtons::Teleport);
    // The prompt comes first and the complaint about the missing anchor after the button. The
    // effect then stays alive and the player is not moved.
    EXPECT_EQ(world.boxes, (std::vector<int32_t>{Teleport::teleportOrSetAnchor, Teleport::achorMustBeSet}));
    EXPECT_FALSE(entity->AnchorPosition);
    EXPECT_TRUE(world.calls.empty());
    EXPECT_FALSE(teleport->HasEnded());

    // An enemy's cast asks nobody.
    world.boxes.clear();
    EntityEffectManager* enemy = MakeTarget(EntityTypes::EnemyClass);
    enemy->AssignBundle(SelfBundle(enemy, {Entry(Teleport::EffectKey, 0, 0, 100)}));
    EXPECT_TRUE(world.boxes.empty());

    // Without the position hooks nothing can be anchored.
    MagicServices::RestorePlayerPosition = nullptr;
    // The hook that reads the position is still set, so losing just the restoring one is enough to
    // refuse an anchor.
    CastAndPress(MessageBoxButtons::Anchor);
    EXPECT_FALSE(entity->AnchorPosition);
    EXPECT_TRUE(log.Contains("Teleport effect could not find both SerializablePlayer and PlayerEnterExit components."));
}

TEST_F(TeleportTest, AnAnchorInABuildingKeepsItsStreetDoorsAndReplacesTheOldOne)
{
    StandAt(Place(100, 200));
    CastAndPress(MessageBoxButtons::Anchor);
    ASSERT_TRUE(entity->AnchorPosition);
    EXPECT_FALSE(entity->AnchorPosition->buildingDiscoveryData);

    StandAt(Place(300, 400, 7));
    here.buildingDiscoveryData.reset(); // the record alone does not carry the building
    Teleport* teleport = CastAndPress(MessageBoxButtons::Anchor);
    ASSERT_TRUE(entity->AnchorPosition);
    EXPECT_EQ(entity->AnchorPosition->worldPosX, 300);
    // Place never fills exteriorDoors, so this door can only have come from the world, as must the
    // discovery data removed from the record above.
    ASSERT_EQ(entity->AnchorPosition->exteriorDoors.size(), 1u);
    EXPECT_EQ(entity->AnchorPosition->exteriorDoors[0].buildingKey, 7);
    ASSERT_TRUE(entity->AnchorPosition->buildingDiscoveryData);
    EXPECT_EQ(entity->AnchorPosition->buildingDiscoveryData->buildingKey, 7);
    EXPECT_TRUE(teleport->HasEnded());
    EXPECT_TRUE(world.calls.empty());
}

TEST_F(TeleportTest, WithinOneBuildingOrDungeonOnOneMapPixelThePlayerMovesDirectly)
{
    // One terrain width in world units: adding it to a coordinate moves a place to the
    // neighbouring map pixel while its building key stays the same.
    const int32_t pixel = MapsFile::WorldMapTerrainDim;
    struct Case
    {
        const char* name;
        PlayerPositionData_v1 anchor, from;
        bool direct;
    };
    // A direct move needs the same kind of interior and the same map pixel, and for buildings also
    // the same key. Dungeons have no key here, so the pixel alone tells them apart.
    const Case cases[] = {
        {"same building", Place(10, 10, 7), Place(20, 20, 7), true},
        {"other building", Place(10, 10, 7), Place(20, 20, 8), false},
        {"same key, other pixel", Place(10, 10, 7), Place(10 + pixel, 10, 7), false},
        {"same dungeon", Place(10, 10, 0, true), Place(30, 30, 0, true), true},
        {"other dungeon", Place(10, 10, 0, true), Place(10, 10 + pixel, 0, true), false},
        {"outside", Place(10, 10), Place(20, 20), false},
    };
    for (const Case& c : cases)
    {
        world.calls.clear();
        // The anchor is put on the player directly, which spares a separate anchoring cast for
        // each case.
        entity->AnchorPosition = c.anchor;
        StandAt(c.from);
        CastAndPress(MessageBoxButtons::Teleport);
        if (c.direct)
        {
            std::vector<std::string> calls;
            if (c.anchor.insideDungeon)
                calls.push_back("teleported into dungeon true");
            // The list is compared whole, so a direct move must not cache a scene, change the
            // height or respawn. The 10 is the anchor's X, not the player's.
            calls.push_back("position 10");
            EXPECT_EQ(world.calls, calls) << c.name;
            EXPECT_FALSE(entity->AnchorPosition) << c.name;
        }
        else
        {
            // The calls around the respawn depend on where the player starts, so only the respawn
            // itself is looked for; their order is checked in the next test.
            EXPECT_NE(std::find(world.calls.begin(), world.calls.end(), "respawn at 10 start false enemies true"),
                      world.calls.end())
                << c.name;
        }
        // Finishes the move that an indirect case is still waiting on, then runs a round before
        // the next case casts again.
        world.respawned.Raise();
        player->DoMagicRound();
    }
}

TEST_F(TeleportTest, FromElsewhereTheMoveRespawnsAndFinishesWhenTheRespawnCompletes)
{
    struct Case
    {
        const char* name;
        PlayerPositionData_v1 from;
        // The call expected for leaving the starting place. A dungeon is left through its own
        // transition, the other two by caching the scene the player is in.
        const char* leave;
    };
    const Case cases[] = {
        {"outside", Place(900, 900), "cache exterior"},
        {"in a building", Place(900, 900, 3), "cache interior 3"},
        {"in a dungeon", Place(900, 900, 0, true), "leave dungeon"},
    };
    for (const Case& c : cases)
    {
        world.calls.clear();
        const PlayerPositionData_v1 anchor = Place(10, 10, 7);
        entity->AnchorPosition = anchor;
        StandAt(c.from);
        Teleport* teleport = CastAndPress(MessageBoxButtons::Teleport);
        // The order matters: the old scene is cached while the world still describes it, hence
        // "interior 3" and not 7, and the anchor's building is made known only after the respawn
        // was asked for.
        EXPECT_EQ(world.calls, (std::vector<std::string>{"height 12.5", c.leave, "respawn at 10 start false enemies true",
                                                         "discovered 7", "fade 0.5"}))
            << c.name;
        // The respawn has only been asked for, so the effect must stay alive and hold the anchor
        // until the event arrives.
        ASSERT_TRUE(teleport->AnchorPosition()) << c.name;
        EXPECT_FALSE(teleport->HasEnded()) << c.name;

        world.calls.clear();
        // The recording world moves nobody, so the test plays the respawn's part before raising
        // the event. Without this the interior would be named after the place left behind.
        StandAt(anchor);
        world.respawned.Raise();
        EXPECT_EQ(world.calls, (std::vector<std::string>{"position 10", "teleported into dungeon false",
                                                         "restore cached interior 7"}))
            << c.name;
        EXPECT_FALSE(entity->AnchorPosition) << c.name << ": an anchor is used once";
        EXPECT_TRUE(teleport->HasEnded()) << c.name;
        // A later respawn is none of its business.
        world.calls.clear();
        world.respawned.Raise();
        EXPECT_TRUE(world.calls.empty()) << c.name;
        player->DoMagicRound();
    }

    // An outdoor anchor resets the world's height and restores the exterior.
    world.calls.clear();
    entity->AnchorPosition = Place(10, 10);
    StandAt(Place(900, 900, 3));
    CastAndPress(MessageBoxButtons::Teleport);
    EXPECT_EQ(world.calls.front(), "height 0");
    // Again the arrival must precede the event, so that the effect finds the player outdoors and
    // restores the exterior.
    StandAt(Place(10, 10));
    world.respawned.Raise();
    EXPECT_EQ(world.calls.back(), "restore cached exterior");
}

TEST_F(TeleportTest, ASaveMidMoveKeepsTheAnchorAndALoadSetsItBackOnThePlayer)
{
    entity->AnchorPosition = Place(10, 20, 7);
    StandAt(Place(900, 900));
    CastAndPress(MessageBoxButtons::Teleport);
    // Taken before the respawn event is raised, so the move is still pending and the anchor has to
    // be part of the effect's record.
    const std::vector<EffectBundleSaveData_v1> saved = player->GetInstancedBundlesSaveData();

    // The record goes through the save's JSON, whose "$type" list is closed.
    std::vector<EffectBundleSaveData_v1> read;
    for (const EffectBundleSaveData_v1& bundle : saved)
        ASSERT_NO_THROW(read.push_back(
            SaveLoadManager::Deserialize<EffectBundleSaveData_v1>(SaveLoadManager::Serialize(bundle))));
    // Points into read, so read must not change while the record is in use.
    const EffectSaveData_v1* record = nullptr;
    for (const EffectBundleSaveData_v1& bundle : read)
        for (const EffectSaveData_v1& effect : bundle.liveEffects)
            if (effect.key == Teleport::EffectKey)
                record = &effect;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->effectSpecific["$type"], "TeleportSaveData_v1");
    EXPECT_EQ(record->effectSpecific["anchorSet"], false);
    // Z is 20 and X is 10, so a record that swapped the two would be noticed.
    EXPECT_EQ(record->effectSpecific["anchorPosition"]["worldPosZ"], 20);

    // Emptied, so that an anchor found after the load can only have come from the record.
    entity->AnchorPosition.reset();
    player->RestoreInstancedBundleSaveData(read);
    ASSERT_TRUE(entity->AnchorPosition);
    EXPECT_EQ(entity->AnchorPosition->worldPosX, 10);
    ASSERT_TRUE(entity->AnchorPosition->buildingDiscoveryData);
    EXPECT_EQ(entity->AnchorPosition->buildingDiscoveryData->buildingKey, 7);
    Teleport* restored = player->FindIncumbentEffect<Teleport>();
    ASSERT_NE(restored, nullptr);
    // The restored effect does not resume the move. It hands the anchor back to the player, ends,
    // and keeps no copy of its own.
    EXPECT_TRUE(restored->HasEnded());
    EXPECT_EQ(restored->GetSaveData()["anchorPosition"], nullptr);
}

} // namespace
} // namespace km

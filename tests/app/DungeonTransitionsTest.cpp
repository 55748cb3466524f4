/*
 * Takes the player from the street to a dungeon's entrance, through it and out again, and checks
 * what each passage changes: the world context, the active parents, the fade, the player's place
 * and the events sent. A test has to arrive and teleport to the barrow before it looks for the
 * entrance among the location's doors. The journal is cleared before each step, so a comparison
 * covers that step's events alone, while the environment list runs on over the whole visit.
 */
#include "TransitionsFixture.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "player/activation/PlayerActivate.h"
#include "utility/KMCLayerMasks.h"
#include "player/PlayerMouseLook.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "ui/hud/HUDServices.h"
#include "world/streaming/PlayerGPS.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// Blackfen Barrow, the demo's crypt, entered by the entrance beside its
// street and left again, as the game runs it.
class DungeonTransitionsTest : public fixtures::TransitionsFixture
{
protected:
    // The barrow's entrance among the location's doors, with its holder.
    KorvanmereStaticDoors* Entrance(StaticDoor& door) const
    {
        // FindDoor fills in `door` when it finds a match, so `door` is of use only when the result
        // is not null. The holder is returned as well because the transition needs its transform
        // along with the door.
        for (KorvanmereStaticDoors* doors : Location()->StaticDoorCollections())
            if (FindDoor(*doors, DoorTypes::DungeonEntrance, -1, door))
                return doors;
        return nullptr;
    }
};

TEST_F(DungeonTransitionsTest, ABlowOnTheBarrowsEntranceFromTheStreetBashesIt)
{
    ASSERT_TRUE(Arrive());
    ASSERT_TRUE(TeleportTo(BarrowX, BarrowY));
    StaticDoor door;
    KorvanmereStaticDoors* holder = Entrance(door);
    ASSERT_NE(holder, nullptr);
    // The search takes a list of collections. A list of one keeps it to the doors of the
    // entrance's own holder.
    KorvanmereStaticDoors* const collections[] = {holder};
    const std::vector<StaticDoor> entrances =
        KorvanmereStaticDoors::FindDoorsInCollections(collections, DoorTypes::DungeonEntrance);
    ASSERT_FALSE(entrances.empty());
    const Vector3 centre = KorvanmereStaticDoors::GetDoorPosition(entrances[0]);
    const Vector3 normal = KorvanmereStaticDoors::GetDoorNormal(entrances[0]);
    // The ray starts two units in front of the door and runs four units back against the normal.
    // With the door at 0 it goes from 2 to -2, so it crosses the door even if the piece stands a
    // little before or behind the door's position.
    const std::optional<RaycastHit> blow =
        Physics::RayHit(centre + normal * 2.0f, -normal, 4.0f, KMCLayerMasks::CorporealMask());
    ASSERT_TRUE(blow.has_value()) << "the door piece stands in the way";
    StaticDoor struck;
    // The blow's point is turned back into a door, as a holder may have several, and the type
    // shows that the entrance was the one struck.
    ASSERT_TRUE(holder->HasHit(blow->point, struck));
    EXPECT_EQ(struck.doorType, DoorTypes::DungeonEntrance);
    auto* activate = player->GetComponent<PlayerActivate>();
    ASSERT_NE(activate, nullptr);
    EXPECT_TRUE(activate->AttemptExteriorDoorBash(*blow));
}

TEST_F(DungeonTransitionsTest, BlackfenBarrowIsEnteredByItsEntranceAndLeftBehindTheFade)
{
    ASSERT_TRUE(Arrive());
    // Drops the lines logged on arrival, so the HUD texts below come from the teleport.
    log.Clear();
    ASSERT_TRUE(TeleportTo(BarrowX, BarrowY));
    // Coming near a crypt tells what it looks like and how it feels.
    EXPECT_TRUE(log.Contains("HUD: Old stones mark a barrow in the fen.") ||
                log.Contains("HUD: A grave mound rises from the reeds."));
    EXPECT_TRUE(log.Contains("HUD: Something stirs beneath the earth.") ||
                log.Contains("HUD: The air smells of damp soil and old bones."));
    EXPECT_FALSE(log.Contains("HUD: You are entering"));

    ASSERT_NE(Location(), nullptr);
    StaticDoor door;
    KorvanmereStaticDoors* holder = Entrance(door);
    ASSERT_NE(holder, nullptr) << "the barrow's block has its entrance";
    journal.clear();
    ASSERT_TRUE(enterExit->TransitionDungeonInterior(&holder->transform(), door,
                                                     GameManager::Instance()->PlayerGPS()->CurrentLocation(), true));
    // The expected events are built from the door's own key, so the check holds whatever key the
    // block gives it.
    const std::string key = std::to_string(door.buildingKey);
    EXPECT_EQ(journal, (std::vector<std::string>{"pre " + key, "dungeon interior " + key})) << "both carry the door";
    KorvanmereDungeon* dungeon = enterExit->Dungeon();
    ASSERT_NE(dungeon, nullptr);
    EXPECT_EQ(dungeon->sceneObject().name(), "KorvanmereDungeon [Region=Korvanmere, Name=Blackfen Barrow]");
    EXPECT_EQ(dungeon->transform().parent(), &enterExit->DungeonParent->transform());
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Dungeon);
    EXPECT_EQ(ActiveParents(), "D");
    EXPECT_TRUE(GameServices::Place().insideDungeon);
    EXPECT_FLOAT_EQ(Fade()->FadeDuration(), 0.5f);
    // The HUD's quest debugger reads the markers of the dungeon the player is in.
    ASSERT_TRUE(HUDServices::DungeonDebuggerMarkers);
    EXPECT_EQ(HUDServices::DungeonDebuggerMarkers(), dungeon->GetAllDebuggerMarkerPositions());

    // At the start marker, facing along the nearest exit's normal.
    ASSERT_NE(dungeon->StartMarker(), nullptr);
    EXPECT_NEAR(Horizontal(dungeon->StartMarker()->transform().position()), 0.0f, 1e-3f);
    const std::vector<StaticDoor> exits =
        KorvanmereStaticDoors::FindDoorsInCollections(dungeon->StaticDoorCollections(), DoorTypes::DungeonExit);
    ASSERT_FALSE(exits.empty());
    const Vector3 normal = KorvanmereStaticDoors::GetDoorNormal(exits.front());
    // With x as the first argument the angle is measured from the z axis towards x: a normal of
    // (0, 0, 1) gives 0 and one of (1, 0, 0) gives 90.
    float yaw = std::atan2(normal.x, normal.z) * Mathf::Rad2Deg;
    // atan2 answers between -180 and 180, while the yaw compared with counts up from 0: a normal
    // of (-1, 0, 0) gives -90, which becomes 270.
    yaw = yaw < 0.0f ? yaw + 360.0f : yaw;
    EXPECT_NEAR(GameManager::Instance()->PlayerMouseLook()->Yaw(), yaw, 0.01f);

    // Announcing an exit only says so.
    journal.clear();
    enterExit->TransitionDungeonExteriorImmediate();
    // No "dungeon exterior" follows the announcement, so the player is still inside and the real
    // exit below starts from the same state.
    EXPECT_EQ(journal, (std::vector<std::string>{"pre"}));
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Dungeon);

    // Leaving with the fade: a black frame in the dungeon, then out by the
    // entrance.
    journal.clear();
    enterExit->TransitionDungeonExterior(true);
    // With the fade, the call only sets the exit going. Its events come in the next frame, after
    // which Dungeon() is null and the `dungeon` pointer from above must not be used.
    EXPECT_TRUE(journal.empty());
    Engine::RunFrame(FrameTime);
    ASSERT_FALSE(FadeQuads().empty());
    EXPECT_EQ(FadeQuads().front(), Color(0, 0, 0, 1));
    EXPECT_EQ(journal, (std::vector<std::string>{"pre", "dungeon exterior"}));
    EXPECT_EQ(enterExit->Dungeon(), nullptr);
    // An empty optional means no dungeon at all, which differs from a dungeon that has no markers.
    EXPECT_EQ(HUDServices::DungeonDebuggerMarkers(), std::nullopt) << "no markers outside";
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Exterior);
    EXPECT_EQ(ActiveParents(), "E");
    EXPECT_EQ(enterExit->DungeonBlock().BlockName, "") << "the block tracking starts afresh";
    // The way out sets a longer fade than the way in, 1.5 against 0.5.
    EXPECT_FLOAT_EQ(Fade()->FadeDuration(), 1.5f);
    // The doors outside can be looked up again only when the world around the player stands, so
    // this has to come before Location() is asked.
    ASSERT_TRUE(RunUntilTheWorldStands());
    const std::vector<StaticDoor> entrances =
        KorvanmereStaticDoors::FindDoorsInCollections(Location()->StaticDoorCollections(), DoorTypes::DungeonEntrance);
    ASSERT_EQ(entrances.size(), 1u);
    // The place expected is on the door's normal, Radius plus 0.1 away from the door: a Radius of
    // 0.4 would put it half a unit out.
    const Vector3 outside = KorvanmereStaticDoors::GetDoorPosition(entrances[0]) +
                            KorvanmereStaticDoors::GetDoorNormal(entrances[0]) * (Radius + 0.1f);
    EXPECT_NEAR(Horizontal(outside), 0.0f, 1e-2f) << "before the entrance";
    // One entry for each real passage: the exit that was merely announced added none.
    EXPECT_EQ(environment, (std::vector<std::string>{"dungeon interior", "dungeon exterior"}));
}

} // namespace
} // namespace km

/*
 * Walks the player through Harrowgate's tavern door and back, then tries an entry that must fail.
 * Both tests call Arrive() first, take the door of record 1 from block GENRAA02.RMB and hand it to
 * TransitionInterior. They clear `journal` just before a transition and then compare it as a whole
 * list, so a missing, extra or reordered step fails the test. Entering is finished when the call
 * returns, while leaving with the fade needs a frame to run before anything changes.
 */
#include "TransitionsFixture.h"

#include "engine/render/MeshRenderer.h"
#include "scene/interiors/KorvanmereInterior.h"

#include <gtest/gtest.h>

#include <set>

namespace km {
namespace {

// Harrowgate's tavern (block (1, 0), record 1) entered from the street and
// left behind the fade, as the game runs it on the demo.
class BuildingTransitionsTest : public fixtures::TransitionsFixture
{
};

TEST_F(BuildingTransitionsTest, TheTavernIsEnteredAndLeftBehindTheFade)
{
    // Two rooms rented in town: their lines follow the town's name.
    EnterExitServices::GetRentedRooms = [](int32_t mapId) {
        // Set before Arrive(), because the room lines are expected in the log as soon as the
        // player has arrived. A map ID other than 150180 gets an empty list.
        return mapId == 150180 ? std::vector<EnterExitServices::RentedRoom>{{"The Lame Barrel", 5}, {"The Golden Owl", 12}}
                               : std::vector<EnterExitServices::RentedRoom>{};
    };
    ASSERT_TRUE(Arrive());
    EXPECT_TRUE(log.Contains("HUD: You are entering Harrowgate"));
    EXPECT_TRUE(log.Contains("HUD: Your room at The Lame Barrel is yours for 5 more hours."));
    EXPECT_TRUE(log.Contains("HUD: Your room at The Golden Owl is yours for 12 more hours."));

    SceneObject* block = Block("GENRAA02.RMB");
    ASSERT_NE(block, nullptr);
    StaticDoor door;
    ASSERT_TRUE(FindDoor(*block->GetComponent<KorvanmereStaticDoors>(), DoorTypes::Building, 1, door));
    // The same key turns up in the interior's name and in the journal entries below, so a wrong
    // door stops the test here.
    ASSERT_EQ(door.buildingKey, 65537);

    journal.clear();
    ASSERT_TRUE(enterExit->TransitionInterior(&block->transform(), door, true, false));
    const std::string interiorName = "KorvanmereInterior [MapID=150180, BuildingKey=65537]";
    // The street is cached before its objects are deregistered, and the interior's own state is
    // restored before the closing entry reports the arrival.
    EXPECT_EQ(journal, (std::vector<std::string>{"cache KorvanmereWorld [mapX=180, mapY=150]", "deregister",
                                                 "pre 65537", "restore " + interiorName, "interior 65537"}));
    KorvanmereInterior* interior = enterExit->Interior();
    ASSERT_NE(interior, nullptr);
    EXPECT_EQ(interior->sceneObject().name(), interiorName);
    EXPECT_EQ(interior->transform().parent(), &enterExit->InteriorParent->transform());
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Interior);
    EXPECT_EQ(ActiveParents(), "I");
    EXPECT_EQ(enterExit->BuildingType(), KMLocation::BuildingTypes::Tavern);
    EXPECT_TRUE(GameServices::Place().insideBuilding);
    // The street doors kept are the tavern's, held where the block stands.
    const std::vector<StaticDoor> streetDoors = enterExit->ExteriorDoors();
    // `streetDoors` is a copy, and the test needs it after this check: the spot expected on
    // leaving is worked out from its first door.
    ASSERT_EQ(streetDoors.size(), 1u);
    EXPECT_EQ(streetDoors[0].recordIndex, 1);
    EXPECT_EQ(streetDoors[0].ownerPosition, block->transform().position());

    // The player stands radius + 0.4 before the inner door.
    const auto* innerDoors = interior->sceneObject().GetComponent<KorvanmereStaticDoors>();
    ASSERT_NE(innerDoors, nullptr);
    ASSERT_FALSE(innerDoors->Doors.empty());
    const Vector3 inner = innerDoors->GetDoorPosition(0);
    EXPECT_NEAR(Horizontal(inner + innerDoors->GetDoorNormal(0) * (Radius + 0.4f)), 0.0f, 1e-3f);

    // The HUD fades in from black over 0.5 s.
    FadeBehaviour* fade = Fade();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->FadeInProgress());
    EXPECT_FLOAT_EQ(fade->FadeDuration(), 0.5f);
    Engine::RunFrame(FrameTime);
    ASSERT_FALSE(FadeQuads().empty());
    // One frame of 1/60 s is about 3% of the 0.5 s fade, so a linear fade would still stand near
    // 0.97, inside the 0.05 allowed.
    EXPECT_NEAR(FadeQuads().front().a, 1.0f, 0.05f) << "black at first";
    Run(1.0f);
    EXPECT_FALSE(fade->FadeInProgress());
    EXPECT_TRUE(FadeQuads().empty()) << "a clear panel draws nothing";

    // Leaving with the fade: one black frame drawn with the interior, then
    // the exit.
    std::set<uint32_t> interiorObjects;
    // The IDs are gathered while the interior still exists. After the exit Interior() is null, and
    // only these numbers can tell whether a recorded draw belonged to it.
    for (MeshRenderer* renderer : interior->sceneObject().AllInDescendants<MeshRenderer>())
        interiorObjects.insert(static_cast<uint32_t>(renderer->sceneObject().GetInstanceID()));
    const Vector3 streetDoor = KorvanmereStaticDoors::GetDoorPosition(streetDoors[0]);
    const Vector3 outside = streetDoor + KorvanmereStaticDoors::GetDoorNormal(streetDoors[0]) * (Radius * 3.0f);
    journal.clear();
    // With the fade this call only asks for the exit. The single RunFrame below draws the black
    // frame and then carries the exit out, which is why the journal is checked once before it and
    // once after.
    enterExit->TransitionExterior(true);
    EXPECT_TRUE(journal.empty()) << "nothing moves before the black frame";
    Engine::RunFrame(FrameTime);
    ASSERT_FALSE(FadeQuads().empty());
    EXPECT_EQ(FadeQuads().front(), Color(0, 0, 0, 1));
    bool drewInterior = false;
    // The recorder still holds the draws of that frame even though the exit has already run, so
    // the interior's renderers can be looked up by ID.
    for (const DrawCommand& draw : Graphics::recorder().CommandsOf<DrawCommand>())
        drewInterior = drewInterior || interiorObjects.count(draw.object) > 0;
    EXPECT_TRUE(drewInterior) << "the black frame is drawn over the interior";
    // Mirrors the way in: the interior is cached under the name it was restored by, and the street
    // comes back from the name it was cached under.
    EXPECT_EQ(journal, (std::vector<std::string>{"pre", "cache " + interiorName, "restore KorvanmereWorld [mapX=180, mapY=150]",
                                                 "exterior"}));
    EXPECT_EQ(enterExit->Interior(), nullptr);
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Exterior);
    EXPECT_EQ(ActiveParents(), "E");
    EXPECT_EQ(enterExit->BuildingType(), KMLocation::BuildingTypes::None);
    // The street fades in over 1.5 s, three times as long as the tavern did.
    EXPECT_FLOAT_EQ(fade->FadeDuration(), 1.5f);
    ASSERT_TRUE(RunUntilTheWorldStands());
    EXPECT_NEAR(Horizontal(outside), 0.0f, 1e-2f) << "three radii before the street door";
    // `environment` is not cleared in this test, so it covers the whole trip: one change going in
    // and one coming out.
    EXPECT_EQ(environment, (std::vector<std::string>{"interior", "exterior"}));
}

TEST_F(BuildingTransitionsTest, AFailedEntryGivesTheStreetBackItsStateBeforeSayingSo)
{
    ASSERT_TRUE(Arrive());
    SceneObject* block = Block("GENRAA02.RMB");
    ASSERT_NE(block, nullptr);
    StaticDoor door;
    ASSERT_TRUE(FindDoor(*block->GetComponent<KorvanmereStaticDoors>(), DoorTypes::Building, 1, door));
    // Only the local copy of the door is spoilt. Its building key is still 65537, so the journal
    // below reads "pre 65537" as for a good entry.
    door.recordIndex = 7; // no such building in the block: its layout throws

    journal.clear();
    EXPECT_FALSE(enterExit->TransitionInterior(&block->transform(), door, true, false));
    // The first three entries match those of a successful entry. The next two undo them,
    // registering the exterior again and restoring the world from its cache, and "failed" comes
    // last, so whoever hears it finds the street already back.
    EXPECT_EQ(journal, (std::vector<std::string>{"cache KorvanmereWorld [mapX=180, mapY=150]", "deregister", "pre 65537",
                                                 "register Exterior", "restore KorvanmereWorld [mapX=180, mapY=150]",
                                                 "failed"}));
    EXPECT_TRUE(log.Contains("HUD: There is nothing worth taking in this house."));
    // The layout's exception ends up in the log, and the caller sees only the false returned
    // above.
    EXPECT_TRUE(log.Contains(LogType::Exception, "No interior 3D models found for record index 7"));
    EXPECT_EQ(enterExit->Interior(), nullptr);
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Exterior);
    EXPECT_EQ(ActiveParents(), "E");
    // A successful entry has a fade in progress at this point; a failed one must leave the screen
    // alone.
    EXPECT_FALSE(Fade()->FadeInProgress());
}

} // namespace
} // namespace km

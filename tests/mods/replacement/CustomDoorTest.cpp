/*
 * Checks doors that a model template adds to a building. Door builds an object with a box and
 * reads the door's fields from JSON, InitDoors then gives every custom door under the building a
 * copy of a classic door record with the building's key, and HasHit uses that record to answer a
 * ray hit. The order matters, since a door that has not been through InitDoors has no record to
 * return.
 */
#include "engine/physics/RaycastHit.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/GameStatics.h"
#include "fixtures/LogCapture.h"
#include "mods/replacement/CustomDoor.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace km {
namespace {

class CustomDoorTest : public ::testing::Test
{
protected:
    CustomDoorTest()
    {
        // The reset comes before the building is created and again in the destructor, so no static
        // state passes between tests.
        fixtures::ResetGameStatics();
        building = SceneObject::Create("Tavern");
    }
    ~CustomDoorTest() override { fixtures::ResetGameStatics(); }

    // A door object under the building: its box trigger around `centre`.
    CustomDoor& Door(const char* name, const Vector3& centre, const std::string& fields)
    {
        SceneObject* object = SceneObject::Create(name);
        object->transform().SetParent(&building->transform(), false);
        object->transform().SetLocalPosition(centre);
        // The box is added before ReadTemplate, so the object already has its collider when the
        // door is read.
        object->AddComponent<BoxCollider>()->SetSize(Vector3(2.0f, 3.0f, 0.5f));
        CustomDoor::ReadTemplate(*object, nlohmann::json::parse(fields));
        return *object->GetComponent<CustomDoor>();
    }
    // Each record carries its own position as doorIndex, so a copied record shows which entry it
    // came from.
    static std::vector<StaticDoor> ClassicDoors()
    {
        std::vector<StaticDoor> doors(2);
        doors[0].doorIndex = 0;
        doors[1].doorIndex = 1;
        return doors;
    }

    SceneObject* building = nullptr;
    fixtures::LogCapture log;
};

TEST_F(CustomDoorTest, TwoCustomDoorsTakeTheBuildingsKeyAndOneLeavesOutTheClassicDoors)
{
    CustomDoor& front = Door("Front", Vector3(0, 0, 0), R"({"DisableClassicDoors": true})");
    CustomDoor& back = Door("Back", Vector3(10, 0, 0), R"({"StaticDoorCopied": 1})");
    EXPECT_TRUE(front.DoorTrigger->isTrigger());

    // The result is true as soon as one door disables the classic ones; Back does not ask for it.
    // Both doors still get the key 77.
    EXPECT_TRUE(CustomDoor::InitDoors(*building, ClassicDoors(), 77));
    ASSERT_TRUE(front.staticDoor && back.staticDoor);
    EXPECT_EQ(front.staticDoor->buildingKey, 77);
    EXPECT_EQ(back.staticDoor->buildingKey, 77);
    EXPECT_EQ(back.staticDoor->doorIndex, 1);

    StaticDoor door;
    RaycastHit hit;
    hit.collider = back.DoorTrigger.Get();
    // Back's box is 2 wide around x = 10 and so spans 9 to 11. 10.5 lies inside it and 14 outside,
    // although the hit names the same collider both times.
    hit.point = Vector3(10.5f, 1.0f, 0.0f);
    ASSERT_TRUE(CustomDoor::HasHit(hit, door));
    EXPECT_EQ(door.buildingKey, 77);
    hit.point = Vector3(14.0f, 1.0f, 0.0f);
    EXPECT_FALSE(CustomDoor::HasHit(hit, door)) << "outside its trigger";
}

TEST_F(CustomDoorTest, ACopiedIndexOutOfRangeBecomesZero)
{
    // With two classic doors the valid indices are 0 and 1, so 2 is the first one past the end.
    // The field itself is corrected to 0, and the door still gets a record.
    CustomDoor& door = Door("default", Vector3(), R"({"StaticDoorCopied": 2})");
    EXPECT_FALSE(CustomDoor::InitDoors(*building, ClassicDoors(), 5));
    EXPECT_EQ(door.StaticDoorCopied, 0);
    EXPECT_TRUE(log.Contains("StaticDoorCopied for model Tavern\\default is outside the valid range for it's Static "
                             "Door array. Defaulting to 0"));
    ASSERT_TRUE(door.staticDoor);
    EXPECT_EQ(door.staticDoor->doorIndex, 0);
}

TEST_F(CustomDoorTest, ADoorWithoutItsRecordIsLoggedAndSkipped)
{
    // InitDoors is not called here, so the door has no record. HasHit logs this and returns false
    // even though the collider is the door's own.
    CustomDoor& door = Door("Side", Vector3(), "{}");
    RaycastHit hit;
    hit.collider = door.DoorTrigger.Get();
    StaticDoor found;
    EXPECT_FALSE(CustomDoor::HasHit(hit, found));
    EXPECT_TRUE(log.Contains("Static door for Side is not set."));
}

} // namespace
} // namespace km

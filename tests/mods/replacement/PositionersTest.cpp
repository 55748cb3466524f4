/*
 * Puts props and people among box colliders and doors and checks the pose and log messages that
 * the positioning components leave behind. A test builds the surroundings, attaches a component
 * through its ReadTemplate with JSON settings, and runs one engine frame, after which the pose is
 * read. Nothing is expected to have moved before that frame. The person tests reuse the same
 * fixture and add an interior scene below the player's interior parent.
 */
#include "engine/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsTest.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "fixtures/LogCapture.h"
#include "mods/replacement/FaceWall.h"
#include "mods/replacement/NPCModelRotator.h"
#include "mods/replacement/ObjectPositioner.h"
#include "mods/replacement/WallPropPositioner.h"
#include "player/transitions/PlayerEnterExit.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/doors/KorvanmereStaticDoors.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace km {
namespace {

class PositionersTest : public PhysicsTest
{
protected:
    // Has no mesh filter, so the renderer's bounds are empty and the prop is measured as a point
    // at its pivot. The expected positions of such props are therefore the wall or floor faces
    // themselves.
    static SceneObject* Prop(const char* name)
    {
        SceneObject* prop = SceneObject::Create(name);
        prop->AddComponent<MeshRenderer>();
        return prop;
    }
    // A prop whose mesh bounds are a box of these half sizes about its pivot.
    static SceneObject* Prop(const char* name, const Vector3& extents)
    {
        SceneObject* prop = Prop(name);
        auto mesh = std::make_shared<Mesh>();
        // Bounds takes a full size, so half sizes are doubled: {0.3, 0.5, 0.1} gives a box of 0.6
        // by 1 by 0.2.
        mesh->SetBounds(Bounds(Vector3::zero(), extents * 2.0f));
        prop->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        return prop;
    }
    static void Frame() { Engine::RunFrames(1, 1.0f / 60.0f); }

    fixtures::LogCapture log;
};

TEST_F(PositionersTest, FaceWallTurnsToTheLeftWallBeforeTheOneBehind)
{
    // Both walls are 0.2 thick and centred 0.8 away, so both faces lie 0.7 from the prop. Distance
    // can't decide between them, only the order in which the sides are tried.
    AddBox("left wall", {-0.8f, 0, 0}, {0.2f, 3, 3});
    AddBox("back wall", {0, 0, -0.8f}, {3, 3, 0.2f});
    SceneObject* prop = Prop("Shelf");
    FaceWall::ReadTemplate(*prop, nlohmann::json::parse(R"({"MoveNearWall": false, "AlignToWall": false})"));
    Frame();
    // Euler angles are read back in the range from 0 to 360, so a turn of -90 shows as 270.
    EXPECT_NEAR(prop->transform().eulerAngles().y, 270.0f, 0.01f) << "turned -90 degrees";
    EXPECT_FALSE(prop->GetComponent<FaceWall>()->AllowFlatRotation());
}

TEST_F(PositionersTest, FaceWallWithoutWallsOrRendererStays)
{
    SceneObject* prop = Prop("Lone");
    FaceWall::ReadTemplate(*prop, nlohmann::json::object());
    // Unlike the first prop this one has no renderer, which must end in a log message and not in a
    // crash of the frame they share.
    SceneObject* bare = SceneObject::Create("Bare");
    FaceWall::ReadTemplate(*bare, nlohmann::json::object());
    Frame();
    // Compared exactly, because without a wall the pose must stay untouched and not merely come
    // out close.
    EXPECT_EQ(prop->transform().rotation(), Quaternion::identity());
    EXPECT_EQ(prop->transform().position(), Vector3::zero());
    EXPECT_TRUE(log.Contains("FaceWall: MeshRenderer not found on Bare."));
}

TEST_F(PositionersTest, AnObjectPositionerMovesItsSideToTheSurface)
{
    // The floor's top is at -0.6 + 0.1 = -0.5, which is where the point-sized lamp must end.
    AddBox("floor", {0, -0.6f, 0}, {4, 0.2f, 4});
    SceneObject* lamp = Prop("Lamp");
    lamp->transform().SetPosition({0, 0, 0});
    ObjectPositioner::ReadTemplate(*lamp, nlohmann::json::parse(R"({"Direction": "Down"})"));
    SceneObject* unset = Prop("Unset");
    // "None" is accepted when the template is read; the complaint is logged and the object keeps
    // its place.
    ObjectPositioner::ReadTemplate(*unset, nlohmann::json::parse(R"({"Direction": "None"})"));
    Frame();
    EXPECT_NEAR(lamp->transform().position().y, -0.5f, 1e-4f) << "its (empty) bounds' centre on the floor's top";
    EXPECT_EQ(lamp->layer(), 0) << "its layer restored";
    EXPECT_TRUE(log.Contains("Direction is not set!"));
    EXPECT_EQ(unset->transform().position(), Vector3::zero());
    EXPECT_EQ(ObjectPositioner::GetDirection(ObjectPositioner::Direction::Left), Vector3::left());
}

TEST_F(PositionersTest, AWallPropTurnsItsSideToTheFirstWallAndMovesOntoIt)
{
    struct Case
    {
        const char* name;
        std::vector<Vector3> walls; // centres of 0.2 m thick walls facing the prop
        float yaw;
        Vector3 position;
    };
    // The prop's back should touch the wall; rays go ahead, left, right, back.
    const Case cases[] = {
        {"right", {{0.8f, 0, 0}}, 270.0f, {0.7f, 0, 0}},
        {"ahead before left", {{0, 0, 0.8f}, {-0.8f, 0, 0}}, 180.0f, {0, 0, 0.7f}},
        {"behind", {{0, 0, -0.8f}}, 0.0f, {0, 0, -0.7f}},
        {"none in reach", {{0, 0, 1.8f}}, 0.0f, {0, 0, 0}},
    };
    // In the "right" case the wall's face is at 0.8 - 0.1 = 0.7. At yaw 270 the prop looks along
    // -x, so its back points at the wall, and its empty bounds put the pivot right on the face. In
    // the last case the face is 1.7 away, beyond reach, and the prop keeps its pose.
    for (const Case& c : cases)
    {
        std::vector<SceneObject*> made;
        for (const Vector3& centre : c.walls)
        {
            // Each centre lies on one axis, and the wall is made thin along that axis so that its
            // broad face looks at the prop.
            const Vector3 size = centre.x != 0 ? Vector3(0.2f, 3, 3) : Vector3(3, 3, 0.2f);
            made.push_back(&AddBox("wall", centre, size)->sceneObject());
        }
        SceneObject* prop = Prop("Sconce");
        // The side is given by its number here and by its name in the leaning wall test; the
        // reader takes both.
        WallPropPositioner::ReadTemplate(*prop, nlohmann::json::parse(R"({"Direction": 4})"));
        made.push_back(prop);
        Frame();
        // The difference of angles is compared, so that 359.999 and 0 count as equal.
        EXPECT_NEAR(Mathf::DeltaAngle(prop->transform().eulerAngles().y, c.yaw), 0.0f, 0.01f) << c.name;
        EXPECT_LT(Vector3::Distance(prop->transform().position(), c.position), 1e-4f) << c.name;
        EXPECT_FALSE(prop->GetComponent<WallPropPositioner>()->AllowFlatRotation());
        // Removed at once, since walls left standing would be hit by the rays of the next case.
        for (SceneObject* object : made)
            SceneObject::DestroyImmediate(object);
    }
}

TEST_F(PositionersTest, AWallPropTiltsToLieOnALeaningWall)
{
    // The wall's face is x = 0.5 - 0.2 y: it leans over the prop.
    const float tilt = std::atan(0.2f) * Mathf::Rad2Deg;
    // The normal of the wall's face, pointing away from the prop. Shifting the centre by half the
    // thickness, 0.1, along it makes the near face pass through (0.5, 0, 0).
    const Vector3 outward = Vector3(1.0f, 0.2f, 0).normalized();
    BoxCollider* wall = AddBox("leaning wall", Vector3(0.5f, 0, 0) + outward * 0.1f, {0.2f, 3, 3});
    // Turning by atan(0.2), about 11.3 degrees, brings the box's x axis onto that normal.
    wall->transform().SetRotation(Quaternion::Euler(0, 0, tilt));
    SceneObject* prop = Prop("Plaque", {0.3f, 0.5f, 0.1f});
    WallPropPositioner::ReadTemplate(*prop, nlohmann::json::parse(R"({"Direction": "Right"})"));
    Frame();
    // Moved until its right side meets the wall at mid height, then turned
    // by 90 - atan2(1, 0.4 - 0.2) degrees: its up runs along the wall.
    EXPECT_NEAR(prop->transform().position().x, 0.2f, 1e-4f);
    // Seen from x = 0.2, the face is 0.4 away at the prop's bottom (y = -0.5) and 0.2 away at its
    // top. atan2(1, 0.2) is about 78.7 degrees, which leaves a turn of 11.3, and up becomes (-0.2,
    // 1) divided by its length, the root of 1.04.
    const Vector3 up = prop->transform().up();
    EXPECT_NEAR(up.x, -0.2f / std::sqrt(1.04f), 1e-3f);
    EXPECT_NEAR(up.y, 1.0f / std::sqrt(1.04f), 1e-3f);
    EXPECT_NEAR(up.z, 0.0f, 1e-4f);
}

class NPCModelRotatorTest : public PositionersTest
{
protected:
    void SetUp() override
    {
        PositionersTest::SetUp();
        SceneObject* player = SceneObject::Create("Player");
        interiorParent = SceneObject::Create("Interior");
        // The rotator works only for people below this parent, so it must be set before the frame
        // runs.
        player->AddComponent<PlayerEnterExit>()->InteriorParent = interiorParent;
        interior = SceneObject::Create("KorvanmereInterior", &interiorParent->transform());
    }

    SceneObject* ActionDoor(const Vector3& centre)
    {
        SceneObject* door = SceneObject::Create("Door", &interior->transform());
        // A door's pivot is not its middle. The door is unrotated, so moving it back along x by
        // the rotator's own offset puts its middle at the given centre.
        door->transform().SetPosition(centre - Vector3(NPCModelRotator::actionDoorCentreOffset, 0, 0));
        door->AddComponent<KorvanmereActionDoor>();
        return door;
    }

    SceneObject* Person(Transform* parent)
    {
        SceneObject* person = SceneObject::Create("Innkeeper", parent);
        // The collider surrounds the point the person looks from and would block its own sight, so
        // it has to be off during the search and on again afterwards.
        person->AddComponent<BoxCollider>()->SetSize({0.5f, 1.8f, 0.5f});
        NPCModelRotator::ReadTemplate(*person, nlohmann::json::object());
        return person;
    }

    SceneObject* interiorParent = nullptr;
    SceneObject* interior = nullptr;
};

TEST_F(NPCModelRotatorTest, APersonFacesTheDoorInSightOverANearerOneBehindAWall)
{
    // This door is 2 away but has the wall at x = 1 in front of it; the other is 4 away along -z
    // with nothing between. Sight must count before distance.
    ActionDoor({2, 0, 0});
    AddBox("wall", {1, 0, 0}, {0.2f, 3, 3});
    ActionDoor({0, 0, -4});
    SceneObject* person = Person(&interior->transform());
    Frame();
    const Vector3 forward = person->transform().forward();
    EXPECT_LT(Vector3::Distance(forward, Vector3::back()), 1e-4f) << "the farther door in sight";
    EXPECT_TRUE(person->GetComponent<BoxCollider>()->enabled()) << "its collider on again";
    EXPECT_TRUE(person->GetComponent<NPCModelRotator>()->AllowFlatRotation());
}

TEST_F(NPCModelRotatorTest, TheBuildingDoorServesWhenNoActionDoorIsNearerOrSeenAndOnlyInsideTheInterior)
{
    auto* doors = interior->AddComponent<KorvanmereStaticDoors>();
    StaticDoor street;
    street.doorType = DoorTypes::Building;
    // The door's centre is 1 higher than the person, so the expected direction, exactly right,
    // shows that the height is dropped.
    street.centre = Vector3(3, 1, 0);
    doors->Doors.push_back(street);
    ActionDoor({0, 0, -5});
    AddBox("wall", {0, 0, -2}, {3, 3, 0.2f}); // hides the action door, which is also farther
    SceneObject* person = Person(&interior->transform());
    SceneObject* flats = SceneObject::Create("People Flats", &interior->transform());
    SceneObject* flat = Person(&flats->transform());
    SceneObject* outsider = Person(nullptr);
    Frame();
    EXPECT_LT(Vector3::Distance(person->transform().forward(), Vector3::right()), 1e-4f) << "level, at the street door";
    // A person below "People Flats" answers false, while one directly below the interior answers
    // true in the test above.
    EXPECT_FALSE(flat->GetComponent<NPCModelRotator>()->AllowFlatRotation());
    EXPECT_EQ(outsider->transform().rotation(), Quaternion::identity()) << "not in the interior";
}

} // namespace
} // namespace km

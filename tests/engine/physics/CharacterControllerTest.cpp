/*
 * Drives a CharacterController through small scenes of boxes and triangle meshes and compares
 * where it ends up with positions worked out by hand. Most tests call Move directly and read the
 * returned CollisionFlags; the gravity and thin-wall tests let a small component call
 * MoveWithGravity from FixedUpdate while the engine runs frames. The expected stops share one
 * rule: the capsule halts one skin width short of a surface, so a wall face at x = 2 stops the
 * centre at 2 - 0.3 - 0.02 = 1.68. Tests that loop over cases destroy their objects after each
 * one, so that the next starts on a clear floor.
 */
#include "PhysicsTest.h"

#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

#include <cmath>

namespace km {

namespace {

// AddController gives these sizes to each controller, and the expected positions are computed from
// them. StandingY comes to 0.9 + 0.02 = 0.92.
constexpr float Radius = 0.3f;
constexpr float Height = 1.8f;
constexpr float Skin = 0.02f;
// Centre height of a controller standing on y = 0.
constexpr float StandingY = Height * 0.5f + Skin;

// The position is the middle of the capsule, not its feet. The default step offset of 0.4 and
// slope limit of 45 lie between the passing and failing cases of the step and slope tests, so
// changing them changes what those tests prove.
CharacterController* AddController(const Vector3& centre, float stepOffset = 0.4f, float slopeLimit = 45.0f)
{
    SceneObject* object = SceneObject::Create("controller");
    object->transform().SetPosition(centre);
    auto* controller = object->AddComponent<CharacterController>();
    controller->SetRadius(Radius);
    controller->SetHeight(Height);
    controller->SetSkinWidth(Skin);
    controller->SetStepOffset(stepOffset);
    controller->SetSlopeLimit(slopeLimit);
    return controller;
}

// The level the controller stands on: the bottom of its capsule less the skin.
float Feet(const CharacterController& controller)
{
    return controller.transform().position().y - Height * 0.5f - Skin;
}

// The floor is 1 thick and centred at y = -0.5, which puts its top at y = 0, the level that
// StandingY and Feet count from. It reaches 50 units each way from the origin.
class ControllerTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        AddBox("floor", {0, -0.5f, 0}, {100, 1, 100});
    }
};

} // namespace

TEST_F(ControllerTest, StopsASkinWidthFromAWallAndSlidesAlongIt)
{
    AddBox("wall", {2.5f, 2, 0}, {1, 4, 100}); // face at x = 2
    CharacterController* controller = AddController({0, StandingY, 0});
    bool touched = false;
    // The pushes add up to 10 units, far more than the room there is. The 17th would end at x =
    // 1.7, past the stop at 1.68, so it is cut short. The gap is checked after each step, because
    // a brief dip into the wall would not show in the final position.
    for (int32_t i = 0; i < 100; ++i)
    {
        const CollisionFlags flags = controller->Move({0.1f, 0, 0});
        const float gap = 2.0f - (controller->transform().position().x + Radius);
        ASSERT_GT(gap, Skin - 1e-3f) << "step " << i;
        if (gap < Skin + 1e-3f)
        {
            touched = true;
            EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides)) << "step " << i;
        }
    }
    EXPECT_TRUE(touched);
    EXPECT_NEAR(2.0f - (controller->transform().position().x + Radius), Skin, 1e-3f);

    // Pushed at 45 degrees into the wall it keeps the motion along it.
    const float along = 0.1f * std::sqrt(0.5f);
    const float startZ = controller->transform().position().z;
    for (int32_t i = 0; i < 100; ++i)
    {
        EXPECT_TRUE(HasFlag(controller->Move({along, 0, along}), CollisionFlags::Sides));
        ASSERT_GT(2.0f - (controller->transform().position().x + Radius), Skin - 1e-3f);
    }
    EXPECT_GE(controller->transform().position().z - startZ, 0.99f * 100 * along);
}

TEST_F(ControllerTest, ClimbsStepsUpToItsStepOffset)
{
    struct Case
    {
        float boxHeight;
        bool climbs;
    };
    // One box is lower than the step offset of 0.4 and one higher.
    for (const Case c : {Case{0.3f, true}, Case{0.5f, false}})
    {
        BoxCollider* box = AddBox("step", {5, c.boxHeight * 0.5f, 0}, {8, c.boxHeight, 4}); // x 1 to 9
        CharacterController* controller = AddController({0, StandingY + 0.05f, 0});
        // The controller starts 0.05 above its standing height, so this move of 0.1 must end on
        // the floor.
        EXPECT_TRUE(HasFlag(controller->Move({0, -0.1f, 0}), CollisionFlags::Below));
        CollisionFlags flags = CollisionFlags::None;
        bool blocked = false;
        for (int32_t i = 0; i < 60; ++i)
        {
            // The small downward part keeps the controller pressed to the ground while it walks.
            // Sixty steps make 3 units, enough to get well onto the box, whose side is at x = 1.
            flags = controller->Move({0.05f, -0.02f, 0});
            blocked = blocked || HasFlag(flags, CollisionFlags::Sides);
        }
        const float x = controller->transform().position().x;
        if (c.climbs)
        {
            EXPECT_NEAR(Feet(*controller), c.boxHeight, 0.01f);
            EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
            EXPECT_GT(x, 2.5f);
        }
        else
        {
            EXPECT_TRUE(blocked);
            EXPECT_NEAR(Feet(*controller), 0.0f, 0.01f);
            // Blocked, it stands a radius and a skin before the side of the box: 1 - 0.3 - 0.02 =
            // 0.68.
            EXPECT_NEAR(x, 1.0f - Radius - Skin, 2e-3f);
        }
        // Both objects go before the next case, or its controller would meet the old box and the
        // old capsule.
        Object::DestroyImmediate(&box->sceneObject());
        Object::DestroyImmediate(&controller->sceneObject());
    }
}

TEST_F(ControllerTest, WalksUpSlopesWithinItsSlopeLimitOnly)
{
    for (const float degrees : {30.0f, 60.0f})
    {
        // A long box turned about z: its top face rises along +x from the floor at x = 1.
        const float radians = degrees * Mathf::Deg2Rad;
        // Unit vectors up the slope and out of its top face; at 30 degrees they are about (0.87,
        // 0.5) and (-0.5, 0.87).
        const Vector3 along(std::cos(radians), std::sin(radians), 0);
        const Vector3 normal(-std::sin(radians), std::cos(radians), 0);
        // The centre lies half the length up the slope and half the thickness below the top face,
        // so the lower edge of that face falls on (1, 0, 0). At 30 degrees this gives about (5.58,
        // 2.07). The rotation set next turns the box about this centre, so the edge stays there.
        BoxCollider* ramp = AddBox("ramp", Vector3(1, 0, 0) + along * 5.0f - normal * 0.5f, {10, 1, 6});
        ramp->transform().SetRotation(Quaternion::Euler(0, 0, degrees));
        CharacterController* controller = AddController({0, StandingY, 0});
        controller->Move({0, -0.05f, 0});
        CollisionFlags flags = CollisionFlags::None;
        for (int32_t i = 0; i < 60; ++i)
            flags = controller->Move({0.05f, -0.02f, 0});
        if (degrees < 45.0f)
        {
            // At full forward speed it gets about 2 units past the foot of the ramp, where the
            // surface is 2 * tan 30 = 1.15 high. The bound of 1.0 leaves some room for that.
            EXPECT_GT(Feet(*controller), 1.0f) << degrees;
            EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below)) << degrees;
        }
        else
        {
            EXPECT_LT(Feet(*controller), 0.05f) << degrees;
            EXPECT_LT(controller->transform().position().x, 1.0f) << degrees;
        }
        Object::DestroyImmediate(&ramp->sceneObject());
        Object::DestroyImmediate(&controller->sceneObject());
    }
}

TEST_F(ControllerTest, LandingAndCeilingSetTheFlagsAndReportTheContact)
{
    BoxCollider* ceiling = AddBox("ceiling", {0, 4.5f, 0}, {10, 1, 10}); // underside at y = 4
    CharacterController* controller = AddController({0, 2, 0});
    std::vector<ControllerColliderHit> hits;
    Connection connection = controller->hit().Add([&](const ControllerColliderHit& hit) { hits.push_back(hit); });

    CollisionFlags flags = CollisionFlags::None;
    // The feet start at 2 - 0.92 = 1.08, so the floor is reached on the 22nd move. The loop ends
    // with the move that lands, and flags then holds the result of that move alone.
    for (int32_t i = 0; i < 40 && !HasFlag(flags, CollisionFlags::Below); ++i)
        flags = controller->Move({0, -0.05f, 0});
    EXPECT_EQ(flags, CollisionFlags::Below);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(Feet(*controller), 0.0f, 1e-3f);
    // The moves through free air report nothing, so the landing is the only contact. Its point
    // lies on the floor itself, not a skin width above it.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider->name(), "floor");
    EXPECT_EQ(hits[0].controller, controller);
    EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-4f);
    EXPECT_LT(hits[0].moveDirection.y, -0.9f);
    EXPECT_NEAR(hits[0].point.y, 0.0f, 1e-3f);

    hits.clear();
    // flags still holds Below from the landing, which does not stop this loop. The centre has 3.08
    // - 0.92 = 2.16 to rise, so the ceiling is met on the 22nd move.
    for (int32_t i = 0; i < 40 && !HasFlag(flags, CollisionFlags::Above); ++i)
        flags = controller->Move({0, 0.1f, 0});
    EXPECT_EQ(flags, CollisionFlags::Above);
    EXPECT_FALSE(controller->isGrounded());
    EXPECT_NEAR(controller->transform().position().y + Height * 0.5f + Skin, 4.0f, 1e-3f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, ceiling);
    // The normal points from the surface towards the controller: up from the floor, down from the
    // ceiling.
    EXPECT_NEAR(hits[0].normal.y, -1.0f, 1e-4f);
}

TEST_F(ControllerTest, GravityBuildsUpTheSameWhateverTheStepLength)
{
    struct Faller : Component
    {
        // FixedUpdate uses this pointer without a check, so it has to be set before the engine
        // runs a frame.
        CharacterController* controller = nullptr;
        void FixedUpdate() override { controller->MoveWithGravity({1, 5, 0}); }
    };
    for (const float step : {0.02f, 0.1f, 0.5f})
    {
        // The clock starts afresh for each step length, so no time left over from the case before
        // can add or drop a fixed step.
        Time::Reset();
        Time::SetFixedDeltaTime(step);
        CharacterController* controller = AddController({0, 8, 0});
        controller->sceneObject().AddComponent<Faller>()->controller = controller;
        // One second of falling: 0.5 g t^2, whatever the step; the velocity's y is ignored.
        Engine::RunFrames(static_cast<int32_t>(std::lround(1.0f / step)), step);
        // After one second the centre should be at 8 - 4.905 = 3.095. Two steps of 0.5 that used
        // just the speed at the end of each step would fall 7.36, and with the speed at the start
        // 2.45. The tolerance of 0.002 therefore demands that the change of speed within a step is
        // counted.
        EXPECT_NEAR(controller->transform().position().y, 8.0f - 0.5f * 9.81f, 2e-3f) << step;
        EXPECT_NEAR(controller->transform().position().x, 1.0f, 1e-4f) << step;
        EXPECT_FALSE(controller->isGrounded());
        // It lands, and standing it moves at its velocity alone.
        Engine::RunFrames(static_cast<int32_t>(std::lround(1.0f / step)), step);
        EXPECT_TRUE(controller->isGrounded()) << step;
        EXPECT_NEAR(Feet(*controller), 0.0f, 1e-3f) << step;
        // The full drop of 7.08 takes about 1.2 seconds, so the rest of the second run is spent
        // standing. The speed gathered in the fall must be gone by then, leaving just the sideways
        // 1.
        EXPECT_NEAR(controller->velocity().x, 1.0f, 1e-3f) << step;
        EXPECT_NEAR(controller->velocity().y, 0.0f, 1e-3f) << step;
        Object::DestroyImmediate(&controller->sceneObject());
    }
}

TEST_F(ControllerTest, OneSecondStepsDoNotTunnelThroughAThinWall)
{
    AddBox("wall", {5.1f, 1, 0}, {0.2f, 2, 10}); // face at x = 5
    struct Runner : Component
    {
        CharacterController* controller = nullptr;
        void FixedUpdate() override { controller->MoveWithGravity({12, 0, 0}); }
    };
    CharacterController* runner = AddController({0, StandingY, 0});
    runner->sceneObject().AddComponent<Runner>()->controller = runner;
    // Each frame of 1/60 second counts for 50/60 of a second of game time, so 12 frames make 10
    // seconds, or about ten fixed steps of one second. The check on fixedTime makes sure that the
    // long steps really ran.
    Time::SetTimeScale(50.0f);
    Time::SetFixedDeltaTime(1.0f);
    Engine::RunFrames(12, 1.0f / 60.0f);
    EXPECT_GE(Time::fixedTime(), 9.0f);
    // A single step is 12 units long and the wall 0.2 thick. Looking only at the end of the step,
    // at x = 12, would miss the wall, so the path in between has to be swept.
    EXPECT_NEAR(5.0f - (runner->transform().position().x + Radius), Skin, 1e-3f);

    // One long move is stopped the same way.
    CharacterController* mover = AddController({0, StandingY, 3});
    AddBox("wall 2", {5.1f, 1, 3}, {0.2f, 2, 1});
    EXPECT_TRUE(HasFlag(mover->Move({40, 0, 0}), CollisionFlags::Sides));
    EXPECT_NEAR(5.0f - (mover->transform().position().x + Radius), Skin, 1e-3f);
}

// A building as towns build it: a hollow box of triangles with a door, a
// thin slab 0.05 in front of its face. Walked into at a low frame rate's
// long steps, straight on or at an angle, the controller slides along the
// face and the door and never comes nearer than its skin to either.
TEST_F(ControllerTest, LongStepsAlongABuildingsFaceAndDoorStayOutside)
{
    AddMesh("building", {0, 5, 10}, BoxMesh({30, 10, 20}));        // face at z = 0, x -15 to 15
    AddMesh("door", {0, 2, -0.05f}, BoxMesh({4.8f, 4, 0.002f})); // face at z = -0.051
    // The outer side of the slab: its centre at -0.05 less half its thickness of 0.002.
    const float door = -0.051f;
    for (const float step : {0.1f, 0.2f, 0.33f})
        for (const float degrees : {0.0f, 15.0f, 40.0f, 80.0f})
        {
            SCOPED_TRACE(testing::Message() << step << " s steps at " << degrees << " degrees");
            const float angle = degrees * Mathf::Deg2Rad;
            CharacterController* controller = AddController({-6, StandingY, -4});
            // The angle is measured from the direction straight at the face, so 0 walks into it
            // and 80 goes almost along it. At a speed of 6 the longest step is 1.98 units.
            const Vector3 velocity(6.0f * std::sin(angle), 0, 6.0f * std::cos(angle));
            bool touched = false;
            // Stopping at x = 12 keeps the walk in front of the building, whose face ends at x =
            // 15: even the longest step from just below 12 ends before 14.
            for (int32_t i = 0; i < 40 && controller->transform().position().x < 12.0f; ++i)
            {
                controller->Move(velocity * step + Vector3(0, -0.2f, 0));
                const Vector3 p = controller->transform().position();
                // The door spans x from -2.4 to 2.4 and stands out from the face, so the limit for
                // the centre is -0.371 in front of it and -0.32 elsewhere.
                const float face = std::abs(p.x) < 2.4f ? door : 0.0f;
                ASSERT_LT(p.z, face - Radius - Skin + 2e-3f) << "step " << i << " at x " << p.x;
                touched = touched || p.z > face - Radius - Skin - 1e-2f;
                ASSERT_NEAR(Feet(*controller), 0.0f, 0.01f) << "step " << i;
            }
            // At 80 degrees the walk gains only about 3.2 in z over the 18 units to x = 12, less
            // than the 3.68 needed to reach the face, so no contact is demanded there.
            EXPECT_TRUE(touched || degrees > 45.0f) << "it came up against the face";
            Object::DestroyImmediate(&controller->sceneObject());
        }
}

TEST_F(ControllerTest, HeightChangesKeepTheCentreAndIntrudersArePushedOut)
{
    CharacterController* controller = AddController({0, StandingY, 0});
    const float centre = controller->bounds().center.y;
    // The capsule shrinks at both ends alike, by 0.45 at the top and at the bottom, so its feet
    // leave the floor.
    controller->SetHeight(0.9f);
    EXPECT_NEAR(controller->bounds().center.y, centre, 1e-5f);
    EXPECT_NEAR(controller->bounds().size().y, 0.9f, 1e-4f);
    controller->SetHeight(Height);

    // A box that came into the capsule (a door swinging shut): face at x = 0.2.
    AddBox("intruder", {0.7f, 1, 0}, {1, 2, 1});
    // The capsule reaches to x = 0.3 and the box begins at 0.2. Even a move of zero length has to
    // resolve this overlap, and it puts the centre at 0.2 - 0.3 - 0.02 = -0.12.
    controller->Move(Vector3::zero());
    EXPECT_NEAR(0.2f - (controller->transform().position().x + Radius), Skin, 1e-3f);
}

TEST_F(ControllerTest, ACopyHasTheDimensionsButNotTheHitHandlers)
{
    // The step offset and slope limit differ from the defaults of AddController, and the
    // controller hangs 0.5 above the floor so that the copy has a distance to fall.
    CharacterController* original = AddController({0, StandingY + 0.5f, 0}, 0.25f, 30.0f);
    int32_t originalHits = 0;
    Connection connection = original->hit().Add([&](const ControllerColliderHit&) { ++originalHits; });
    auto* copy = original->sceneObject().Clone()->GetComponent<CharacterController>();
    copy->transform().SetPosition({5, StandingY + 0.5f, 0});
    EXPECT_EQ(copy->radius(), Radius);
    EXPECT_EQ(copy->height(), Height);
    EXPECT_EQ(copy->skinWidth(), Skin);
    EXPECT_EQ(copy->stepOffset(), 0.25f);
    EXPECT_EQ(copy->slopeLimit(), 30.0f);
    EXPECT_TRUE(HasFlag(copy->Move({0, -1, 0}), CollisionFlags::Below));
    EXPECT_NEAR(Feet(*copy), 0.0f, 1e-3f);
    // The landing of the copy must not reach the handler added to the original, and the original
    // must still hang where it was.
    EXPECT_EQ(originalHits, 0);
    EXPECT_NEAR(Feet(*original), 0.5f, 1e-5f);
}

TEST_F(ControllerTest, TriggersIgnoredPairsAndIgnoredLayersDoNotBlock)
{
    AddBox("trigger", {1, 1, 0}, {0.2f, 2, 10})->SetIsTrigger(true);
    BoxCollider* ignored = AddBox("ignored", {2, 1, 0}, {0.2f, 2, 10});
    AddBox("other layer", {3, 1, 0}, {0.2f, 2, 10}, 9);
    AddBox("wall", {4.1f, 1, 0}, {0.2f, 2, 10}); // face at x = 4
    CharacterController* controller = AddController({0, StandingY, 0});
    // Both exclusions are set before the move. The single move of 10 has to pass the trigger, the
    // ignored box and the box on layer 9, and then stop at the wall with the centre at x = 3.68.
    Physics::IgnorePair(*controller, *ignored);
    Physics::IgnoreLayerCollision(0, 9);
    controller->Move({10, 0, 0});
    EXPECT_NEAR(4.0f - (controller->transform().position().x + Radius), Skin, 1e-3f);

    // Others see its capsule.
    auto ray = Physics::RayHit({controller->transform().position().x, 1, -5}, Vector3::forward());
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->collider, controller);
    EXPECT_NEAR(ray->distance, 5.0f - Radius, 1e-4f);

    // Given a motion that is not a number, or disabled, it stays where it is.
    const float x = controller->transform().position().x;
    // The positions are compared for exact equality, since a refused move must not shift the
    // controller even slightly.
    EXPECT_EQ(controller->Move({NAN, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(controller->transform().position().x, x);
    controller->SetEnabled(false);
    EXPECT_EQ(controller->Move({-3, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(controller->transform().position().x, x);
}

} // namespace km

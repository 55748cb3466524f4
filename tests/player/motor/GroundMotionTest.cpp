// Walking, sliding, the head dip and moving platforms.
#include "MotorFixture.h"

#include "scene/factory/SceneObjectHelper.h"

#include <cmath>

namespace km {

namespace {

// Moves and turns its object by the same amounts every fixed step.
class PlatformMover : public Component
{
public:
    // World units added to the position in each move.
    Vector3 stepTranslation;
    Vector3 stepRotation; // degrees about x, y, z
    // Moves left. Tests set a new number to start the platform again.
    int32_t steps = 1000;
    // Moves in the frame (as a tween does) instead of the fixed step.
    bool inFrame = false;

protected:
    void FixedUpdate() override
    {
        // This and the check in Update exclude each other, so a platform is moved by one of the
        // two clocks and not by both.
        if (!inFrame)
            Advance();
    }
    void Update() override
    {
        if (inFrame)
            Advance();
    }

private:
    void Advance()
    {
        // The count is lowered after the comparison, so 20 gives exactly 20 moves. It then runs on
        // below zero, which is why a restart assigns a new count and does not add to the old one.
        if (steps-- <= 0)
            return;
        transform().SetPosition(transform().position() + stepTranslation);
        // The new turn is applied in front of the present rotation, so it is about the world's
        // axes. The object turns in place, about its own position.
        transform().SetRotation(Quaternion::Euler(stepRotation) * transform().rotation());
    }
};

class GroundMotionTest : public fixtures::MotorFixture
{
protected:
    // A ramp rising towards +z at `degrees`, its surface through the origin.
    static BoxCollider* AddRamp(float degrees)
    {
        BoxCollider* ramp = AddBox("ramp", Vector3::zero(), Vector3(40, 1, 40));
        const Quaternion tilt = Quaternion::Euler(-degrees, 0.0f, 0.0f);
        ramp->transform().SetRotation(tilt);
        // The box is 1 thick, so its centre is set half a unit below the origin along the tilted
        // normal. Its top then passes through the origin at any angle, and the player can start at
        // the same height on each ramp.
        ramp->transform().SetPosition(tilt * Vector3(0.0f, -0.5f, 0.0f));
        return ramp;
    }

    static float Yaw(const Transform& t)
    {
        const Vector3 f = t.forward();
        // Zero faces +z and 90 faces +x; the factor turns radians into degrees.
        return std::atan2(f.x, f.z) * 57.29578f;
    }
};

} // namespace

TEST_F(GroundMotionTest, GroundSteeperThanTheSlopeLimitSlidesAtTwelve)
{
    struct Case
    {
        float degrees;
        bool slideOverLimit;
        bool slideTagged;
        bool slides;
    };
    // The first three cases differ in the angle alone. The fourth is steep with the slope rule
    // off, and the fifth is gentle with the tag rule on.
    const Case cases[] = {
        {0.0f, true, false, false},  {30.0f, true, false, false}, {60.0f, true, false, true},
        {60.0f, false, false, false}, {30.0f, false, true, true},
    };
    for (const Case& c : cases)
    {
        BoxCollider* ramp = AddRamp(c.degrees);
        // Each ramp carries the tag, so it is the motor's own switch that decides whether the tag
        // counts.
        ramp->sceneObject().SetTag(FrictionMotor::SlideTag);
        // One player serves all cases, built once there is a ramp beneath it.
        if (!player)
            BuildPlayer(Vector3(0.0f, 3.0f, 0.0f));
        friction->slideWhenOverSlopeLimit = c.slideOverLimit;
        friction->slideOnTaggedObjects = c.slideTagged;
        player->transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f)); // one unit over the ramp
        Hold(KeyCode::W);
        Frame();
        Vector3 move;
        friction->GroundedMovement(move);
        const std::string name = std::to_string(c.degrees) + " degrees" + (c.slideOverLimit ? ", over the limit" : "") +
                                 (c.slideTagged ? ", tagged" : "");
        // This flag follows the angle alone: it is set at 60 degrees with the slope rule off, and
        // clear on the tagged ramp of 30 although the player slides there. Whether the player is
        // really sliding shows in the lost control below.
        EXPECT_EQ(friction->Sliding(), c.degrees > SlopeLimit - 0.1f) << name;
        EXPECT_EQ(friction->PlayerControl(), !c.slides) << name;
        if (c.slides)
        {
            EXPECT_NEAR(move.magnitude(), 12.0f, 1e-3f) << name;
            EXPECT_LT(move.y, 0.0f) << name << ": downhill";
            // The ramp rises towards +z, where W pushes, so a negative z means that the slide
            // overrules the key.
            EXPECT_LT(move.z, 0.0f) << name << ": downhill, whatever the input";
        }
        else
        {
            EXPECT_NEAR(move.z, speeds->GetWalkSpeed(), 1e-3f) << name << ": walks";
        }
        Release(KeyCode::W);
        // The ramps share one place, so the old one must be gone before the next is added.
        Object::DestroyImmediate(&ramp->sceneObject());
        Frame();
    }
}

TEST_F(GroundMotionTest, ALiftCarriesThePlayerUp)
{
    BoxCollider* lift = AddBox("lift", Vector3(0.0f, -0.5f, 0.0f), Vector3(4, 1, 4));
    BuildPlayer();
    ASSERT_TRUE(Settle());
    auto* mover = lift->sceneObject().AddComponent<PlatformMover>();
    mover->stepTranslation = Vector3(0.0f, 0.1f, 0.0f);
    mover->steps = 20;
    // Twenty moves of 0.1 make the 2 units; the five further steps show that the rider stays at
    // the top once the lift rests.
    for (int32_t i = 0; i < 25; ++i)
        Step();
    EXPECT_NEAR(Feet(), 2.0f, 0.05f) << "2 units up with the lift";
    EXPECT_TRUE(motor->IsGrounded());

    // A lift moving sideways takes the player along.
    mover->stepTranslation = Vector3(0.1f, 0.0f, 0.0f);
    // The new count replaces the spent one. Ten moves of 0.1 make 1 unit, and no key is held, so
    // the movement comes from the lift alone.
    mover->steps = 10;
    for (int32_t i = 0; i < 15; ++i)
        Step();
    EXPECT_NEAR(Position().x, 1.0f, 0.02f);
}

TEST_F(GroundMotionTest, ARiderStaysGroundedInEveryStepOfARisingLift)
{
    // The lift moves either before the player's fixed step or between such steps, and the rider
    // must not lose the ground in either order.
    for (bool inFrame : {false, true})
    {
        BoxCollider* lift = AddBox("lift", Vector3(0.0f, -0.5f, 0.0f), Vector3(4, 1, 4));
        if (!player)
            BuildPlayer();
        // The first pass leaves the player 2 units up, so it is put back with its feet just over
        // the new lift.
        player->transform().SetPosition(Vector3(0.0f, controller->height() * 0.5f + Skin, 0.0f));
        ASSERT_TRUE(Settle()) << inFrame;
        auto* mover = lift->sceneObject().AddComponent<PlatformMover>();
        mover->stepTranslation = Vector3(0.0f, 0.1f, 0.0f);
        mover->steps = 20;
        mover->inFrame = inFrame;
        int32_t airborne = 0;
        for (int32_t i = 0; i < 20; ++i)
        {
            Step();
            airborne += motor->IsGrounded() ? 0 : 1;
        }
        EXPECT_EQ(airborne, 0) << (inFrame ? "moved in the frame" : "moved in the fixed step");
        // One more step lets the player take up the last move of the lift before its height is
        // read.
        Step();
        EXPECT_NEAR(Feet(), 2.0f, 0.05f) << inFrame;
        Object::DestroyImmediate(&lift->sceneObject());
    }
}

TEST_F(GroundMotionTest, ATurningBridgeTurnsThePlayerAndItsView)
{
    BoxCollider* bridge = AddBox("bridge", Vector3(0.0f, -0.5f, 0.0f), Vector3(10, 1, 10));
    BuildPlayer(Vector3(2.0f, 0.0f, 0.0f));
    ASSERT_TRUE(Settle());
    auto* mover = bridge->sceneObject().AddComponent<PlatformMover>();
    // Ten turns of 9 degrees make a quarter turn, which takes a player standing at (2, 0, 0) to
    // (0, 0, -2).
    mover->stepRotation = Vector3(0.0f, 9.0f, 0.0f);
    mover->steps = 10;
    Run(0.5f);
    EXPECT_NEAR(Yaw(player->transform()), 90.0f, 0.5f);
    // The mouse look keeps a yaw of its own. If it missed the turn, it would put the player back
    // to the old heading, which the second run below would show.
    EXPECT_NEAR(look->Yaw(), 90.0f, 0.5f) << "the mouse look keeps the turn";
    EXPECT_NEAR(Position().x, 0.0f, 0.05f) << "carried round the bridge's axis";
    EXPECT_NEAR(Position().z, -2.0f, 0.05f);
    Run(0.5f);
    EXPECT_NEAR(Yaw(player->transform()), 90.0f, 0.5f) << "later frames do not turn it back";
}

TEST_F(GroundMotionTest, ATiltingFloorLeavesThePlayerUpright)
{
    BoxCollider* floor = AddBox("floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(10, 1, 10));
    BuildPlayer();
    ASSERT_TRUE(Settle());
    auto* mover = floor->sceneObject().AddComponent<PlatformMover>();
    mover->stepRotation = Vector3(2.0f, 0.0f, 0.0f);
    mover->steps = 10;
    Run(0.5f);
    // Ten turns of 2 degrees tilt the floor by 20. A rider takes the turn about the vertical, as
    // on the bridge, but must not lean with the ground.
    EXPECT_NEAR(Vector3::Angle(player->transform().up(), Vector3::up()), 0.0f, 0.01f);
}

TEST_F(GroundMotionTest, ALowLintelDucksThePlayerUntilItWalksAway)
{
    AddFloor();
    // Static geometry 1.85 to 2.6 over the floor, ahead: over a standing
    // player's eyes (1.82), in the way of the probe at 1.15 over its centre.
    BoxCollider* lintel = AddBox("lintel", Vector3(0.0f, 2.225f, 1.75f), Vector3(4, 0.75f, 1.5f));
    lintel->sceneObject().SetTag(SceneObjectHelper::TagStaticGeometry);
    // The player starts 2 units before the near face of the lintel, which is at z = 1.0, so that
    // it is first seen at full height.
    BuildPlayer(Vector3(0.0f, 0.0f, -1.0f));
    ASSERT_TRUE(Settle());
    Hold(KeyCode::W);
    float lowest = controller->height();
    // The walk ends at 0.8, just short of the lintel, with the dip still in force. The limit of 60
    // frames ends the loop if the player is held up.
    for (int32_t i = 0; i < 60 && Position().z < 0.8f; ++i)
    {
        Frame();
        lowest = std::min(lowest, controller->height());
    }
    Release(KeyCode::W);
    EXPECT_FLOAT_EQ(lowest, 1.52f);
    EXPECT_FLOAT_EQ(heights->StandingHeightAdjustment(), FrictionMotor::headDipAdjustment);
    // A controller that shrinks about its centre would lift its feet by half of the 0.28 lost, so
    // the centre has to come down with the height.
    EXPECT_NEAR(Feet(), 0.0f, 0.03f) << "the feet stay on the floor";

    Hold(KeyCode::S);
    // Backing away clears the space overhead, and both the height and the adjustment must return
    // without a further key.
    Run(1.0f);
    Release(KeyCode::S);
    EXPECT_LT(Position().z, 0.0f);
    EXPECT_FLOAT_EQ(controller->height(), 1.8f);
    EXPECT_FLOAT_EQ(heights->StandingHeightAdjustment(), 0.0f);
}

} // namespace km

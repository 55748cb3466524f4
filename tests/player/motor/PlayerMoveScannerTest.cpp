/*
 * Checks the rays and sphere casts with which PlayerMoveScanner finds walls, steps and ceilings. A
 * search stores what it hits in a slot chosen by direction and number of turns, and the cut
 * methods move a slot's content out and leave it empty. The player hangs high above the origin and
 * no frame runs after SetUp, so Position() is a fixed point to place boxes around. The physics
 * query log shows how many casts a call made.
 */
#include "MotorFixture.h"

#include "player/scanning/VectorMeasurement.h"

namespace km {

namespace {

class PlayerMoveScannerTest : public fixtures::MotorFixture
{
protected:
    void SetUp() override
    {
        BuildPlayer(Vector3(0.0f, 50.0f, 0.0f)); // nothing around it
        Physics::SetQueryLogEnabled(true);
    }
    // The log switch is static, so it would stay on for later tests if it were not turned off
    // here.
    void TearDown() override { Physics::SetQueryLogEnabled(false); }
};

} // namespace

TEST_F(PlayerMoveScannerTest, ARayThatHitsAMeshWallFillsTheSlotOfItsDirection)
{
    // A wall 1 ahead (its face at z = 1), above nothing else.
    AddMeshBox("wall", Vector3(0.0f, 0.0f, 1.5f), Vector3(10, 10, 1));
    // The vector gives both direction and reach: 2 long, it meets the face at distance 1 on the
    // first ray, so no turn is counted. The stored grab direction is the same vector at length 1.
    scanner->FindAdjacentSurface(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 2.0f),
                                 RotationDirection::XZClockwise);
    ASSERT_TRUE(scanner->SideWall);
    EXPECT_EQ(scanner->SideWall->adjacentTurns, 0);
    EXPECT_NEAR(scanner->SideWall->turnHitDistance, 1.0f, 1e-4f);
    EXPECT_EQ(scanner->SideWall->grabDirection, Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(Vector3::Dot(scanner->SideWall->adjacentSurfaceRay.direction, Vector3(0, 0, 1)), 0.0f, 1e-5f)
        << "lies in the surface";
    EXPECT_EQ(scanner->TurnCount(), 0);

    Vector3 grab;
    // The hit filled SideWall, not FrontWall, so there is nothing to cut and the call reports
    // failure.
    EXPECT_FALSE(scanner->CutAndPasteFrontWallTo(grab)) << "another slot is empty";
}

TEST_F(PlayerMoveScannerTest, TurnsRoundAnEdgeToFindTheSurfacesBehindIt)
{
    struct Case
    {
        const char* name;
        Vector3 boxCentre, boxSize;
        int32_t turns;
        // A pointer to member lets one loop check a different slot for each case.
        std::optional<AdjacentSurface> PlayerMoveScanner::*slot;
    };
    const Vector3 p = Position();
    // A search forward, turning counter-clockwise about the player's right
    // axis: up from the end of the first ray, then back over the player.
    const Case cases[] = {
        // The first ray misses; the one turned up meets the underside ahead.
        {"one turn: the underside ahead", p + Vector3(0.0f, 1.0f, 1.0f), Vector3(4, 1, 4), 1,
         &PlayerMoveScanner::FrontWall},
        // The second misses too; the one turned back meets an upright face.
        {"two turns: a face behind", p + Vector3(0.0f, 1.0f, 0.5f), Vector3(4, 0.5f, 0.2f), 2,
         &PlayerMoveScanner::BelowBehindWall},
    };
    for (const Case& c : cases)
    {
        MeshCollider* box = AddMeshBox(c.name, c.boxCentre, c.boxSize);
        scanner->ResetAdjacentSurfaces();
        scanner->FindAdjacentSurface(p, Vector3(0.0f, 0.0f, 1.0f), RotationDirection::YZCounterClockwise);
        // The turn counter is back at 0 after a search; the number of turns survives only in the
        // stored surface.
        EXPECT_EQ(scanner->TurnCount(), 0) << c.name;
        ASSERT_TRUE(scanner->*(c.slot)) << c.name;
        EXPECT_EQ((scanner->*(c.slot))->adjacentTurns, c.turns) << c.name;
        Vector3 grab;
        ASSERT_TRUE(c.slot == &PlayerMoveScanner::FrontWall ? scanner->CutAndPasteFrontWallTo(grab)
                                                            : scanner->CutAndPasteBelowBehindWallTo(grab));
        EXPECT_FALSE(scanner->*(c.slot)) << c.name << ": cut out";
        // The box must go at once: the first one would otherwise catch the upward ray of the
        // second case and end that search a turn early.
        Object::DestroyImmediate(&box->sceneObject());
    }
}

TEST_F(PlayerMoveScannerTest, ASearchThatFindsNothingGivesUpAfterThreeTurns)
{
    Physics::ClearQueryLog();
    // The slot is filled beforehand so that the check below shows the search clearing it, not
    // merely leaving it empty.
    scanner->SideWall = AdjacentSurface(Ray{}, Vector3::forward(), 0, 1.0f);
    scanner->FindAdjacentSurface(Position(), Vector3(0.0f, 0.0f, 1.0f), RotationDirection::XZCounterClockwise);
    EXPECT_FALSE(scanner->SideWall) << "a side search that misses empties its slot";
    // The first ray plus three turned ones.
    EXPECT_EQ(Physics::queryLog().size(), 4u);
    EXPECT_EQ(scanner->TurnCount(), 0);

    scanner->FrontWall = AdjacentSurface(Ray{}, Vector3::forward(), 1, 1.0f);
    scanner->FindAdjacentSurface(Position(), Vector3(0.0f, 0.0f, 1.0f), RotationDirection::YZClockwise);
    EXPECT_TRUE(scanner->FrontWall) << "a vertical search leaves the slots as they were";
    EXPECT_EQ(scanner->TurnCount(), 0);

    // Boxes are no surfaces to grab.
    AddBox("box wall", Position() + Vector3(0.0f, 0.0f, 1.0f), Vector3(4, 4, 1));
    scanner->FindAdjacentSurface(Position(), Vector3(0.0f, 0.0f, 2.0f), RotationDirection::XZClockwise);
    EXPECT_FALSE(scanner->SideWall);
}

TEST_F(PlayerMoveScannerTest, ProbesStepsAndCeilings)
{
    AddBox("step", Position() + Vector3(0.0f, -1.5f, 0.0f), Vector3(4, 1, 4)); // top 1 below the centre
    scanner->FindStep(Vector3(0.0f, -3.0f, 4.0f));
    // The drop to the step's top is 1, and the sphere touches it one radius earlier: 1 - 0.1 =
    // 0.9.
    EXPECT_NEAR(scanner->StepHitDistance, 0.9f, 1e-3f) << "a sphere of 0.1 dropped 0.1 ahead";
    acrobat->SetJumping(true);
    Physics::ClearQueryLog();
    scanner->FindStep(Vector3(0.0f, 0.0f, 4.0f));
    // The earlier 0.9 must be cleared as well, or a jumping player would still see the old step.
    EXPECT_EQ(scanner->StepHitDistance, 0.0f);
    EXPECT_TRUE(Physics::queryLog().empty()) << "no cast while jumping";

    AddBox("box ceiling", Position() + Vector3(0.0f, 1.5f, 0.0f), Vector3(4, 1, 4));
    EXPECT_FALSE(scanner->FindHeadHit(Ray{Position(), Vector3::up()})) << "only meshes count";
    EXPECT_EQ(scanner->HeadHitDistance, 0.0f);
    EXPECT_NE(scanner->HeadRaycastHit().collider, nullptr) << "the record is kept";
    // Its underside is at 0.9 - 0.1 = 0.8, below the box's at 1.0, so the cast meets the mesh
    // first.
    AddMeshBox("mesh ceiling", Position() + Vector3(0.0f, 0.9f, 0.0f), Vector3(4, 0.2f, 4));
    EXPECT_TRUE(scanner->FindHeadHit(Ray{Position(), Vector3::up()}));
    EXPECT_NEAR(scanner->HeadHitDistance, 0.8f - scanner->HeadHitRadius, 1e-3f);
}

TEST(VectorMeasurementTest, MeasuresOnlyTheHorizontalDistance)
{
    const VectorMeasurement from(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(from.Distance(Vector3(1.0f, 50.0f, 3.0f)), 0.0f);
    // The offsets are 3 in x and 4 in z, giving 5; the 9 between the heights is ignored.
    EXPECT_FLOAT_EQ(from.Distance(Vector3(4.0f, -7.0f, 7.0f)), 5.0f);
}

} // namespace km

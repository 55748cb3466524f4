/*
 * Checks how overlapping building nameplates are moved apart, or given up, on the town map.
 * ComputeNameplateOffsets works on the caller's vector and leaves an offset and the placed and
 * nameplateReplaced flags in each plate. CheckIntersectionOfNameplates gives the overlap test for
 * a pair, with optional outputs for the push directions, the size and the distance of the centre
 * lines. The tests go from a single pair to three plates on one spot and then to a crowd.
 */
#include "maps/town/NameplateSolver.h"

#include <gtest/gtest.h>

#include <vector>

namespace km {
namespace {

// A plate laid out as the window lays labels out: its label at (x, y), the
// corners around its centre line.
BuildingNameplate Plate(int32_t index, float x, float y, float width = 40.0f, float height = 10.0f)
{
    // The label's y is the plate's centre line, not its top edge: at y 0 and height 10 the corners
    // lie at -5 and 5.
    BuildingNameplate plate;
    plate.uniqueIndex = index;
    plate.labelPosition = Vector2(x, y);
    plate.width = width;
    plate.height = height;
    plate.upperLeftCorner = Vector2(x, y - height / 2.0f);
    plate.upperRightCorner = Vector2(x + width, y - height / 2.0f);
    plate.lowerLeftCorner = Vector2(x, y + height / 2.0f);
    plate.lowerRightCorner = Vector2(x + width, y + height / 2.0f);
    return plate;
}

TEST(NameplateSolverTest, TwoPlatesOverlappingOnlyEachOtherMoveHalfTheOverlapApart)
{
    // Centre lines 2 apart, heights 10: the overlap is 8, each moves 4.
    std::vector<BuildingNameplate> plates{Plate(0, 0, 0), Plate(1, 10, 2)};
    Vector2 dir1, dir2;
    float ySize = 0, distance = 0;
    ASSERT_TRUE(NameplateSolver::CheckIntersectionOfNameplates(plates[0], {}, plates[1], {}, dir1, dir2, ySize,
                                                               distance));
    EXPECT_FLOAT_EQ(ySize, 10.0f);
    EXPECT_FLOAT_EQ(distance, 2.0f);
    // The centre lines end at 0 - 4 = -4 and 2 + 4 = 6, exactly one height of 10 apart.
    NameplateSolver(plates).ComputeNameplateOffsets();
    EXPECT_EQ(plates[0].offset, Vector2(0, -4));
    EXPECT_EQ(plates[1].offset, Vector2(0, 4)) << "the larger centre line moves up";
    for (const BuildingNameplate& p : plates)
    {
        EXPECT_TRUE(p.placed);
        EXPECT_FALSE(p.nameplateReplaced);
    }
    // Exactly 10 apart: touching is no overlap (the test is strict).
    EXPECT_FALSE(NameplateSolver::CheckIntersectionOfNameplates(plates[0], {}, plates[1], {}));
}

// With equal centre lines there is no direction to derive from their positions, so the order of
// the arguments decides it. The overlap is the full 10 and each plate moves 5.
TEST(NameplateSolverTest, PlatesOnOneCentreLinePushTheEarlierUpAndTheLaterDown)
{
    std::vector<BuildingNameplate> plates{Plate(0, 0, 0), Plate(1, 5, 0)};
    Vector2 dir1, dir2;
    float ySize = 0, distance = 0;
    NameplateSolver::CheckIntersectionOfNameplates(plates[0], {}, plates[1], {}, dir1, dir2, ySize, distance);
    EXPECT_EQ(dir1, Vector2(0, 1));
    EXPECT_EQ(dir2, Vector2(0, -1));
    NameplateSolver(plates).ComputeNameplateOffsets();
    EXPECT_EQ(plates[0].offset, Vector2(0, 5));
    EXPECT_EQ(plates[1].offset, Vector2(0, -5));
}

// Half-overlap moves suit a plate with a single neighbour; here each plate overlaps two others.
// The first two find room one height either side, at -10 and 10, which leaves the middle to the
// third.
TEST(NameplateSolverTest, TheThirdOfThreePlatesOnOneSpotIsReplaced)
{
    std::vector<BuildingNameplate> plates{Plate(0, 0, 0), Plate(1, 0, 0), Plate(2, 0, 0)};
    NameplateSolver(plates).ComputeNameplateOffsets();
    // One plate height across the text line: the first up the screen (-y), the second down.
    EXPECT_EQ(plates[0].offset, Vector2(0, -10));
    EXPECT_EQ(plates[1].offset, Vector2(0, 10));
    EXPECT_EQ(plates[2].offset, Vector2(0, 0));
    EXPECT_FALSE(plates[0].nameplateReplaced);
    EXPECT_FALSE(plates[1].nameplateReplaced);
    // The replaced plate keeps a zero offset and still counts as placed, so placed alone does not
    // tell whether the name is shown in full.
    EXPECT_TRUE(plates[2].nameplateReplaced);
    for (const BuildingNameplate& p : plates)
        EXPECT_TRUE(p.placed);
}

TEST(NameplateSolverTest, ACrowdOfUnrotatedPlatesNeverMovesSidewaysWithoutRightAlignedPlaces)
{
    std::vector<BuildingNameplate> plates;
    // The formulas spread x over 0 to 28 and y over 0 to 9, below the width of 40 and the height
    // of 10, so every pair overlaps before solving.
    for (int32_t i = 0; i < 12; ++i)
        plates.push_back(Plate(i, static_cast<float>((i * 7) % 30), static_cast<float>((i * 3) % 12)));
    NameplateSolver(plates).ComputeNameplateOffsets();
    for (const BuildingNameplate& p : plates)
    {
        EXPECT_TRUE(p.placed) << p.uniqueIndex;
        // The comparison is exact because an unrotated plate's moves run straight across its text
        // line and should add nothing to x.
        EXPECT_EQ(p.offset.x, 0.0f) << p.uniqueIndex;
    }
    // Plates placed without a "*" overlap no other such plate.
    for (const BuildingNameplate& a : plates)
        for (const BuildingNameplate& b : plates)
            if (a.uniqueIndex < b.uniqueIndex && !a.nameplateReplaced && !b.nameplateReplaced)
                EXPECT_FALSE(NameplateSolver::CheckIntersectionOfNameplates(a, {}, b, {}))
                    << a.uniqueIndex << " and " << b.uniqueIndex;
}

} // namespace
} // namespace km

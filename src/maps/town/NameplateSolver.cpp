/*
 * Spreads overlapping plates by working in place on the caller's vector. ComputeNameplateOffsets
 * runs the passes, and they all rest on CheckIntersectionOfNameplates, which compares two plates
 * at trial offsets added to the offsets they already carry. The passes hand work to each other
 * through placed and numCollisionsDetected, so their order matters. A placed plate is not moved
 * again and becomes an obstacle for the later ones, so array order decides who gets contested
 * space.
 */
#include "maps/town/NameplateSolver.h"

#include <cmath>

namespace km {

namespace {

// Compared with half the distance between two centre lines, so lines up to 0.00002 apart count as
// one. ShiftStep also uses it to avoid normalizing a side of almost no length.
constexpr float pushTolerance = 0.00001f;

float Length(Vector2 v)
{
    return v.magnitude();
}

} // namespace

bool NameplateSolver::CheckIntersectionOfNameplates(const BuildingNameplate& p1, Vector2 t1,
                                                    const BuildingNameplate& p2, Vector2 t2,
                                                    Vector2& vectorNameplate1VerticalOffset,
                                                    Vector2& vectorNameplate2VerticalOffset, float& ySize,
                                                    float& distanceVertical)
{
    const float c1 = t1.y + p1.labelPosition.y + p1.height / 2.0f + p1.offset.y;
    const float c2 = t2.y + p2.labelPosition.y + p2.height / 2.0f + p2.offset.y;
    distanceVertical = std::fabs(c1 - c2);
    const float x1 = t1.x + p1.labelPosition.x + p1.offset.x;
    const float x2 = t2.x + p2.labelPosition.x + p2.offset.x;
    // The width of the plate whose upper-left corner lies further left (p1 on a tie).
    const float xSize = p2.upperLeftCorner.x < p1.upperLeftCorner.x
                            ? Length(p2.upperRightCorner - p2.upperLeftCorner)
                            : Length(p1.upperRightCorner - p1.upperLeftCorner);
    ySize = Length(p1.lowerLeftCorner - p1.upperLeftCorner) / 2.0f +
            Length(p2.lowerLeftCorner - p2.upperLeftCorner) / 2.0f;
    // Plates on one centre line go apart: the first up, the second down.
    const float middle = (c1 + c2) / 2.0f;
    // The sign of each centre's distance from the middle tells which way leads away from the other
    // plate. With centres at 0 and 4 the middle is 2, so the first is pushed down and the second
    // up.
    const float d1 = c1 - middle;
    const float d2 = c2 - middle;
    vectorNameplate1VerticalOffset = d1 > pushTolerance    ? Vector2(0.0f, 1.0f)
                                     : d1 < -pushTolerance ? Vector2(0.0f, -1.0f)
                                                           : Vector2(0.0f, 1.0f);
    vectorNameplate2VerticalOffset = d2 > pushTolerance    ? Vector2(0.0f, 1.0f)
                                     : d2 < -pushTolerance ? Vector2(0.0f, -1.0f)
                                                           : Vector2(0.0f, -1.0f);
    // Both tests are strict, so plates that just touch do not overlap. Two plates 10 high with
    // centres 10 apart are free, and so are labels 40 apart in x when the left plate is 40 wide;
    // at 30 apart they would still meet.
    return distanceVertical < ySize && std::fabs(x1 - x2) < xSize;
}

bool NameplateSolver::CheckIntersectionOfNameplates(const BuildingNameplate& p1, Vector2 t1,
                                                    const BuildingNameplate& p2, Vector2 t2)
{
    Vector2 dir1, dir2;
    float ySize = 0.0f, distanceVertical = 0.0f;
    return CheckIntersectionOfNameplates(p1, t1, p2, t2, dir1, dir2, ySize, distanceVertical);
}

int32_t NameplateSolver::GetNumberOfCollisionsNameplatesWithOffsetNameplate(const BuildingNameplate& p, Vector2 t,
                                                                           bool onlyCountPlaced,
                                                                           bool onlyCountUnplaced) const
{
    int32_t count = 0;
    for (const BuildingNameplate& q : plates)
    {
        // Identity goes by uniqueIndex rather than address because callers may pass a copy of a
        // plate. Two plates sharing an index would ignore each other.
        if (q.uniqueIndex == p.uniqueIndex || (onlyCountUnplaced && q.placed) || (onlyCountPlaced && !q.placed))
            continue;
        if (CheckIntersectionOfNameplates(p, t, q, Vector2(0.0f, 0.0f)))
            ++count;
    }
    return count;
}

bool NameplateSolver::CheckIntersectionOffsetNameplateAgainstOthers(const BuildingNameplate& p, Vector2 t,
                                                                    bool onlyCheckPlaced, bool onlyCheckUnplaced,
                                                                    const BuildingNameplate* skip) const
{
    for (const BuildingNameplate& q : plates)
    {
        if (q.uniqueIndex == p.uniqueIndex || (onlyCheckUnplaced && q.placed) || (onlyCheckPlaced && !q.placed))
            continue;
        if (skip && q.uniqueIndex == skip->uniqueIndex)
            continue;
        if (CheckIntersectionOfNameplates(p, t, q, Vector2(0.0f, 0.0f)))
            return true;
    }
    return false;
}

// With recomputeNumberOfCollision false, the first loop trusts the stored counts, so a plate whose
// count an earlier step brought to zero is placed without a new test.
void NameplateSolver::ComputeAndPlaceZeroCollisionsNameplates(bool recomputeNumberOfCollision)
{
    for (BuildingNameplate& p : plates)
    {
        if (recomputeNumberOfCollision)
            p.numCollisionsDetected = GetNumberOfCollisionsNameplatesWithOffsetNameplate(p, Vector2(), false, false);
        if (p.numCollisionsDetected == 0)
            p.placed = true;
    }
    if (!allowRight)
        return;
    for (BuildingNameplate& p : plates)
    {
        if (p.placed)
            continue;
        // For a plate reaching from x 0 to 40 this is a shift of -40, so it is tried from -40 to
        // 0. Here unplaced plates block the spot too, unlike in FreeAt, which looks at placed ones
        // only.
        const Vector2 right = RightAligned(p);
        const int32_t n = GetNumberOfCollisionsNameplatesWithOffsetNameplate(p, right, false, false);
        p.numCollisionsDetected = n;
        if (n == 0)
        {
            // The trial offset was tested on top of the plate's own offset but is stored by
            // assignment. The two agree because an unplaced plate is expected to have a zero
            // offset; the solver writes an offset only together with placed.
            p.offset = right;
            p.placed = true;
        }
    }
}

void NameplateSolver::PairStep()
{
    for (size_t i = 0; i < plates.size(); ++i)
    {
        if (plates[i].placed || plates[i].numCollisionsDetected != 1)
            continue;
        // A copy, so that the trials below keep working from the plate's state before any write to
        // the vector.
        const BuildingNameplate P = plates[i];
        // The first unplaced plate that overlaps P, both at their own places.
        size_t k = plates.size();
        Vector2 dir1, dir2;
        float ySize = 0.0f, distanceVertical = 0.0f;
        for (size_t j = 0; j < plates.size(); ++j)
        {
            if (j == i || plates[j].placed)
                continue;
            if (CheckIntersectionOfNameplates(P, Vector2(), plates[j], Vector2(), dir1, dir2, ySize,
                                              distanceVertical))
            {
                // Stopping here also keeps dir1, dir2, ySize and distanceVertical as this pair
                // left them; the moves below are built from them.
                k = j;
                break;
            }
        }
        if (k == plates.size())
        {
            plates[i].placed = true;
            plates[i].numCollisionsDetected = 0;
            continue;
        }
        const BuildingNameplate K = plates[k];
        if (K.numCollisionsDetected == 1)
        {
            // Each is the other's only collision: both move half the overlap apart.
            const float d = (ySize - std::fabs(distanceVertical)) / 2.0f;
            // Two plates 10 high with centres at 0 and 4 have ySize 10 and d 3. They go to -3 and
            // 7, exactly 10 apart, which the strict test accepts.
            const Vector2 mP = dir1 * d;
            const Vector2 mK = dir2 * d;
            const Vector2 rP = RightAligned(P);
            const Vector2 rK = RightAligned(K);
            const auto placeBoth = [&](Vector2 offsetP, Vector2 offsetK) {
                plates[i].offset = offsetP;
                plates[k].offset = offsetK;
                plates[i].placed = plates[k].placed = true;
            };
            // The moved plate must be marked placed first, so that the test of the other one sees
            // it as an obstacle.
            const auto placeOne = [&](size_t moved, size_t other, Vector2 offset) {
                plates[moved].offset = offset;
                plates[moved].placed = true;
                if (FreeAt(plates[other], Vector2()))
                    plates[other].placed = true;
            };
            // Tried from the smallest change up: both move, then both with one right-aligned, then
            // one alone takes the whole overlap (6 in the example above). If nothing fits, both
            // stay unplaced for the later steps.
            if (FreeAt(P, mP, &K) && FreeAt(K, mK, &P))
                placeBoth(mP, mK);
            else if (allowRight && FreeAt(P, rP + mP, &K) && FreeAt(K, mK, &P))
                placeBoth(rP + mP, mK);
            else if (allowRight && FreeAt(P, mP, &K) && FreeAt(K, rK + mK, &P))
                placeBoth(mP, rK + mK);
            else if (FreeAt(P, mP * 2.0f))
                placeOne(i, k, mP * 2.0f);
            else if (FreeAt(K, mK * 2.0f))
                placeOne(k, i, mK * 2.0f);
            else if (allowRight && FreeAt(P, rP + mP * 2.0f))
                placeOne(i, k, rP + mP * 2.0f);
            else if (allowRight && FreeAt(K, rK + mK * 2.0f))
                placeOne(k, i, rK + mK * 2.0f);
            plates[k].numCollisionsDetected = plates[i].placed ? 0 : 1;
        }
        else if (K.numCollisionsDetected >= 2)
        {
            // K overlaps others as well, so only P moves. A full ySize along dir1 clears K however
            // close the centres were.
            const Vector2 mP = dir1 * ySize;
            const Vector2 rP = RightAligned(P);
            std::optional<Vector2> place;
            if (FreeAt(P, mP))
                place = mP;
            else if (FreeAt(P, -mP))
                place = -mP;
            else if (allowRight && FreeAt(P, rP + mP))
                place = rP + mP;
            else if (allowRight && FreeAt(P, rP - mP))
                place = rP - mP;
            if (place)
            {
                plates[i].offset = *place;
                plates[i].placed = true;
                // K has lost one collision. Falling from 2 to 1 makes it a candidate for this
                // loop, if it comes later in the array, or for the next round.
                --plates[k].numCollisionsDetected;
            }
        }
    }
}

// Takes the plates the pair step could not settle, whatever their count, and tries one height to
// either side of the text line, first unaligned and then right-aligned.
void NameplateSolver::ShiftStep()
{
    for (BuildingNameplate& plate : plates)
    {
        if (plate.placed)
            continue;
        const BuildingNameplate P = plate;
        const Vector2 across = P.upperLeftCorner - P.lowerLeftCorner;
        // A side of almost no length gives a zero direction, so the plate is then tried at its own
        // place.
        const Vector2 u = Length(across) <= pushTolerance ? Vector2() : across.normalized();
        const Vector2 t = u * P.height;
        const Vector2 r = RightAligned(P);
        std::optional<Vector2> place;
        if (FreeAt(P, t))
            place = t;
        else if (FreeAt(P, -t))
            place = -t;
        else if (allowRight && FreeAt(P, r + t))
            place = r + t;
        else if (allowRight && FreeAt(P, r - t))
            place = r - t;
        if (place)
        {
            plate.offset = *place;
            plate.placed = true;
        }
    }
}

void NameplateSolver::ComputeNameplateOffsets()
{
    for (int32_t round = 0; round < 3; ++round)
    {
        // Only the first round counts from the geometry for every plate; later rounds build on the
        // counts the steps have left.
        ComputeAndPlaceZeroCollisionsNameplates(round == 0);
        PairStep();
        ComputeAndPlaceZeroCollisionsNameplates(false);
        ShiftStep();
    }
    ComputeAndPlaceZeroCollisionsNameplates(false);
    for (BuildingNameplate& plate : plates)
        if (!plate.placed)
        {
            // Placed is set here as well, so on return it holds for all plates, and
            // nameplateReplaced alone tells which ones found no place.
            plate.placed = true;
            plate.nameplateReplaced = true;
        }
}

} // namespace km

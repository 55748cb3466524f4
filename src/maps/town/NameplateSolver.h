#pragma once

#include "maps/town/BuildingNameplate.h"

#include <optional>
#include <vector>

namespace km {

// Moves overlapping name plates apart, deterministically: three rounds of
// placing plates without collisions, pushing pairs that only overlap each
// other half their overlap apart, and shifting the rest one plate height
// across their text line; what still finds no free place ends placed where
// it stands and marked replaced. Every comparison is in single floats with
// strict tests in array order, so the same plates always give the same
// result. The work is quadratic in the number of plates per pass.
class NameplateSolver
{
public:
    using Plates = std::vector<BuildingNameplate>;

    // Whether p1 at trial offset t1 overlaps p2 at t2, with the push
    // directions, the summed half heights and the centre lines' distance.
    static bool CheckIntersectionOfNameplates(const BuildingNameplate& p1, Vector2 t1, const BuildingNameplate& p2,
                                              Vector2 t2, Vector2& vectorNameplate1VerticalOffset,
                                              Vector2& vectorNameplate2VerticalOffset, float& ySize,
                                              float& distanceVertical);
    static bool CheckIntersectionOfNameplates(const BuildingNameplate& p1, Vector2 t1, const BuildingNameplate& p2,
                                              Vector2 t2);

    explicit NameplateSolver(Plates& plates, bool allowRightAlignedNameplates = false)
        : plates(plates), allowRight(allowRightAlignedNameplates)
    {
    }

    // How many other plates p at t overlaps (each at its own offset).
    int32_t GetNumberOfCollisionsNameplatesWithOffsetNameplate(const BuildingNameplate& p, Vector2 t,
                                                              bool onlyCountPlaced, bool onlyCountUnplaced) const;
    // Whether p at t overlaps any other plate the filter keeps (skip left out).
    bool CheckIntersectionOffsetNameplateAgainstOthers(const BuildingNameplate& p, Vector2 t, bool onlyCheckPlaced,
                                                       bool onlyCheckUnplaced,
                                                       const BuildingNameplate* skip = nullptr) const;
    void ComputeAndPlaceZeroCollisionsNameplates(bool recomputeNumberOfCollision);
    // The whole solver: on return every plate is placed.
    void ComputeNameplateOffsets();

private:
    // R(p): the shift that ends the text at the anchor instead of starting there.
    static Vector2 RightAligned(const BuildingNameplate& p) { return p.upperLeftCorner - p.upperRightCorner; }
    bool FreeAt(const BuildingNameplate& p, Vector2 t, const BuildingNameplate* skip = nullptr) const
    {
        return !CheckIntersectionOffsetNameplateAgainstOthers(p, t, true, false, skip);
    }
    void PairStep();
    void ShiftStep();

    Plates& plates;
    bool allowRight;
};

} // namespace km

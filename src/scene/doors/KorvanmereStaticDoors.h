#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "scene/doors/StaticDoor.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace km {

class KorvanmereRMBBlock;

// The fixed doors of a block, interior or dungeon block, on the root object
// that holds them (the holder). A held door's world position is
//     holder rotation × (buildingMatrix · centre) + holder position,
// a loose record's (one handed out with its owner, or read from a save)
//     ownerRotation × (buildingMatrix · centre) + ownerPosition;
// an all-zero ownerRotation leaves the position unrotated. A door faces
// along its normal turned by the rotation of its buildingMatrix.
//
// On its first frame the component puts a solid box ("DungeonExit", 1.25 ×
// 2.25 × 0.05) over every dungeon exit, so that the player cannot walk out
// through it.
class KorvanmereStaticDoors : public Component
{
public:
    static constexpr const char* dungeonExitName = "DungeonExit";

    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereStaticDoors>(*this); }

    std::vector<StaticDoor> Doors;

    // Whether the point lies in a door's box (the world-axis-aligned box
    // around the door's turned box). Of overlapping doors the one whose
    // face is nearest to the point wins; of faces equally near, a dungeon
    // exit, else the later door.
    bool HasHit(const Vector3& point, StaticDoor& doorOut) const;

    // The nearest door of the type (any for None) and building record (any
    // for −1) to the player; false, (0, 0, 0) and −1 when none qualifies.
    // The earliest door wins a tie.
    bool FindClosestDoorToPlayer(const Vector3& playerPos, int32_t record, Vector3& doorPosOut,
                                 int32_t& doorIndexOut, DoorTypes requiredDoorType = DoorTypes::None) const;

    // World position and facing (unit, or zero) of the held door at the
    // index; throws std::out_of_range for an index outside Doors.
    Vector3 GetDoorPosition(int32_t index) const;
    Vector3 GetDoorNormal(int32_t index) const;
    // The street door of a building: among the doors of the record (any for
    // -1), the lowest one farthest (horizontally) from the spawn parent.
    // False only without a door array; (0, 0, 0) and -1 when none qualified.
    bool FindLowestOutermostDoor(int32_t record, Vector3& doorPosOut, int32_t& doorIndexOut) const;

    // The town block this collection belongs to: the KorvanmereRMBBlock on
    // the holder or its nearest ancestor, or nullptr.
    KorvanmereRMBBlock* GetParentRMBBlock() const;

    // --- loose records ---

    // The nearest door to the player; false (position = playerPos, index
    // −1) for no doors.
    static bool FindClosestDoorToPlayer(const Vector3& playerPos, std::span<const StaticDoor> doors,
                                        Vector3& doorPosOut, int32_t& doorIndexOut);
    // The position of the nearest door, which is copied out; `position`
    // itself (and an empty door) when there are no doors.
    static Vector3 FindClosestDoor(const Vector3& position, std::span<const StaticDoor> doors,
                                   StaticDoor& closestDoorOut);
    static Vector3 GetDoorPosition(const StaticDoor& door);
    static Vector3 GetDoorNormal(const StaticDoor& door);
    // Copies of every door of the type in the collections, in order, with
    // ownerPosition and ownerRotation set to their holder's world pose.
    static std::vector<StaticDoor> FindDoorsInCollections(std::span<KorvanmereStaticDoors* const> collections,
                                                          DoorTypes type);

protected:
    void Start() override;

private:
    const StaticDoor& DoorAt(int32_t index) const;
    Vector3 HeldPosition(const StaticDoor& door) const;
};

} // namespace km

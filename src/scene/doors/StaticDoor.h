#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "scene/readers/DoorTypes.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace km {

// A door of a building, interior or dungeon block: a marked quad inside a
// model, found again by player activation and the enter/exit logic. Saves
// keep these records (the player's `exteriorDoors`) under the field names
// below.
struct StaticDoor
{
    // Building key of the door's building; 0 where the layout sets none.
    int32_t buildingKey = 0;
    // World pose of the object that holds the door's collection: zero (all
    // four rotation components too) in a stored collection, filled in when
    // doors are handed out with their owner.
    Vector3 ownerPosition;
    Quaternion ownerRotation{0.0f, 0.0f, 0.0f, 0.0f};
    // Placement of the door's model in its holder (block or interior space).
    Matrix4x4 buildingMatrix = Matrix4x4::identity();
    DoorTypes doorType = DoorTypes::None;
    int32_t blockIndex = 0;
    // Building record within the block (0 for the doors of town props).
    int32_t recordIndex = 0;
    // Index of the door within its model.
    int32_t doorIndex = 0;
    // Midpoint of the door quad in model space, scene units.
    Vector3 centre;
    // x: the larger of the quad's x and z extents; y: the larger of its y
    // extent and x; z: the smaller of those two.
    Vector3 size;
    // The door's normal in model space.
    Vector3 normal;
};

// JSON with the record's field names; vectors as {x, y, z}, quaternions as
// {x, y, z, w} and the matrix as {m00 … m33} (row, column). Missing fields
// keep their defaults.
void to_json(nlohmann::ordered_json& json, const StaticDoor& door);
void from_json(const nlohmann::ordered_json& json, StaticDoor& door);
void to_json(nlohmann::json& json, const StaticDoor& door);
void from_json(const nlohmann::json& json, StaticDoor& door);

} // namespace km

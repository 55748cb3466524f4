#include "scene/doors/KorvanmereStaticDoors.h"

#include "engine/physics/colliders/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "scene/doors/EnclosingBox.h"
#include "scene/factory/KorvanmereRMBBlock.h"
#include "scene/factory/SceneObjectHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace km {

namespace {

// Faces nearer to a hit than this to each other count as equally near.
constexpr float nearTolerance = 1e-3f;

// The rotation that turns a door's forward axis to its facing, world up kept up.
Quaternion FacingRotation(const StaticDoor& door)
{
    const Vector3 facing = SceneObjectHelper::QuaternionFromMatrix(door.buildingMatrix) * door.normal;
    return Quaternion::LookRotation(facing, Vector3::up());
}

// The index and position of the nearest of `count` doors to `from` (the
// earliest wins a tie), among those that `positionOf` gives a position for;
// false when none qualifies.
template <typename PositionOf>
bool FindNearest(const Vector3& from, size_t count, PositionOf positionOf, Vector3& positionOut, int32_t& indexOut)
{
    float nearest = std::numeric_limits<float>::max();
    bool found = false;
    for (size_t i = 0; i < count; ++i)
    {
        const std::optional<Vector3> position = positionOf(i);
        if (!position)
            continue;
        const float distance = Vector3::Distance(from, *position);
        if (!found || distance < nearest)
        {
            found = true;
            nearest = distance;
            positionOut = *position;
            indexOut = static_cast<int32_t>(i);
        }
    }
    return found;
}

} // namespace

const StaticDoor& KorvanmereStaticDoors::DoorAt(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= Doors.size())
        throw std::out_of_range(fmt::format("KorvanmereStaticDoors: there is no door {0} of {1}.", index, Doors.size()));
    return Doors[static_cast<size_t>(index)];
}

Vector3 KorvanmereStaticDoors::HeldPosition(const StaticDoor& door) const
{
    return transform().rotation() * door.buildingMatrix.MultiplyPoint3x4(door.centre) + transform().position();
}

void KorvanmereStaticDoors::Start()
{
    for (const StaticDoor& door : Doors)
    {
        if (door.doorType != DoorTypes::DungeonExit)
            continue;
        SceneObject* blocker = SceneObject::Create(dungeonExitName, &transform());
        blocker->transform().SetPositionAndRotation(HeldPosition(door), FacingRotation(door));
        auto* box = blocker->AddComponent<BoxCollider>();
        box->SetCenter(Vector3::zero());
        box->SetSize(Vector3(1.25f, 2.25f, 0.05f));
    }
}

bool KorvanmereStaticDoors::HasHit(const Vector3& point, StaticDoor& doorOut) const
{
    doorOut = StaticDoor{};
    bool found = false;
    float nearest = std::numeric_limits<float>::max();
    for (const StaticDoor& door : Doors)
    {
        const Vector3 centre = HeldPosition(door);
        if (!EnclosingBox::Of(centre, FacingRotation(door), door.size).Contains(point))
            continue;
        // The boxes are as deep as the door is wide, so the faces on the two
        // sides of a thin door piece share the point: the face nearest to it
        // is the one struck. Of faces equally near, a dungeon exit wins,
        // else the later door.
        const Vector3 normal = (transform().rotation() * door.buildingMatrix.MultiplyVector(door.normal)).normalized();
        const float distance = std::fabs(Vector3::Dot(point - centre, normal));
        const bool nearer = distance < nearest - nearTolerance;
        const bool asNear = !nearer && distance <= nearest + nearTolerance;
        if (found && !nearer && !(asNear && doorOut.doorType != DoorTypes::DungeonExit))
            continue;
        doorOut = door;
        nearest = std::min(distance, nearest);
        found = true;
    }
    return found;
}

bool KorvanmereStaticDoors::FindClosestDoorToPlayer(const Vector3& playerPos, int32_t record, Vector3& doorPosOut,
                                                    int32_t& doorIndexOut, DoorTypes requiredDoorType) const
{
    doorPosOut = Vector3::zero();
    doorIndexOut = -1;
    return FindNearest(playerPos, Doors.size(), [&](size_t i) -> std::optional<Vector3> {
        const StaticDoor& door = Doors[i];
        if (requiredDoorType != DoorTypes::None && door.doorType != requiredDoorType)
            return std::nullopt;
        if (record != -1 && door.recordIndex != record)
            return std::nullopt;
        return HeldPosition(door);
    }, doorPosOut, doorIndexOut);
}

Vector3 KorvanmereStaticDoors::GetDoorPosition(int32_t index) const { return HeldPosition(DoorAt(index)); }

Vector3 KorvanmereStaticDoors::GetDoorNormal(int32_t index) const
{
    const StaticDoor& door = DoorAt(index);
    return (transform().rotation() * door.buildingMatrix.MultiplyVector(door.normal)).normalized();
}

KorvanmereRMBBlock* KorvanmereStaticDoors::GetParentRMBBlock() const
{
    return GetComponentInParent<KorvanmereRMBBlock>();
}

bool KorvanmereStaticDoors::FindClosestDoorToPlayer(const Vector3& playerPos, std::span<const StaticDoor> doors,
                                                    Vector3& doorPosOut, int32_t& doorIndexOut)
{
    doorPosOut = playerPos;
    doorIndexOut = -1;
    return FindNearest(playerPos, doors.size(), [&](size_t i) -> std::optional<Vector3> {
        return GetDoorPosition(doors[i]);
    }, doorPosOut, doorIndexOut);
}

Vector3 KorvanmereStaticDoors::FindClosestDoor(const Vector3& position, std::span<const StaticDoor> doors,
                                               StaticDoor& closestDoorOut)
{
    closestDoorOut = StaticDoor{};
    Vector3 doorPosition;
    int32_t index = -1;
    if (!FindClosestDoorToPlayer(position, doors, doorPosition, index))
        return position;
    closestDoorOut = doors[static_cast<size_t>(index)];
    return doorPosition;
}

Vector3 KorvanmereStaticDoors::GetDoorPosition(const StaticDoor& door)
{
    // The quaternion product leaves a vector unchanged for the all-zero
    // rotation of a record whose owner was never filled in.
    return door.ownerRotation * door.buildingMatrix.MultiplyPoint3x4(door.centre) + door.ownerPosition;
}

Vector3 KorvanmereStaticDoors::GetDoorNormal(const StaticDoor& door)
{
    return (door.ownerRotation * door.buildingMatrix.MultiplyVector(door.normal)).normalized();
}

std::vector<StaticDoor> KorvanmereStaticDoors::FindDoorsInCollections(
    std::span<KorvanmereStaticDoors* const> collections, DoorTypes type)
{
    std::vector<StaticDoor> found;
    for (const KorvanmereStaticDoors* collection : collections)
    {
        if (!collection)
            continue;
        const Vector3 position = collection->transform().position();
        const Quaternion rotation = collection->transform().rotation();
        for (const StaticDoor& door : collection->Doors)
        {
            if (door.doorType != type)
                continue;
            StaticDoor copy = door;
            copy.ownerPosition = position;
            copy.ownerRotation = rotation;
            found.push_back(copy);
        }
    }
    return found;
}

} // namespace km

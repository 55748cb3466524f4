/*
 * Turns a person model once towards a door of the interior it stands in. The start step checks
 * that the model hangs under the current interior and switches its colliders off around the
 * search. The search takes the closest static building door as a first candidate, then lets each
 * action door compete with it on sight first and distance second. The winner gives the point the
 * model looks at.
 */
#include "mods/replacement/NPCModelRotator.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/scene/SceneObject.h"
#include "mods/replacement/ComponentsInChildren.h"
#include "player/transitions/PlayerEnterExit.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "utility/KMCLayerMasks.h"

#include <limits>
#include <optional>

namespace km {
namespace {

// The ray stops 0.5 short of the target so that the door itself does not count as an obstacle: for
// a door 3 units away it is 2.5 long.
bool InSight(const Vector3& from, const Vector3& to, float distance)
{
    return !Physics::RayHit(from, (to - from).normalized(), distance - NPCModelRotator::sightMargin,
                            KMCLayerMasks::CorporealMask());
}

} // namespace

bool NPCModelRotator::AllowFlatRotation() const
{
    // Only the direct parent's name is compared; a model without a parent may be rotated.
    const Transform* parent = transform().parent();
    return !parent || parent->sceneObject().name() != KorvanmereInterior::peopleFlats;
}

void NPCModelRotator::ReadTemplate(SceneObject& object, const nlohmann::json&)
{
    object.AddComponent<NPCModelRotator>();
}

void NPCModelRotator::Start()
{
    const PlayerEnterExit* enterExit = PlayerEnterExit::Current();
    if (!enterExit || !enterExit->InteriorParent || &transform().root() != &enterExit->InteriorParent->transform())
        return;
    // Its own colliders must not block the rays it casts.
    const std::vector<Collider*> colliders = sceneObject().GetComponents<Collider>();
    for (Collider* collider : colliders)
        collider->SetEnabled(false);
    FaceDoor();
    for (Collider* collider : colliders)
        collider->SetEnabled(true);
}

void NPCModelRotator::FaceDoor()
{
    Transform& interiorRoot = transform().root();
    const Vector3 position = transform().position();

    std::optional<Vector3> staticDoor;
    float best = std::numeric_limits<float>::max();
    bool seen = false;
    const std::vector<KorvanmereStaticDoors*> staticDoors = ComponentsInChildren<KorvanmereStaticDoors>(interiorRoot);
    Vector3 doorPosition;
    int32_t doorIndex = -1;
    if (!staticDoors.empty() &&
        staticDoors.front()->FindClosestDoorToPlayer(position, -1, doorPosition, doorIndex, DoorTypes::Building))
    {
        // This door is the one to beat: its distance and visibility seed `best` and `seen`.
        staticDoor = staticDoors.front()->GetDoorPosition(doorIndex);
        best = Vector3::Distance(position, *staticDoor);
        seen = InSight(position, *staticDoor, best);
    }

    std::optional<Vector3> actionDoor;
    for (KorvanmereActionDoor* door : ComponentsInChildren<KorvanmereActionDoor>(interiorRoot))
    {
        const Vector3 centre = door->transform().position() + door->transform().right() * actionDoorCentreOffset;
        const float distance = Vector3::Distance(position, centre);
        const bool visible = InSight(position, centre, distance);
        // Sight outranks distance. If the static door is 4 away and hidden, an action door in view
        // at 6 replaces it, and a hidden one at 5 is then refused because `seen` is set. Among
        // doors in view the nearer wins.
        const bool take = visible ? (!seen || distance < best) : (!seen && distance < best);
        if (!take)
            continue;
        actionDoor = centre;
        best = distance;
        seen = seen || visible;
    }

    // `actionDoor` is set only when it has beaten the static door, so it goes first here. With
    // neither, the model keeps its rotation.
    const std::optional<Vector3> target = actionDoor ? actionDoor : staticDoor;
    if (target)
        transform().LookAt(Vector3(target->x, position.y, target->z));
}

} // namespace km

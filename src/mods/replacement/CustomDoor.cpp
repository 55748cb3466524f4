/*
 * Lets doors modelled into a replacement building stand in for its classic ones. ReadTemplate
 * attaches the component, Awake settles its trigger box, InitDoors copies a classic record into
 * it, and HasHit later hands that record to the caller testing a ray hit. InitDoors has to run
 * before HasHit can succeed, since a door without a record is only logged.
 */
#include "mods/replacement/CustomDoor.h"

#include "mods/replacement/ComponentsInChildren.h"

#include "engine/Log.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace km {
namespace {

// "default" objects (a model's unnamed part) go by their parent's name.
std::string DoorName(const SceneObject& object)
{
    // A part "default" under "House" is logged as "House\default"; without a parent it stays
    // "default".
    if (object.name() == "default" && object.transform().parent())
        return object.transform().parent()->sceneObject().name() + "\\default";
    return object.name();
}

} // namespace

std::unique_ptr<Component> CustomDoor::Clone() const
{
    auto copy = std::make_unique<CustomDoor>(*this);
    // The copied handle still points at the original's collider; once it is emptied, the copy's
    // Awake looks up the box on its own object.
    if (DoorTrigger && &DoorTrigger->sceneObject() == &sceneObject())
        copy->DoorTrigger.Reset();
    return copy;
}

void CustomDoor::Awake()
{
    if (!DoorTrigger)
        DoorTrigger = GetComponent<BoxCollider>();
    if (DoorTrigger)
        DoorTrigger->SetIsTrigger(true);
}

bool CustomDoor::InitDoors(SceneObject& building, std::span<const StaticDoor> staticDoors, int32_t buildingKey)
{
    bool dontCreateStaticDoors = false;
    for (CustomDoor* door : ComponentsInChildren<CustomDoor>(building.transform()))
    {
        if (door->DisableClassicDoors)
            dontCreateStaticDoors = true;
        // With an empty array even index 0 lands here, is logged, and the check below then leaves
        // staticDoor unset.
        if (door->StaticDoorCopied < 0 || door->StaticDoorCopied >= static_cast<int32_t>(staticDoors.size()))
        {
            Log::Error(fmt::format("StaticDoorCopied for model {0} is outside the valid range for it's Static Door "
                                   "array. Defaulting to 0",
                                   DoorName(door->sceneObject())));
            door->StaticDoorCopied = 0;
        }
        if (staticDoors.empty())
            continue;
        StaticDoor copy = staticDoors[static_cast<size_t>(door->StaticDoorCopied)];
        // The key goes into the copy, so the caller's array keeps its own value.
        copy.buildingKey = buildingKey;
        door->staticDoor = copy;
    }
    return dontCreateStaticDoors;
}

bool CustomDoor::HasHit(const RaycastHit& hit, StaticDoor& door)
{
    // Cleared first, so that both false returns leave an empty record.
    door = StaticDoor();
    Transform* transform = hit.transform();
    if (!transform)
        return false;
    for (CustomDoor* custom : transform->sceneObject().GetComponents<CustomDoor>())
    {
        // A miss does not end the search: another custom door on the same object may hold the
        // point.
        if (!custom->DoorTrigger || !custom->DoorTrigger->bounds().Contains(hit.point))
            continue;
        if (custom->staticDoor)
        {
            door = *custom->staticDoor;
            return true;
        }
        Log::Error(fmt::format("Static door for {0} is not set.", transform->sceneObject().name()));
    }
    return false;
}

void CustomDoor::ReadTemplate(SceneObject& object, const nlohmann::json& fields)
{
    CustomDoor* door = object.AddComponent<CustomDoor>();
    door->DisableClassicDoors = fields.value("DisableClassicDoors", false);
    door->StaticDoorCopied = fields.value("StaticDoorCopied", 0);
}

} // namespace km

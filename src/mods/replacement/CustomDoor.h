#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "scene/doors/StaticDoor.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace km {

class BoxCollider;
class SceneObject;
struct RaycastHit;

// A door that a replacement building brings with its model: it acts as one
// of the building's classic doors (copied at layout with the building's
// key), opened where its trigger box is hit. Main thread only.
class CustomDoor final : public Component
{
public:
    // A copy whose trigger was the original's own collider takes its own.
    std::unique_ptr<Component> Clone() const override;

    // The classic door this one acts as; set at layout.
    std::optional<StaticDoor> staticDoor;
    // The building's classic doors are then not created.
    bool DisableClassicDoors = false;
    // The classic door whose record is copied.
    int32_t StaticDoorCopied = 0;
    // The activation volume; the object's own box collider when unset.
    Handle<BoxCollider> DoorTrigger;

    // Gives every custom door of the building (object and children) its
    // classic door; an index out of range is logged and becomes 0. True
    // when one of them asks that the classic doors be left out.
    static bool InitDoors(SceneObject& building, std::span<const StaticDoor> staticDoors, int32_t buildingKey);
    // The door record of the first custom door on the hit object whose
    // trigger holds the hit point; false (door empty) for none.
    static bool HasHit(const RaycastHit& hit, StaticDoor& door);

    // Adds one to `object` from a template's fields ("DisableClassicDoors",
    // "StaticDoorCopied").
    static void ReadTemplate(SceneObject& object, const nlohmann::json& fields);

protected:
    void Awake() override;
};

} // namespace km

#pragma once

#include "engine/scene/Component.h"
#include "mods/replacement/IObjectPositioner.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace km {

class SceneObject;

// A person model of a building interior that turns (yaw only) to face a
// door of its room: the nearest door it can see, else the nearest one.
// Acts once, when it starts, and only inside the current interior. Main
// thread only.
class NPCModelRotator final : public Component, public IObjectPositioner
{
public:
    // Action doors are judged by their middle, this far along their right.
    static constexpr float actionDoorCentreOffset = 0.6f;
    // A door counts as seen when a ray this much shorter than the way to it
    // hits nothing.
    static constexpr float sightMargin = 0.5f;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<NPCModelRotator>(*this); }
    // False for the people flats of an interior, which keep their own yaw.
    bool AllowFlatRotation() const override;

    // Adds one to `object` (the template has no fields).
    static void ReadTemplate(SceneObject& object, const nlohmann::json& fields);

protected:
    void Start() override;

private:
    void FaceDoor();
};

} // namespace km

#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace km {

// Makes the colliders on its object and its children a moving body, moved
// by setting positions (no gravity, no forces): moving platforms, doors and
// missiles. Between fixed steps they are followed along a straight path in
// sub-steps, so that a fast body meets what it crosses; a body that moved
// faster than 100 units per second counts as teleported and is not followed. They send trigger
// events with triggers and collision events with solid colliders they touch
// (ContactListener); colliders of one body never touch each other.
class KinematicBody : public Component
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<KinematicBody>(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace km

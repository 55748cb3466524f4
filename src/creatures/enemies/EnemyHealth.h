#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>

namespace km {

class EnemyMotor;
class MobileUnit;
class SceneObject;

// A plain hit-point pool for simple objects that take blows without a rules
// entity. Below 0 the object is sent "Die". Main thread only.
class EnemyHealth : public Component
{
public:
    float Health = 50.0f;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<EnemyHealth>(*this); }

    // Health drops by the amount; below 0 "Die" goes to the own object; the
    // motor turns on the player; a sprite bleeds its record's blood at the
    // hit position.
    void RemoveHealth(SceneObject* sendingPlayer, float amount, const Vector3& hitPosition);

protected:
    void Start() override;

private:
    Handle<EnemyMotor> motor;
    Handle<MobileUnit> mobile;
};

} // namespace km

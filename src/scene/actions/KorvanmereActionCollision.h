#pragma once

#include "engine/scene/Handle.h"
#include "scene/actions/KorvanmereAction.h"
#include "scene/actions/PlayerCollisionHandler.h"

namespace km {

// The walk-on and walk-into trigger of an action object: a contact of the
// player's character controller is remembered, and each fixed step, at
// most once per Timeout and only while the player is moving, passed to the
// object's action.
class KorvanmereActionCollision : public PlayerCollisionHandler
{
public:
    bool Colliding = false;
    // The shortest time between two activations, seconds.
    float Timeout = 0.12f;
    KorvanmereAction::TriggerTypes CollisionType = KorvanmereAction::TriggerTypes::None;
    // The object's action; taken on the first frame when not set.
    Handle<KorvanmereAction> action;

    void OnCharacterCollided(const ControllerColliderHit& hit, Transform& other) override;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereActionCollision>(*this); }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    float timer = 0.0f;
    Handle<SceneObject> player;
};

} // namespace km

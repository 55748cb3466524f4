#pragma once

#include "engine/scene/Component.h"

namespace km {

class CharacterController;
class PlayerHeightChanger;
class PlayerMotor;
class PlayerMoveScanner;

// Watches the ceiling over the player's head each frame: a moving action
// object (a lift, a sinking ceiling) coming down on a standing player makes
// it crouch; one that comes further down on a crouched, grounded player
// kills it. Static geometry, still actions and the classic box model never
// crush. On the player's object. Main thread only.
class PlayerCrush : public Component
{
public:
    static constexpr const char* BoxModelDescription = "BOX";

    float PreviousHeightHit() const { return previousHeightHit; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    PlayerHeightChanger* heightChanger = nullptr;
    PlayerMotor* playerMotor = nullptr;
    CharacterController* controller = nullptr;
    PlayerMoveScanner* moveScanner = nullptr;
    float previousHeightHit = 0.0f;
};

} // namespace km

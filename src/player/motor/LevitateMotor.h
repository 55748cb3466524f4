#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace km {

class CharacterController;
class PlayerGroundMotor;
class PlayerMotor;
class PlayerSpeedChanger;

// Moves the player while it levitates (an effect or no-clip) or swims in
// dungeon water: once per frame, where the camera looks, up with the jump
// or float-up action and down with crouch or float-down, at the levitation
// or the swimming speed; an overloaded swimmer sinks and a rising one stops
// at the water's surface. The player motor builds no movement meanwhile.
// On the player's object. Main thread only.
class LevitateMotor : public Component
{
public:
    static constexpr float standardLevitateMoveSpeed = 4.0f;
    // Carried weight x 4 above this overloads a swimmer.
    static constexpr float overloadedWeight = 250.0f;

    bool IsLevitating() const { return playerLevitating; }
    // A change cancels the motor's movement once.
    void SetLevitating(bool levitating);
    bool IsSwimming() const { return playerSwimming; }
    void SetSwimming(bool swimming);
    float LevitateMoveSpeed() const { return levitateMoveSpeed; }
    void SetLevitateMoveSpeed(float value) { levitateMoveSpeed = value; }

    // Adds one contribution (a unit direction) to this frame's movement.
    void AddMovement(const Vector3& direction, bool upOrDown);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FindCompanions();
    // -(block water level) x 0.025: the scene height of the water surface.
    static float WaterSurfaceHeight();

    bool playerLevitating = false;
    bool playerSwimming = false;
    PlayerMotor* playerMotor = nullptr;
    PlayerSpeedChanger* speedChanger = nullptr;
    PlayerGroundMotor* groundMotor = nullptr;
    CharacterController* controller = nullptr;
    float levitateMoveSpeed = standardLevitateMoveSpeed;
    float moveSpeed = standardLevitateMoveSpeed;
    Vector3 moveDirection;
};

} // namespace km

#pragma once

#include "engine/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>

namespace km {

class CharacterController;
class LevitateMotor;
class PlayerEnterExit;
class PlayerMotor;
class SceneObject;

// Changes the height of the player's character controller and glides the
// first-person camera (a child of the player's object, whose local height
// it sets) with it: crouching and standing up, mounting and dismounting,
// sinking into deep exterior water and rising out of it, and the small
// standing-height adjustment of the head dip. One action is pending at a
// time and runs frame by frame; the player motor asks it to decide each
// frame. Sinking sets the player's swimming flag, which is the enter/exit
// component's when the player's object has one. Main thread only.
class PlayerHeightChanger : public Component
{
public:
    enum class HeightChangeAction : int32_t
    {
        DoNothing = 0,
        DoStanding = 1,
        DoCrouching = 2,
        DoMounting = 3,
        DoDismounting = 4,
        DoSinking = 5,
        DoUnsinking = 6,
    };

    static constexpr float controllerStandingHeight = 1.8f;
    static constexpr float controllerCrouchHeight = 0.9f;
    static constexpr float controllerRideHeight = 2.6f;
    static constexpr float controllerSwimHeight = 0.3f;
    static constexpr float controllerSwimHorseDisplacement = 0.3f;
    static constexpr float eyeHeight = 0.09f;
    static constexpr float timerFast = 0.1f;
    static constexpr float timerMedium = 0.25f;
    static constexpr float timerSlow = 0.4f;
    // Heights this close count as the same.
    static constexpr float heightTolerance = 0.01f;

    HeightChangeAction HeightAction() const { return heightAction; }
    void SetHeightAction(HeightChangeAction action) { heightAction = action; }
    bool IsInWaterTile() const { return isInWaterTile; }
    void SetIsInWaterTile(bool value) { isInWaterTile = value; }
    bool ForcedSwimCrouch() const { return forcedSwimCrouch; }
    void SetForcedSwimCrouch(bool value) { forcedSwimCrouch = value; }
    // The player swims (sunk in deep exterior water): the enter/exit
    // component's flag, or the changer's own on an object without one.
    bool IsPlayerSwimming() const;
    void SetIsPlayerSwimming(bool value);

    float FixedControllerStandingHeight() const { return controllerStandingHeight; }
    float CurrentControllerStandingHeight() const { return controllerStandingHeight + standingHeightAdjustment; }
    float StandingHeightAdjustment() const { return standingHeightAdjustment; }
    // A new value changes the controller's height by the difference.
    void SetStandingHeightAdjustment(float amount) { ChangeStandingHeightAdjustment(amount); }
    void ChangeStandingHeightAdjustment(float amount);

    // Sets the controller's height to the nominal height nearest the
    // current one plus the change, moves the object up by half the change
    // (the feet stay) and returns half the new height.
    float ControllerHeightChange(float heightChange);
    // The nominal height a computed one snaps to (see the .cpp).
    float GetNearbyFloat(float value) const;
    // 0.45 of free space above the controller.
    bool CanStand() const;
    // The camera's local height.
    void UpdateCameraPosition(float level);
    // The next action, from the player's state and the crouch input.
    void DecideHeightAction();

    // --- views ---
    float CamCrouchLevel() const { return camCrouchLevel; }
    float CamStandLevel() const { return camStandLevel; }
    float CamRideLevel() const { return camRideLevel; }
    float CamSwimLevel() const { return camSwimLevel; }
    float TimerMax() const { return timerMax; }
    bool ControllerMounted() const { return controllerMounted; }
    bool ControllerSink() const { return controllerSink; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Stand();
    void Crouch();
    void Mount();
    void Dismount();
    void Sink();
    void Unsink();
    void Glide();
    void OnStartLoad();
    void FindCompanions();
    bool Riding() const;
    bool Crouched() const;
    bool LevitateSwimming() const;

    HeightChangeAction heightAction = HeightChangeAction::DoNothing;
    bool isInWaterTile = false;
    bool forcedSwimCrouch = true;
    bool playerSwimming = false;
    PlayerMotor* playerMotor = nullptr;
    CharacterController* controller = nullptr;
    LevitateMotor* levitateMotor = nullptr;
    Handle<PlayerEnterExit> enterExit;
    SceneObject* mainCamera = nullptr;
    float targetCamLevel = 0.0f;
    float prevCamLevel = 0.0f;
    float camCrouchLevel = 0.0f;
    float camStandLevel = 0.0f;
    float camRideLevel = 0.0f;
    float camSwimLevel = 0.0f;
    float camCrouchToStandDist = 0.0f;
    float camTimer = 0.0f;
    float timerMax = timerFast;
    float camLerp_T = 0.0f;
    bool toggleRiding = false;
    bool toggleSink = false;
    bool controllerMounted = false;
    bool controllerSink = false;
    float standingHeightAdjustment = 0.0f;
    Connection startLoad;
};

} // namespace km

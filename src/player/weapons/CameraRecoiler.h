#pragma once

#include "engine/Connection.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace km {

class Transform;

// The strength of the camera's sway after a hit.
enum class CameraRecoilSetting : int32_t
{
    Off = 0,
    Low = 1,
    Medium = 2,
    High = 3,
    VeryHigh = 4,
};

// On the player's object: sways the main camera for 2.5 to 5 s after the
// player loses more than 2 % of maximum health in one frame, as strongly as
// the setting CameraRecoilStrength asks. The loss of the frame comes from
// WeaponServices::HealthLostThisFrame (the HUD's vitals detector), else from
// the change of the player entity's health since the last frame. A world
// reset, the start of a load and the court screen end a sway. Runs after
// the head bob, so the sway is relative to the camera's rotation then.
// Main thread only.
class CameraRecoiler : public Component
{
public:
    static constexpr int32_t updateOrder = -650;
    static constexpr float baseMaxRecoilSeverity = 50.0f;

    static CameraRecoiler* Current();

    CameraRecoilSetting RecoilSetting() const { return cameraRecoilSetting; }
    bool IsSwaying() const { return bSwaying; }
    // Seconds of sway left.
    float SwayTimeLeft() const;
    void ResetRecoil() { bSwaying = false; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    // Throws "Camera recoil setting not found!" outside 0..4.
    virtual CameraRecoilSetting GetRecoilSetting(int32_t recoilStrength);
    virtual void SetSwayAxis();
    virtual float CalculateTimerStart(float percentHealthLost);
    // Throws "Camera Recoil Setting not found!" for a stored strength outside the five.
    virtual float AdjustForUserSetting(float maxRotationScalar);
    virtual float CalculateRotationScalar(int32_t healthLost);
    virtual Vector3 GetRotationVector(int32_t healthLost, float rotationScalar);

    CameraRecoilSetting cameraRecoilSetting = CameraRecoilSetting::Medium;
    Transform* mainCamera = nullptr;
    bool bSwaying = false;
    Vector2 swayAxis;
    float timerStart = 0.0f;
    float timer = 0.0f;

private:
    // The health lost this frame and as a fraction of the maximum.
    void HealthLost(int32_t& lost, float& percent);
    int32_t lastHealth = -1;
    Connection onInitWorld, onStartLoad;
};

} // namespace km

#include "player/weapons/CameraRecoiler.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Random.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/UpdateOrder.h"
#include "engine/time/Time.h"
#include "player/PlayerMouseLook.h"
#include "player/motor/MotorContext.h"
#include "player/weapons/WeaponServices.h"
#include "scene/GameRulesServices.h"
#include "world/streaming/StreamingWorld.h"
#include "world/streaming/StreamingWorldServices.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace km {

CameraRecoiler* CameraRecoiler::Current() { return SingleInstance<CameraRecoiler>::Current(); }

void CameraRecoiler::Awake()
{
    UpdateOrder::Set<CameraRecoiler>(updateOrder);
    SingleInstance<CameraRecoiler>::Set(this);
}

void CameraRecoiler::Start()
{
    if (SceneObject* camera = MotorContext::MainCameraObject())
        mainCamera = &camera->transform();
    bSwaying = false;
    cameraRecoilSetting = GetRecoilSetting(KorvanmereCore::Settings().CameraRecoilStrength());
    onInitWorld = StreamingWorld::OnInitWorld().Add([this] { ResetRecoil(); });
    onStartLoad = StreamingWorldServices::OnStartLoad().Add([this] { ResetRecoil(); });
}

void CameraRecoiler::OnDestroy()
{
    onInitWorld = {};
    onStartLoad = {};
}

float CameraRecoiler::SwayTimeLeft() const { return bSwaying ? std::max(timer, 0.0f) / (2.0f * Mathf::PI) : 0.0f; }

void CameraRecoiler::HealthLost(int32_t& lost, float& percent)
{
    if (WeaponServices::HealthLostThisFrame)
    {
        WeaponServices::HealthLostThisFrame(lost, percent);
        return;
    }
    lost = 0;
    percent = 0.0f;
    const IPlayerEntity* entity = MotorContext::Entity();
    if (!entity)
        return;
    const int32_t health = entity->CurrentHealth();
    if (lastHealth >= 0 && health < lastHealth && entity->MaxHealth() > 0)
    {
        lost = lastHealth - health;
        percent = static_cast<float>(lost) / static_cast<float>(entity->MaxHealth());
    }
    lastHealth = health;
}

void CameraRecoiler::Update()
{
    int32_t lost = 0;
    float percent = 0.0f;
    // The loss is followed every frame, so a pause or cursor mode does not
    // save up a loss for later.
    HealthLost(lost, percent);
    const CameraRecoilSetting strength = GetRecoilSetting(KorvanmereCore::Settings().CameraRecoilStrength());
    const PlayerMouseLook* look = PlayerMouseLook::Current();
    if (strength == CameraRecoilSetting::Off || MotorContext::IsGamePaused() || (look && look->cursorActive))
        return;
    cameraRecoilSetting = strength;
    if (lost > 0 && percent > 0.02f)
    {
        timerStart = timer = CalculateTimerStart(percent);
        SetSwayAxis();
        bSwaying = true;
    }
    if (!bSwaying || !mainCamera)
        return;
    timer -= 2.0f * Mathf::PI * Time::deltaTime();
    const float scalar = CalculateRotationScalar(lost);
    mainCamera->Rotate(GetRotationVector(lost, scalar));
    bSwaying = timer > 0.0f;
}

CameraRecoilSetting CameraRecoiler::GetRecoilSetting(int32_t recoilStrength)
{
    if (recoilStrength < 0 || recoilStrength > 4)
        throw std::runtime_error("Camera recoil setting not found!");
    return static_cast<CameraRecoilSetting>(recoilStrength);
}

void CameraRecoiler::SetSwayAxis()
{
    const Vector2 point = Random::insideUnitCircle();
    const float length = std::sqrt(point.x * point.x + point.y * point.y);
    swayAxis = length > 0.00001f ? Vector2(point.x / length, point.y / length) : Vector2(0.0f, 0.0f);
}

float CameraRecoiler::CalculateTimerStart(float percentHealthLost)
{
    return (std::floor(5.0f * percentHealthLost) + 5.0f) * Mathf::PI;
}

float CameraRecoiler::AdjustForUserSetting(float maxRotationScalar)
{
    switch (cameraRecoilSetting)
    {
    case CameraRecoilSetting::Off:
        return 0.0f;
    case CameraRecoilSetting::Low:
        return maxRotationScalar * 0.25f;
    case CameraRecoilSetting::Medium:
        return maxRotationScalar * 0.5f;
    case CameraRecoilSetting::High:
        return maxRotationScalar * 0.75f;
    case CameraRecoilSetting::VeryHigh:
        return maxRotationScalar;
    }
    throw std::runtime_error("Camera Recoil Setting not found!");
}

float CameraRecoiler::CalculateRotationScalar(int32_t healthLost)
{
    return std::clamp(0.015f * static_cast<float>(healthLost), 0.015f, 1.0f) *
           AdjustForUserSetting(baseMaxRecoilSeverity) * timer / timerStart;
}

Vector3 CameraRecoiler::GetRotationVector(int32_t, float rotationScalar)
{
    const float s = std::sin(timer) * rotationScalar;
    return Vector3(swayAxis.x * s, swayAxis.y * s, 0.0f);
}

} // namespace km

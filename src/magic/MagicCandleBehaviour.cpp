/*
 * Builds the candle's template and moves the live candle about its resting place. Start records
 * that place and listens for a load or a new game, and both lead to DestroyCandle. Each frame then
 * goes through Drift, which blends between two offsets and picks a new target when one is reached.
 */
#include "magic/MagicCandleBehaviour.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/StartGameBehaviour.h"
#include "core/settings/SettingsManager.h"
#include "engine/Random.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/colliders/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "save/SaveLoadManager.h"
#include "scene/factory/SceneObjectHelper.h"

#include <algorithm>

namespace km {

namespace {

// The candle's warm light: a small point light.
constexpr float candleLightRange = 6.0f;
constexpr float candleLightIntensity = 1.0f;
constexpr float candleColliderRadius = 0.1f;

} // namespace

void MagicCandleBehaviour::BuildTemplate(SceneObject& root)
{
    auto* light = root.AddComponent<Light>();
    light->SetType(LightType::Point);
    light->SetColor(Color(1.0f, 0.82f, 0.55f));
    light->SetRange(candleLightRange);
    light->SetIntensity(candleLightIntensity);
    root.AddComponent<SphereCollider>()->SetRadius(candleColliderRadius);
    root.AddComponent<MagicCandleBehaviour>();
}

void MagicCandleBehaviour::Start()
{
    if (SceneObject* sprite = SceneObjectHelper::CreateKorvanmereBillboardSceneObject(candleArchive, candleRecord,
                                                                                      &transform()))
        sprite->transform().SetLocalPosition(Vector3());
    startLocalPosition = transform().localPosition();
    lastOffsetPosition = startLocalPosition;
    startLoad = SaveLoadManager::OnStartLoad().Add([this](const SaveData_v1&) { DestroyCandle(); });
    newGame = StartGameBehaviour::OnNewGame().Add([this] { DestroyCandle(); });
    if (Light* light = GetComponent<Light>())
        light->SetShadows(KorvanmereCore::Settings().EnableSpellShadows() ? LightShadows::Soft : LightShadows::None);
    // The candle blocks nothing.
    if (Collider* collider = GetComponentInChildren<Collider>(true))
        collider->SetEnabled(false);
}

void MagicCandleBehaviour::Update() { Drift(Time::deltaTime()); }

void MagicCandleBehaviour::Drift(float deltaTime)
{
    // A target of almost zero length means that none is chosen, so the next point is drawn around
    // the resting place, not the current one, and the candle can't wander off.
    if (nextOffsetPosition.sqrMagnitude() < 1e-10f)
    {
        moveAmount = 0.0f;
        nextOffsetPosition = startLocalPosition + Random::insideUnitSphere() * driftRadius;
    }
    transform().SetLocalPosition(
        Vector3::LerpUnclamped(lastOffsetPosition, nextOffsetPosition, std::clamp(moveAmount, 0.0f, 1.0f)));
    // The position is set before the amount grows. At 64 frames a second each frame adds 0.125, so
    // a move shows 0 to 0.875 and the next one starts exactly on the target.
    moveAmount += deltaTime * moveSpeed;
    if (moveAmount >= 1.0f)
    {
        lastOffsetPosition = nextOffsetPosition;
        nextOffsetPosition = Vector3();
    }
}

void MagicCandleBehaviour::DestroyCandle()
{
    // Both handlers hold this object, so they are cut before it goes. The check below lets a
    // second call pass without effect.
    startLoad.Disconnect();
    newGame.Disconnect();
    if (!sceneObject().IsDestroyed())
        Object::Destroy(&sceneObject());
}

} // namespace km

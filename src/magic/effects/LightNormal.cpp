/*
 * Ties one magic candle to the life of the light effect. Both becoming the incumbent and resuming
 * from a save lead to StartLight, and the lightStarted flag lets it act once per effect object.
 * End takes the candle away through a handle, which yields null when the candle has already gone.
 */
#include "magic/effects/LightNormal.h"

#include "core/game/GameManager.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "magic/EntityEffectManager.h"

namespace km {

void LightNormal::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(15, 255), true, false, false, vital::casterOnly,
                       effectmasks::magicOnly, vital::spellMaker, KMCareer::MagicSkills::Illusion);
    properties.DurationCosts = MakeEffectCosts(8, 40);
}

void LightNormal::Resume(const EffectSaveData_v1& effectData, EntityEffectManager* newManager,
                         KorvanmereEntityBehaviour* newCaster)
{
    // The base call goes first because StartLight gives up while there is no manager.
    IncumbentEffect::Resume(effectData, newManager, newCaster);
    StartLight();
}

void LightNormal::End()
{
    IncumbentEffect::End();
    EndLight();
}

void LightNormal::StartLight()
{
    if (lightStarted || !manager || !manager->EntityBehaviour())
        return;
    if (manager->IsPlayerEntity())
        StartMagicCandle();
    // Set for other entities too, and when no candle could be made, so a later call does not try
    // again.
    lightStarted = true;
}

void LightNormal::StartMagicCandle()
{
    GameManager* game = GameManager::Instance();
    SceneObject* player = game ? game->PlayerObject() : nullptr;
    if (!player)
        return;
    const CharacterController* controller = game->PlayerController();
    const float height = controller ? controller->height() : 0.0f;
    const Transform& at = player->transform();
    // With a controller 1.8 high the candle hangs 1.4 ahead of the player and 1.8 * 0.25 = 0.45
    // above his position.
    const Vector3 position =
        at.position() + at.forward() * candleDistance + Vector3::up() * (height * candleHeightFactor);
    SceneObject* candle = Templates::Instantiate(MagicCandleBehaviour::templateName, &player->transform(), position);
    magicCandle = candle ? candle->GetComponent<MagicCandleBehaviour>() : nullptr;
}

void LightNormal::EndLight()
{
    if (MagicCandleBehaviour* candle = magicCandle.Get())
        candle->DestroyCandle();
    magicCandle.Reset();
}

bool LightNormal::IsLikeKind(const IncumbentEffect& other) const
{
    return dynamic_cast<const LightNormal*>(&other) != nullptr;
}

void LightNormal::AddState(IncumbentEffect& incumbent)
{
    incumbent.SetRoundsRemaining(incumbent.RoundsRemaining() + RoundsRemaining());
    // Marks this merged effect, not the incumbent, so that it can never make a second candle.
    lightStarted = true;
}

} // namespace km

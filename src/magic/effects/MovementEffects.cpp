#include "magic/effects/MovementEffects.h"

#include "core/game/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/AfflictionSupport.h"
#include "player/motor/PlayerMotor.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/player/PlayerEntity.h"

namespace km {

namespace {

// A recipe of default settings.
PotionRecipe MovementRecipe(const char* nameKey, int32_t price, std::vector<int32_t> ids, int32_t texture)
{
    PotionRecipe recipe(nameKey, price, BaseEntityEffect::DefaultEffectSettings(), ids);
    recipe.TextureRecord = texture;
    return recipe;
}

} // namespace

void SetMovementProperties(EffectProperties& properties, const char* key, const MovementEffectTraits& traits)
{
    SetVitalProperties(properties, key, BaseEntityEffect::MakeClassicKey(traits.classicGroup, 255), true, false, false,
                       traits.targets, effectmasks::magicOnly, traits.stations, traits.skill);
    properties.DurationCosts = BaseEntityEffect::MakeEffectCosts(traits.costA, traits.costB);
}

KorvanmereEntity* MovementTargetEntity(EntityEffectManager* manager) { return manager ? manager->Entity() : nullptr; }

// --- the flag effects ---

void Climbing::SetFlag(KorvanmereEntity& entity, bool value) { entity.SetIsEnhancedClimbing(value); }
void Jumping::SetFlag(KorvanmereEntity& entity, bool value) { entity.SetIsEnhancedJumping(value); }
void Slowfall::SetFlag(KorvanmereEntity& entity, bool value) { entity.SetIsSlowFalling(value); }
void WaterBreathing::SetFlag(KorvanmereEntity& entity, bool value) { entity.SetIsWaterBreathing(value); }
void WaterWalking::SetFlag(KorvanmereEntity& entity, bool value) { entity.SetIsWaterWalking(value); }

void Slowfall::StartState()
{
    KorvanmereEntity* entity = TargetEntity();
    if (!entity)
        return;
    SetFlag(*entity, true);
    if (awakeAlert && manager->IsPlayerEntity())
    {
        AfflictionSupport::ShowHUDText("slowFallActive", 1.5f);
        awakeAlert = false;
    }
}

void Slowfall::SetPotionProperties()
{
    AssignPotionRecipes({MovementRecipe("slowFalling", 100, {24, 26, 59}, 11)});
}

void WaterBreathing::SetPotionProperties()
{
    AssignPotionRecipes({MovementRecipe("waterBreathing", 100, {60, 62, 76}, 32)});
}

void WaterWalking::SetPotionProperties()
{
    AssignPotionRecipes({MovementRecipe("waterWalking", 50, {20, 29, 59, 69}, 32)});
}

// --- Levitate ---

void Levitate::SetProperties() { SetMovementProperties(properties, EffectKey, Traits()); }

void Levitate::SetPotionProperties()
{
    AssignPotionRecipes({MovementRecipe("levitation", 125, {39, 59, 63}, 11)});
}

void Levitate::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    IncumbentEffect::Start(newManager, newCaster);
    StartLevitating();
}

void Levitate::Resume(const EffectSaveData_v1& effectData, EntityEffectManager* newManager,
                      KorvanmereEntityBehaviour* newCaster)
{
    IncumbentEffect::Resume(effectData, newManager, newCaster);
    StartLevitating();
}

void Levitate::End()
{
    IncumbentEffect::End();
    StopLevitating();
}

void Levitate::StartLevitating()
{
    KorvanmereEntityBehaviour* target = manager ? manager->EntityBehaviour() : nullptr;
    if (!target)
        return;
    switch (target->EntityType)
    {
    case EntityTypes::EnemyMonster:
    case EntityTypes::EnemyClass:
        SetEnemyMotor(true);
        break;
    case EntityTypes::Player:
        SetLevitateMotor(true);
        break;
    default:
        break;
    }
}

void Levitate::StopLevitating()
{
    KorvanmereEntityBehaviour* target = manager ? manager->EntityBehaviour() : nullptr;
    if (!target)
        return;
    switch (target->EntityType)
    {
    case EntityTypes::EnemyMonster:
    case EntityTypes::EnemyClass:
        SetEnemyMotor(false);
        break;
    case EntityTypes::Player: {
        // A player in no-clip mode goes on levitating.
        const auto* player = dynamic_cast<const PlayerEntity*>(target->Entity().get());
        SetLevitateMotor(player && player->NoClipMode());
        break;
    }
    default:
        break;
    }
}

void Levitate::SetLevitateMotor(bool state)
{
    if (!levitateMotor)
    {
        GameManager* game = GameManager::Instance();
        PlayerMotor* motor = game ? game->PlayerMotor() : nullptr;
        levitateMotor = motor ? motor->GetComponent<LevitateMotor>() : nullptr;
    }
    if (LevitateMotor* motor = levitateMotor.Get())
        motor->SetLevitating(state);
}

void Levitate::SetEnemyMotor(bool state)
{
    if (!enemyMotor && manager && manager->EntityBehaviour())
        enemyMotor = manager->EntityBehaviour()->GetComponent<EnemyMotor>();
    if (EnemyMotor* motor = enemyMotor.Get())
        motor->SetIsLevitating(state);
}

bool Levitate::IsLikeKind(const IncumbentEffect& other) const
{
    return dynamic_cast<const Levitate*>(&other) != nullptr;
}

void Levitate::AddState(IncumbentEffect& incumbent)
{
    incumbent.SetRoundsRemaining(incumbent.RoundsRemaining() + RoundsRemaining());
}

} // namespace km

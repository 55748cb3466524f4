/*
 * Keeps a scene object's entity in step with its EntityType field and turns damage into game
 * consequences. The component callbacks apply the type and pass frame and fixed-step work on to
 * the entity. The damage methods lower a value first and then call HandleAttackFromSource, so the
 * handler tells a wound from a kill by the health that is left. Reactions to the attacker's
 * concealment come before the player test, while crimes, trapped souls and hostility follow only
 * when the attacker is the player.
 */
#include "rules/entity/KorvanmereEntityBehaviour.h"

#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "engine/scene/SceneObject.h"
#include "rules/RulesServices.h"
#include "rules/RulesText.h"
#include "rules/entity/CivilianEntity.h"
#include "rules/player/PlayerEntity.h"

namespace km {

namespace {

// The city watch's enemy id.
constexpr int32_t CityWatchId = 146;

// The mobile id of the registered enemy on the object; none when the
// object is no registered enemy.
std::optional<int32_t> EnemyId(SceneObject& object)
{
    // Without a registered visitor there is no id, the same answer as for an object that is no
    // enemy.
    if (!GameServices::VisitEnemies)
        return std::nullopt;
    std::optional<int32_t> id;
    GameServices::VisitEnemies(true, [&](const EnemyView& enemy) {
        // Returning true goes on to the next enemy, and false ends the search once the object
        // itself is found. Identity is by address, so two enemies of the same mobile id are not
        // confused.
        if (enemy.object != &object)
            return true;
        id = enemy.mobileId;
        return false;
    });
    return id;
}

} // namespace

KorvanmereEntityBehaviour::~KorvanmereEntityBehaviour() = default;

void KorvanmereEntityBehaviour::SetEntity(std::shared_ptr<KorvanmereEntity> value)
{
    // Handlers run before the move because the old entity is still owned here and the new one by
    // the parameter, so both pointers are valid during the call. A handler that asks Entity()
    // still gets the old one.
    RaiseOnSetEntityHandler(entity.get(), value.get());
    entity = std::move(value);
}

// Either pointer may be null: the first entity has no predecessor, and dropping an entity
// announces a null successor.
void KorvanmereEntityBehaviour::RaiseOnSetEntityHandler(KorvanmereEntity* oldEntity, KorvanmereEntity* newEntity)
{
    if (onSetEntity.Count() > 0)
        onSetEntity.Raise(oldEntity, newEntity);
}

void KorvanmereEntityBehaviour::SetEntityType(EntityTypes type)
{
    switch (type)
    {
    case EntityTypes::None: SetEntity(nullptr); break;
    case EntityTypes::CivilianNPC: SetEntity(std::make_shared<CivilianEntity>(this)); break;
    case EntityTypes::Player: SetEntity(std::make_shared<PlayerEntity>(this)); break;
    default: break; // enemies receive theirs from their set-up
    }
    // Recorded for enemy types too, although no entity was made for them. Otherwise Update would
    // see a difference and apply the type again in each frame.
    lastEntityType = type;
    // The entity is null after None, and also for an enemy type whose entity has not been given
    // yet.
    if (entity)
        entity->SetEntityDefaults();
}

void KorvanmereEntityBehaviour::Awake()
{
    SetEntityType(EntityType);
}

void KorvanmereEntityBehaviour::Update()
{
    // EntityType is a plain public field, so a change to it is noticed here, at the next Update,
    // and not at the moment of writing.
    if (EntityType != lastEntityType)
        SetEntityType(EntityType);
    if (entity)
        entity->Update(this);
}

void KorvanmereEntityBehaviour::FixedUpdate()
{
    if (entity)
        entity->FixedStepUpdate();
}

bool KorvanmereEntityBehaviour::IsHostileEnemy() const
{
    // An object without an enemy motor counts as not hostile, which is why DamageFatigueFromEffect
    // tests for the player separately.
    const RulesServices::IEnemyMotor* motor = RulesServices::EnemyMotor(sceneObject());
    return motor && motor->IsHostile();
}

void KorvanmereEntityBehaviour::DamageHealthFromSource(KorvanmereEntityBehaviour* sourceEntityBehaviour,
                                                       int32_t amount, bool showBlood, const Vector3& bloodPosition)
{
    if (!entity)
        return;
    // Health must fall before the attack is handled: the handler reads what is left to choose
    // between assault and murder.
    entity->DecreaseHealth(amount);
    HandleAttackFromSource(sourceEntityBehaviour);
    if (showBlood && RulesServices::ShowBloodSplash)
        RulesServices::ShowBloodSplash(sceneObject(), 0, bloodPosition);
}

void KorvanmereEntityBehaviour::DamageFatigueFromEffect(KorvanmereEntityBehaviour* caster, int32_t amount,
                                                        bool assignMultiplier)
{
    // A passive enemy or a townsperson loses no fatigue to effects.
    if (!IsHostileEnemy() && !dynamic_cast<PlayerEntity*>(entity.get()))
        return;
    DamageFatigueFromSource(caster, amount, assignMultiplier);
}

void KorvanmereEntityBehaviour::DamageFatigueFromSource(KorvanmereEntityBehaviour* sourceEntityBehaviour,
                                                        int32_t amount, bool assignMultiplier)
{
    if (!entity)
        return;
    // With the multiplier, an amount of 3 costs 3 * FatigueMultiplier; without it, exactly 3.
    const int32_t d = assignMultiplier ? amount * KorvanmereEntity::FatigueMultiplier : amount;
    entity->SetFatigue(entity->CurrentFatigue() - d, false);
    HandleAttackFromSource(sourceEntityBehaviour);
}

void KorvanmereEntityBehaviour::DamageMagickaFromSource(KorvanmereEntityBehaviour* sourceEntityBehaviour,
                                                        int32_t amount)
{
    if (!entity)
        return;
    entity->SetMagicka(entity->CurrentMagicka() - amount, false);
    HandleAttackFromSource(sourceEntityBehaviour);
}

void KorvanmereEntityBehaviour::HandleAttackFromSource(KorvanmereEntityBehaviour* source)
{
    // This applies to any source with an entity, not just the player, and even when this object
    // has no entity of its own.
    if (source && source->Entity() && source->Entity()->IsMagicallyConcealedNormalPower() &&
        RulesServices::BreakNormalPowerConcealmentEffects)
        RulesServices::BreakNormalPowerConcealmentEffects(*source);

    // The cast gives null for a source that is not the player, so attacks among other creatures
    // end here without crimes or hostility.
    PlayerEntity* player = source ? dynamic_cast<PlayerEntity*>(source->Entity().get()) : nullptr;
    if (!player || !entity)
        return;

    if (EntityType == EntityTypes::CivilianNPC)
    {
        const std::optional<RulesServices::Townsperson> person =
            RulesServices::TownspersonOf ? RulesServices::TownspersonOf(sceneObject()) : std::nullopt;
        if (person)
        {
            // Health of 7 after the hit is an assault, 0 a kill. Fatigue and magicka damage arrive
            // here as well, so a hit that costs no health still counts as an assault.
            if (entity->CurrentHealth() >= 1)
            {
                player->SetCrimeCommitted(PlayerEntity::Crimes::Assault);
                player->SpawnCityGuards(true);
            }
            else
            {
                // A killed guard is recorded as an assault and answered by one guard at the same
                // spot and facing, while another victim counts as murder and adds 5 to the guild
                // tally.
                if (person->isGuard)
                {
                    player->SetCrimeCommitted(PlayerEntity::Crimes::Assault);
                    player->SpawnCityGuard(person->position, person->forward);
                }
                else
                {
                    player->TallyCrimeGuildRequirements(false, 5);
                    player->SetCrimeCommitted(PlayerEntity::Crimes::Murder);
                    player->SpawnCityGuards(true);
                }
                RulesServices::Deactivate(*person);
            }
        }
    }

    const bool enemy = EntityType == EntityTypes::EnemyMonster || EntityType == EntityTypes::EnemyClass;
    if (!enemy)
        return;
    // Looked up once for two uses below, the soul trap and the city watch test.
    const std::optional<int32_t> enemyId = EnemyId(sceneObject());

    // The order of the tests matters: FillEmptyTrapItem is reached only for a dead monster with a
    // known id while the star is worn, and the message needs its success.
    if (EntityType == EntityTypes::EnemyMonster && player->IsDerursStarEquipped() && enemyId &&
        entity->CurrentHealth() <= 0 && RulesServices::FillEmptyTrapItem &&
        RulesServices::FillEmptyTrapItem(*enemyId, true) && GameServices::AddHUDText)
        GameServices::AddHUDText(RulesText::Text("trapSuccess"));

    if (RulesServices::IEnemyMotor* motor = RulesServices::EnemyMotor(sceneObject()))
    {
        // Asked before the attacker is reported to the motor, since that call is meant to make
        // this enemy hostile. Hitting a peaceful enemy thus also stirs up the others, and hitting
        // a hostile one does not.
        if (!motor->IsHostile() && GameManager::HasInstance())
            GameManager::Instance()->MakeEnemiesHostile();
        motor->MakeEnemyHostileToAttacker(source);
    }

    // An empty id never equals a number, so an unregistered enemy fails this test without a
    // separate check.
    if (enemyId == CityWatchId && entity->CurrentHealth() <= 0)
    {
        player->TallyCrimeGuildRequirements(false, 1);
        player->SetCrimeCommitted(PlayerEntity::Crimes::Murder);
    }
}

} // namespace km

// The enemies' part of the creatures' registration: the monster tables,
// the enemy template's components, the light of glowing enemies and the
// seams through which the libraries below reach enemies.
#include "creatures/CreaturesRegistration.h"

#include "core/game/GameServices.h"
#include "creatures/enemies/EnemyAttack.h"
#include "creatures/enemies/EnemyBasics.h"
#include "creatures/enemies/EnemyBlood.h"
#include "creatures/enemies/EnemyDeath.h"
#include "creatures/enemies/EnemyMotor.h"
#include "creatures/enemies/EnemySenses.h"
#include "creatures/enemies/EnemySounds.h"
#include "creatures/enemies/SetupDemoEnemy.h"
#include "creatures/towns/MobilePersonMotor.h"
#include "creatures/towns/MobilePersonNPC.h"
#include "creatures/towns/PopulationManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "player/weapons/WeaponServices.h"
#include "rules/RulesServices.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/SceneTemplates.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/mobiles/ActorServices.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "scene/mobiles/MobileServices.h"
#include "scene/mobiles/MobileUnit.h"
#include "sound/KorvanmereAudioSource.h"
#include "text/TextManager.h"
#include "world/streaming/StreamingWorldServices.h"

#include <optional>
#include <string>

namespace km {

namespace {

constexpr float lightAuraRange = 4.0f;

EnemyView Describe(SceneObject& object)
{
    EnemyView view;
    view.object = &object;
    const KorvanmereEntityBehaviour* behaviour = object.GetComponent<KorvanmereEntityBehaviour>();
    const EnemyEntity* entity = behaviour ? dynamic_cast<const EnemyEntity*>(behaviour->Entity().get()) : nullptr;
    view.entityType = entity ? static_cast<int32_t>(entity->EntityType())
                             : behaviour ? static_cast<int32_t>(behaviour->EntityType) : 0;
    if (const EnemySenses* senses = object.GetComponent<EnemySenses>())
    {
        view.hasSenses = true;
        view.targetIsPlayer = senses->TargetIsPlayer();
        view.targetInSight = senses->TargetInSight();
        view.wouldBeSpawnedInClassic = senses->WouldBeSpawnedInClassic();
    }
    if (const EnemyMotor* motor = object.GetComponent<EnemyMotor>())
        view.isHostile = motor->IsHostile();
    if (KorvanmereEnemy* enemy = object.GetComponent<KorvanmereEnemy>())
        if (const MobileUnit* sprite = enemy->MobileUnit())
        {
            view.mobileId = sprite->Enemy().ID;
            view.mobileTeam = sprite->Enemy().Team;
        }
    if (entity)
        view.entityTeam = static_cast<int32_t>(entity->Team());
    return view;
}

// The player's hand item that struck, found by identity among the hands.
KorvanmereCoreItem* StrikingItem(const WeaponStrike& strike, PlayerEntity* player)
{
    if (!strike.weapon || !player)
        return nullptr;
    for (EquipSlots slot : {EquipSlots::RightHand, EquipSlots::LeftHand})
        if (ItemPtr item = player->ItemEquipTable().GetItem(slot))
            if (item.get() == strike.weapon->identity)
                return item.get();
    return nullptr;
}

// A player's blow on a townsperson. A guard is an assault: a watchman
// takes the guard's place and the blow, and his entity behaviour is
// answered. Anyone else dies at once, without a damage roll: blood, a
// murder tallied for the crime guilds, the watch called, health 0 and the
// player's racial form told; nullptr is answered. Either way the person
// leaves the street (a civilian before the watch is called, so that it
// serves no watchman as a place to appear).
KorvanmereEntityBehaviour* StrikeTownsperson(MobilePersonNPC& person, PlayerEntity* player, const Vector3& impact)
{
    SceneObject& walker = person.Motor() ? person.Motor()->sceneObject() : person.sceneObject();
    KorvanmereEntityBehaviour* watchman = nullptr;
    if (person.IsGuard())
    {
        if (player)
        {
            player->SetCrimeCommitted(PlayerEntity::Crimes::Assault);
            const Transform& at = person.transform();
            if (SceneObject* guard = player->SpawnCityGuard(at.position(), at.forward()))
                watchman = guard->GetComponent<KorvanmereEntityBehaviour>();
        }
        PopulationManager::TakeOffTheStreet(walker);
    }
    else
    {
        if (EnemyBlood* blood = person.GetComponent<EnemyBlood>())
            blood->ShowBloodSplash(0, impact);
        PopulationManager::TakeOffTheStreet(walker);
        KorvanmereEntityBehaviour* behaviour = person.GetComponent<KorvanmereEntityBehaviour>();
        if (player)
        {
            player->TallyCrimeGuildRequirements(false, 5);
            player->SetCrimeCommitted(PlayerEntity::Crimes::Murder);
            player->SpawnCityGuards(true);
        }
        if (behaviour && behaviour->Entity())
        {
            behaviour->Entity()->SetHealth(0);
            if (player && RulesServices::RacialOverrideWeaponHit)
                RulesServices::RacialOverrideWeaponHit(*behaviour->Entity());
        }
    }
    return watchman;
}

// A player's strike on an enemy: the combat formula, then the enemy's hit
// sound, its blood at the impact and the damage through its entity. A
// townsperson is struck first (a guard's watchman goes on to take the
// blow; a killed civilian counts as a miss).
std::optional<WeaponStrikeResult> StrikeEnemy(const WeaponStrike& strike)
{
    if (!strike.hitObject)
        return std::nullopt;
    PlayerEntity* player = PlayerEntity::Current();
    KorvanmereEntityBehaviour* behaviour = strike.hitObject->GetComponentInParent<KorvanmereEntityBehaviour>();
    if (MobilePersonNPC* person = strike.hitObject->GetComponentInParent<MobilePersonNPC>())
    {
        behaviour = StrikeTownsperson(*person, player, strike.impactPosition);
        if (!behaviour)
        {
            WeaponStrikeResult struck;
            struck.townPersonKilled = !person->IsGuard();
            return struck;
        }
    }
    EnemyEntity* enemy = behaviour ? dynamic_cast<EnemyEntity*>(behaviour->Entity().get()) : nullptr;
    if (!enemy)
        return std::nullopt;
    SceneObject& root = behaviour->sceneObject();
    KorvanmereCoreItem* weapon = StrikingItem(strike, player);
    const MobileUnit* sprite = root.GetComponent<KorvanmereEnemy>() ? root.GetComponent<KorvanmereEnemy>()->MobileUnit()
                                                                    : nullptr;
    const bool backFacing = sprite && sprite->IsBackFacing();
    const int32_t animTime = static_cast<int32_t>(strike.animTime * 1000.0f);

    WeaponStrikeResult result;
    result.enemy = &root;
    result.damage = FormulaHelper::CalculateAttackDamage(player, enemy, backFacing, animTime, weapon);
    if (weapon && player && weapon->IsEnchanted() && RulesServices::DoStrikePayloads)
        result.damage = RulesServices::DoStrikePayloads(*player, *weapon, *enemy, result.damage);
    result.weight = enemy->GetWeightInClassicUnits();
    result.isClassEnemy = enemy->EntityType() == EntityTypes::EnemyClass;
    if (result.damage >= 1)
    {
        if (EnemySounds* sounds = root.GetComponent<EnemySounds>())
            sounds->PlayHitSound(weapon);
        if (EnemyBlood* blood = root.GetComponent<EnemyBlood>())
            blood->ShowBloodSplash(enemy->MobileEnemy().BloodIndex, strike.impactPosition);
        behaviour->DamageHealthFromSource(player ? player->EntityBehaviour() : nullptr, result.damage, false,
                                          strike.impactPosition);
    }
    else
    {
        if (EnemySounds* sounds = root.GetComponent<EnemySounds>(); sounds && enemy->MobileEnemy().ParrySounds)
            sounds->PlayParrySound();
        // A strike that deals nothing is an attack all the same (the
        // damage above reports it for a strike that hurts).
        behaviour->HandleAttackFromSource(player ? player->EntityBehaviour() : nullptr);
    }
    // The player's racial form hears of every hit, once its damage is dealt.
    if (player && RulesServices::RacialOverrideWeaponHit)
        RulesServices::RacialOverrideWeaponHit(*enemy);
    return result;
}

} // namespace

void CreaturesRegistration::AddEnemyComponents(SceneObject& root)
{
    if (!root.GetComponent<KorvanmereEntityBehaviour>())
        root.AddComponent<KorvanmereEntityBehaviour>();
    root.AddComponent<SetupDemoEnemy>();
    root.AddComponent<EnemySenses>();
    root.AddComponent<EnemyMotor>();
    if (!root.GetComponent<AudioSource>())
        root.AddComponent<AudioSource>();
    root.AddComponent<KorvanmereAudioSource>();
    root.AddComponent<EnemySounds>();
    root.AddComponent<EnemyBlood>();
    root.AddComponent<EnemyAttack>();
    root.AddComponent<EnemyDeath>();
}

void CreaturesRegistration::RegisterEnemies()
{
    EnemyBasics::FillAnimationSets();
    Templates::Append(SceneTemplates::Enemy, &AddEnemyComponents);
    Templates::Register(SetupDemoEnemy::lightAuraTemplateName, [](SceneObject& root) {
        auto* light = root.AddComponent<Light>();
        light->SetType(LightType::Point);
        light->SetRange(lightAuraRange);
    });

    SceneBuildingServices::BuildEnemyDict = &EnemyBasics::BuildEnemyDict;
    ActorServices::EnemySetupOf = [](SceneObject& enemy) -> IEnemySetup* {
        return enemy.GetComponent<SetupDemoEnemy>();
    };
    ActorServices::EnemyMotorOf = [](SceneObject& enemy) -> IGroundMotor* { return enemy.GetComponent<EnemyMotor>(); };
    RulesServices::EnemyMotorOf = [](SceneObject& enemy) -> RulesServices::IEnemyMotor* {
        return enemy.GetComponent<EnemyMotor>();
    };
    MobileServices::CombatStateOf = [](SceneObject& enemyRoot) -> IEnemyCombatState* {
        return enemyRoot.GetComponent<EnemySenses>();
    };
    // A name missing from the text tables falls back to the id: a log line
    // or a death alert never fails for want of a name.
    MobileServices::LocalizedEnemyName = [](int32_t enemyId) {
        if (TextManager::HasInstance())
            try
            {
                return TextManager::Instance()->GetLocalizedEnemyName(enemyId);
            }
            catch (const std::exception&)
            {
            }
        return std::to_string(enemyId);
    };
    GameServices::VisitEnemies = [](bool includeInactive, const std::function<bool(const EnemyView&)>& visit) {
        for (SceneObject* object : ActiveSceneObjectDatabase::GetActiveEnemyObjects(includeInactive))
            if (object && !visit(Describe(*object)))
                return;
    };
    GameServices::MakeEnemyHostile = [](SceneObject& enemy) {
        if (EnemyMotor* motor = enemy.GetComponent<EnemyMotor>())
            motor->SetIsHostile(true);
    };
    StreamingWorldServices::AdjustEnemyLastGrounded = [](SceneObject& enemy, float offsetY) {
        if (EnemyMotor* motor = enemy.GetComponent<EnemyMotor>())
            motor->AdjustLastGrounded(offsetY);
    };
    // A weapon's blow knocks the struck enemy back through its motor.
    WeaponServices::EnemyKnockbackSpeed = [](SceneObject& enemy) -> std::optional<float> {
        if (EnemyMotor* motor = enemy.GetComponent<EnemyMotor>())
            return motor->KnockbackSpeed();
        return std::nullopt;
    };
    WeaponServices::SetEnemyKnockback = [](SceneObject& enemy, float speed, const Vector3& direction) {
        if (EnemyMotor* motor = enemy.GetComponent<EnemyMotor>())
            motor->ApplyKnockback(direction, speed);
    };
    WeaponServices::WeaponDamage = &StrikeEnemy;
    // A hit bleeds where the struck object carries blood.
    RulesServices::ShowBloodSplash = [](SceneObject& object, int32_t bloodIndex, const Vector3& position) {
        if (EnemyBlood* blood = object.GetComponent<EnemyBlood>())
            blood->ShowBloodSplash(bloodIndex, position);
    };
}

} // namespace km

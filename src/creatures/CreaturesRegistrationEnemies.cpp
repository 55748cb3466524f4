// The enemies' part of the creatures' registration: the monster tables,
// the enemy template's components, the light of glowing enemies and the
// seams through which the libraries below reach enemies.
#include "creatures/CreaturesRegistration.h"

#include "core/game/GameServices.h"
#include "creatures/enemies/EnemyBasics.h"
#include "creatures/enemies/EnemyMotor.h"
#include "creatures/enemies/EnemySenses.h"
#include "creatures/enemies/SetupDemoEnemy.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "player/weapons/WeaponServices.h"
#include "rules/RulesServices.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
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
    MobileServices::LocalizedEnemyName = [](int32_t enemyId) {
        return TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedEnemyName(enemyId)
                                          : std::to_string(enemyId);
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
    // Missiles come with their own library; until then only enemies count.
    StreamingWorldServices::IsEnemyOrMissile = [](SceneObject& object) {
        return object.GetComponent<EnemyMotor>() != nullptr;
    };
}

} // namespace km

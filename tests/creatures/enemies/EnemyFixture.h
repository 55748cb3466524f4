#pragma once

#include "core/content/ContentRootFixture.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "creatures/CreatureServices.h"
#include "creatures/CreaturesRegistration.h"
#include "creatures/enemies/EnemyAttack.h"
#include "creatures/enemies/EnemyBasics.h"
#include "creatures/enemies/EnemyDeath.h"
#include "creatures/enemies/EnemyMotor.h"
#include "creatures/enemies/EnemySenses.h"
#include "creatures/enemies/SetupDemoEnemy.h"
#include "creatures/missiles/KorvanmereMissile.h"
#include "engine/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "fixtures/LogCapture.h"
#include "fixtures/scene/StubSprite.h"
#include "player/activation/ActivationServices.h"
#include "player/weapons/WeaponServices.h"
#include "rules/RulesServices.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/player/PlayerEntity.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/SceneTemplates.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/mobiles/ActorServices.h"
#include "scene/mobiles/EnemyAnimationSets.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "scene/mobiles/MobileServices.h"
#include "utility/LayerMask.h"
#include "rules/formulas/FormulaHelper.h"

#include <gtest/gtest.h>

namespace km::fixtures {

// A headless game of the enemies: the registered tables and seams, a game
// manager that ticks, a player with a capsule at the origin, a floor, and
// enemies made in code (the template's components on a stub sprite).
class EnemyFixture : public ContentRootFixture
{
protected:
    static constexpr float Step = 0.02f;
    // Seconds until an enemy first chooses a target: its scan waits for
    // five classic timer units counted on the classic ticks.
    static constexpr float FirstChoice = 1.5f;

    EnemyFixture()
    {
        Reset();
        GameServices::HasSaveLoadManager = [] { return true; };
        KorvanmereCore::Settings().SetEnhancedCombatAI(false);
        CreaturesRegistration::RegisterWithGame();
        SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
        // The manager starts paused; the game in play.
        Engine::RunFrame(0.0f);
        GameManager::Instance()->PauseGame(false);
        player = SceneObject::Create("Player");
        player->SetTag("Player");
        player->SetLayer(LayerMask::NameToLayer("Player"));
        playerController = player->AddComponent<CharacterController>();
        playerController->SetHeight(1.8f);
        playerController->SetRadius(0.35f);
        player->transform().SetPosition(Vector3(0.0f, 0.95f, 0.0f));
        playerBehaviour = player->AddComponent<KorvanmereEntityBehaviour>();
        playerBehaviour->EntityType = EntityTypes::Player;
        playerBehaviour->SetEntityType(EntityTypes::Player);
        playerBehaviour->Entity()->SetMaxHealth(100);
        playerBehaviour->Entity()->SetHealth(100);
        Floor(Vector3(0.0f, -0.5f, 0.0f), Vector3(200.0f, 1.0f, 200.0f));
    }

    ~EnemyFixture() override { Reset(); }

    static void Reset()
    {
        Engine::Reset();
        GameServices::Reset();
        GameManager::ResetStatics();
        SceneBuildingServices::Reset();
        ActorServices::Reset();
        MobileServices::Reset();
        RulesServices::Reset();
        CreatureServices::Reset();
        SceneObjectHelper::ResetStatics();
        ActiveSceneObjectDatabase::Reset();
        EnemyAnimationSets::Reset();
        SetupDemoEnemy::ResetStatics();
        Templates::Reset();
        FormulaHelper::Reset();
        EnemyAttack::ResetStatics();
        WeaponServices::Reset();
        ActivationServices::Reset();
        EnemyDeath::OnEnemyDeath().Clear();
        KorvanmereMissile::ResetStatics();
    }

    SceneObject* Floor(const Vector3& center, const Vector3& size, const char* name = "Floor")
    {
        SceneObject* floor = SceneObject::Create(name);
        floor->transform().SetPosition(center);
        floor->AddComponent<BoxCollider>()->SetSize(size);
        return floor;
    }

    // An enemy of the id at the position (its capsule's centre; the floor's
    // top is at y 0), facing +z
    // unless turned: the capsule, the root component and the stub sprite,
    // then the components of the enemy template, set up as hostile.
    SceneObject* MakeEnemy(MobileTypes type, const Vector3& position, float spriteHeight = 2.0f,
                           MobileReactions reaction = MobileReactions::Hostile, bool allied = false)
    {
        SceneObject* root = SceneObject::Create("Enemy");
        root->transform().SetPosition(position);
        SceneObject* child = SceneObject::Create("Billboard", &root->transform());
        auto* sprite = child->AddComponent<StubSprite>();
        sprite->size = Vector3(0.8f, spriteHeight, 0.0f);
        auto* controller = root->AddComponent<CharacterController>();
        controller->SetRadius(0.4f);
        controller->SetHeight(1.0f);
        root->AddComponent<KorvanmereEnemy>();
        CreaturesRegistration::AddEnemyComponents(*root);
        root->GetComponent<SetupDemoEnemy>()->ApplyEnemySettings(type, reaction, MobileEnemy::MobileGender::Male, 0,
                                                                   allied);
        return root;
    }

    static StubSprite* Sprite(SceneObject* enemy) { return enemy->GetComponentInChildren<StubSprite>(); }
    static EnemyMotor* Motor(SceneObject* enemy) { return enemy->GetComponent<EnemyMotor>(); }
    static EnemySenses* Senses(SceneObject* enemy) { return enemy->GetComponent<EnemySenses>(); }
    static EnemyEntity* Entity(SceneObject* enemy)
    {
        return dynamic_cast<EnemyEntity*>(enemy->GetComponent<KorvanmereEntityBehaviour>()->Entity().get());
    }

    // Runs fixed steps of 0.02 s for the seconds.
    static void Run(float seconds)
    {
        const int32_t steps = static_cast<int32_t>(seconds / Step + 0.5f);
        for (int32_t i = 0; i < steps; ++i)
            Engine::RunFrame(Step);
    }

    static float Flat(const Vector3& a, const Vector3& b)
    {
        return Vector3::Distance(Vector3(a.x, 0.0f, a.z), Vector3(b.x, 0.0f, b.z));
    }

    SceneObject* player = nullptr;
    CharacterController* playerController = nullptr;
    KorvanmereEntityBehaviour* playerBehaviour = nullptr;
    LogCapture log;
};

} // namespace km::fixtures

#pragma once

#include "engine/scene/SceneObject.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/CombatServices.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/ItemEnums.h"
#include "rules/player/PlayerFixture.h"
#include "rules/races/RaceTemplate.h"
#include "rules/records/EntityEffect.h"
#include "ui/hud/HUDServices.h"
#include "utility/Dice100.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km::fixtures {

// A player whose scene object a test gives.
class CombatPlayer : public TestPlayer
{
public:
    void SetBehaviour(KorvanmereEntityBehaviour* behaviour) { entityBehaviour = behaviour; }
};

// An effect whose properties and bundle a test gives.
class FakeEffect : public IEntityEffect
{
public:
    EffectProperties properties;
    std::optional<ElementTypes> bundle;
    bool paralyze = false;
    bool disease = false;

    const EffectProperties& Properties() const override { return properties; }
    std::optional<ElementTypes> ParentBundleElement() const override { return bundle; }
    bool IsParalyze() const override { return paralyze; }
    bool IsDisease() const override { return disease; }
};

// The player's fixture with the player on a scene object of the player's
// type, the HUD's texts recorded, no magic or weapon seams, and the
// percentile dice answering from a queue (then from a fixed value).
class CombatFixture : public PlayerFixture
{
protected:
    CombatFixture()
    {
        ResetCombat();
        player = combatPlayer = std::make_shared<CombatPlayer>();
        player->SetEntityDefaults();
        player->SetLastGameMinutes(StartMinute);
        SceneObject* object = SceneObject::Create("Player");
        playerBehaviour = object->AddComponent<KorvanmereEntityBehaviour>();
        playerBehaviour->EntityType = EntityTypes::Player;
        playerBehaviour->SetEntity(player);
        combatPlayer->SetBehaviour(playerBehaviour);
        GameServices::AddHUDText = [this](const std::string& text) { hud.push_back(text); };
        Dice100::SetSource([this](int32_t minInclusive, int32_t) {
            if (rolls.empty())
                return std::max(minInclusive, fixedRoll);
            const int32_t roll = rolls.front();
            rolls.pop_front();
            return roll;
        });
    }
    ~CombatFixture() override { ResetCombat(); }

    static void ResetCombat()
    {
        CombatServices::Reset();
        HUDServices::Reset();
        FormulaHelper::ForgetClassicSpells();
        Dice100::SetSource({});
    }

    // An enemy of a record on a scene object of its own, with a career of
    // the test's (registered for the record's id).
    std::shared_ptr<EnemyEntity> Enemy(const MobileEnemy& record, EntityTypes type, KMCareer career = {},
                                       const std::string& name = "Enemy")
    {
        SceneObject* object = SceneObject::Create(name);
        auto* behaviour = object->AddComponent<KorvanmereEntityBehaviour>();
        behaviour->EntityType = type;
        auto enemy = std::make_shared<EnemyEntity>(behaviour);
        KorvanmereEntity::RegisterCustomCareerTemplate(record.ID, career);
        enemy->SetEnemyCareer(record, type);
        behaviour->SetEntity(enemy);
        return enemy;
    }

    static MobileEnemy Creature(int32_t id, int32_t minDamage = 0, int32_t maxDamage = 0)
    {
        MobileEnemy record;
        record.ID = id;
        record.Level = 3;
        record.MinHealth = 20;
        record.MaxHealth = 20;
        record.MinDamage = minDamage;
        record.MaxDamage = maxDamage;
        return record;
    }

    // Every attribute and skill of the entity at a value.
    static void Even(KorvanmereEntity& entity, int32_t attributes, int16_t skills)
    {
        for (int32_t i = 0; i < 8; ++i)
            entity.Stats().SetPermanentStatValue(i, attributes);
        for (int32_t i = 0; i < static_cast<int32_t>(KMCareer::Skills::Count); ++i)
            entity.Skills().SetPermanentSkillValue(i, skills);
    }

    void SetRace(Races race)
    {
        player->SetBirthRaceTemplate(RaceTemplate::GetRaceDictionary().at(static_cast<int32_t>(race)));
    }

    static ItemPtr Weapon(Weapons kind, WeaponMaterialTypes material)
    {
        return Make(ItemGroups::Weapons, kind, static_cast<int32_t>(material));
    }

    std::shared_ptr<CombatPlayer> combatPlayer;
    KorvanmereEntityBehaviour* playerBehaviour = nullptr;
    std::vector<std::string> hud;
    std::deque<int32_t> rolls;
    int32_t fixedRoll = 0;
};

} // namespace km::fixtures

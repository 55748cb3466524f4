#include "TransitionsFixture.h"

#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "creatures/enemies/EnemyMotor.h"
#include "engine/Connection.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/Paralysis.h"
#include "magic/effects/Silence.h"
#include "rules/RulesServices.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/formulas/FormulaProvider.h"
#include "rules/player/PlayerEntity.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "ui/elements/PopupText.h"
#include "ui/elements/TextLabel.h"
#include "ui/hud/KorvanmereHUD.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace km {
namespace {

class ProtectionWiringTest : public fixtures::TransitionsFixture
{
protected:
    static int64_t RowsSaying(const std::string& text)
    {
        const KorvanmereHUD* hud = KorvanmereHUD::Current();
        if (!hud)
            return -1;
        const auto& rows = hud->PopupText()->TextRows();
        return std::count_if(rows.begin(), rows.end(), [&text](const auto& row) { return row->Text() == text; });
    }

    // Every watchman in the scene, hostile or not.
    static int64_t Watchmen()
    {
        const std::vector<SceneObject*> enemies = ActiveSceneObjectDatabase::GetActiveEnemyObjects(true);
        return std::count_if(enemies.begin(), enemies.end(), [](const SceneObject* enemy) {
            return enemy->name().find("Knight_CityWatch") != std::string::npos;
        });
    }

    // A touch spell holding (or silencing) its target for a minute, cast by the caster.
    static EntityEffectBundle HoldBundle(KorvanmereEntityBehaviour* caster,
                                         const std::string& effectKey = Paralyze::EffectKey)
    {
        EffectBundleSettings settings;
        settings.Version = 1;
        settings.BundleType = BundleTypes::Spell;
        settings.TargetType = TargetTypes::ByTouch;
        settings.ElementType = ElementTypes::Magic;
        settings.Name = "Hold";
        EffectSettings hold = BaseEntityEffect::SetEffectDuration(EffectSettings{}, 60, 0, 1);
        hold = BaseEntityEffect::SetEffectChance(hold, 100, 0, 1);
        settings.Effects = {EffectEntry{effectKey, hold, std::nullopt}};
        return EntityEffectBundle(settings, caster);
    }
};

TEST_F(ProtectionWiringTest, ThePlayerIsToldOnceOfAParalysisThatHoldsItFrameAfterFrame)
{
    ASSERT_TRUE(Arrive());
    EntityEffectManager* effects = GameManager::Instance()->PlayerEffectManager();
    ASSERT_NE(effects, nullptr);
    effects->AssignBundle(HoldBundle(nullptr), AssignBundleFlags::BypassSavingThrows);
    ASSERT_NE(effects->FindIncumbentEffect<Paralyze>(), nullptr);

    Run(0.5f);
    EXPECT_TRUE(PlayerEntity::Current()->IsParalyzed());
    EXPECT_EQ(RowsSaying("You are paralyzed."), 1);
    Run(0.5f);
    EXPECT_TRUE(PlayerEntity::Current()->IsParalyzed());
    EXPECT_LE(RowsSaying("You are paralyzed."), 1);
}

// The hold's aggression step runs every frame it holds, and so does a
// silence's; what it records about the player must not pile up frame after
// frame. A living watchman is an enemy, not a townsperson: striking one
// charges no new crime and calls no more of the watch, it only turns the
// enemies hostile, once.
TEST_F(ProtectionWiringTest, AWatchmanHeldByThePlayerTurnsHostileOnceAndChargesNothingMore)
{
    ASSERT_TRUE(Arrive());
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    player->SetPreventEnemySpawns(true);
    // He is never talked out of it on meeting the player (that would make
    // the strike turn him a second time).
    FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("Stubborn", 1), "CalculateEnemyPacification",
                                    [](PlayerEntity&, KMCareer::Skills) { return false; });
    // The watch stays in town only while the player is wanted.
    player->SetCrimeCommitted(Crimes::Assault);
    for (const std::string key : {Paralyze::EffectKey, Silence::EffectKey})
    {
        const int64_t watchBefore = Watchmen();
        const Transform& playerAt = GameManager::Instance()->PlayerObject()->transform();
        SceneObject* watchman =
            player->SpawnCityGuard(playerAt.position() - Vector3(4.0f, 0.0f, 0.0f), playerAt.forward());
        ASSERT_NE(watchman, nullptr);
        // He comes hostile; a watchman at peace with the player is the case
        // where the strike turns him and the others.
        ASSERT_NE(watchman->GetComponent<EnemyMotor>(), nullptr);
        watchman->GetComponent<EnemyMotor>()->SetIsHostile(false);
        RulesServices::IEnemyMotor* motor = RulesServices::EnemyMotor(*watchman);
        ASSERT_NE(motor, nullptr);
        ASSERT_FALSE(motor->IsHostile());
        auto* behaviour = watchman->GetComponent<KorvanmereEntityBehaviour>();
        EntityEffectManager* effects = watchman->GetComponent<EntityEffectManager>();
        ASSERT_NE(behaviour, nullptr);
        ASSERT_NE(effects, nullptr);
        const int32_t health = behaviour->Entity()->CurrentHealth();

        int32_t madeHostile = 0;
        const auto makeHostile = GameServices::MakeEnemyHostile;
        ASSERT_TRUE(makeHostile);
        const std::shared_ptr<void> restore(nullptr,
                                            [makeHostile](void*) { GameServices::MakeEnemyHostile = makeHostile; });
        GameServices::MakeEnemyHostile = [&](SceneObject& enemy) {
            if (&enemy == watchman)
                ++madeHostile;
            makeHostile(enemy);
        };
        std::vector<Crimes> crimes;
        const Connection crimeUpdates =
            player->OnCrimeUpdate().Add([&crimes](Crimes crime) { crimes.push_back(crime); });
        ASSERT_EQ(Watchmen(), watchBefore + 1);

        effects->AssignBundle(HoldBundle(player->EntityBehaviour(), key), AssignBundleFlags::BypassSavingThrows);
        for (int32_t frame = 0; frame < 100; ++frame)
            Engine::RunFrame(FrameTime);

        const KorvanmereEntity& held = *behaviour->Entity();
        EXPECT_TRUE(key == Paralyze::EffectKey ? held.IsParalyzed() : held.IsSilenced()) << key;
        EXPECT_EQ(held.CurrentHealth(), health) << key;
        EXPECT_TRUE(motor->IsHostile()) << key;
        EXPECT_EQ(madeHostile, 1) << key;
        EXPECT_TRUE(crimes.empty()) << key;
        EXPECT_EQ(player->CrimeCommitted(), Crimes::Assault) << key;
        EXPECT_EQ(Watchmen(), watchBefore + 1) << key;
    }
}

} // namespace
} // namespace km

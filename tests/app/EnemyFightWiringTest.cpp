#include "GameSceneFixture.h"

#include "creatures/enemies/EnemyAttack.h"
#include "creatures/enemies/EnemyBlood.h"
#include "creatures/enemies/EnemyDeath.h"
#include "creatures/enemies/EnemySounds.h"
#include "creatures/missiles/KorvanmereMissile.h"
#include "engine/scene/Templates.h"
#include "player/weapons/WeaponServices.h"
#include "rules/RulesServices.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/formulas/Mod.h"
#include "rules/player/PlayerEntity.h"
#include "world/streaming/StreamingWorldServices.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The first fight as the game wires it: Blackfen Barrow's skeletal warrior
// strikes the player, and the player's strikes bleed and kill it. Every
// blow is fixed: an enemy's deals 3, the player's 20.
class EnemyFightWiringTest : public fixtures::GameSceneFixture
{
protected:
    bool StartInBlackfenBarrow(int32_t frames)
    {
        UseTheGamesPlacement();
        KorvanmereCore::Settings().SetStartCellX(210);
        KorvanmereCore::Settings().SetStartCellY(170);
        KorvanmereCore::Settings().SetStartInDungeon(true);
        KorvanmereCore::Settings().SetEnhancedCombatAI(false);
        FormulaHelper::RegisterOverride(
            std::make_shared<const Mod>("Blows", 1), "CalculateAttackDamage",
            [](KorvanmereEntity& attacker, KorvanmereEntity&, bool, int32_t, KorvanmereCoreItem*) {
                return dynamic_cast<PlayerEntity*>(&attacker) ? 20 : 3;
            });
        return StartGame(frames);
    }

    static SceneObject* Warrior()
    {
        for (SceneObject* enemy : ActiveSceneObjectDatabase::GetActiveEnemyObjects(true))
            if (enemy->name().find("SkeletalWarrior") != std::string::npos)
                return enemy;
        return nullptr;
    }
};

TEST_F(EnemyFightWiringTest, TheWarriorStrikesForThreeAndDiesToThePlayersStrikes)
{
    ASSERT_TRUE(StartInBlackfenBarrow(5));
    SceneObject* warrior = Warrior();
    ASSERT_NE(warrior, nullptr);
    for (bool present : {warrior->GetComponent<EnemyAttack>() != nullptr, warrior->GetComponent<EnemyDeath>() != nullptr,
                         warrior->GetComponent<EnemySounds>() != nullptr, warrior->GetComponent<EnemyBlood>() != nullptr})
        EXPECT_TRUE(present);
    ASSERT_TRUE(WeaponServices::WeaponDamage);
    ASSERT_TRUE(RulesServices::ShowBloodSplash);

    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    const int32_t before = player->CurrentHealth();
    int32_t frames = 0;
    while (player->CurrentHealth() == before && frames < 25 * 60)
    {
        Engine::RunFrame(FrameTime);
        ++frames;
    }
    EXPECT_EQ(player->CurrentHealth(), before - 3) << "after " << frames << " frames";

    int32_t deaths = 0;
    Connection counted = EnemyDeath::OnEnemyDeath().Add([&deaths](EnemyDeath&) { ++deaths; });
    const auto* entity =
        dynamic_cast<const EnemyEntity*>(warrior->GetComponent<KorvanmereEntityBehaviour>()->Entity().get());
    ASSERT_NE(entity, nullptr);
    WeaponStrike strike;
    strike.hitObject = warrior;
    strike.impactPosition = warrior->transform().position();
    for (int32_t i = 0; i < 10 && warrior->activeSelf(); ++i)
    {
        const std::optional<WeaponStrikeResult> result = WeaponServices::WeaponDamage(strike);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->damage, 20);
        Engine::RunFrame(FrameTime);
    }
    EXPECT_FALSE(warrior->activeSelf());
    EXPECT_EQ(deaths, 1);
    EXPECT_NE(SceneObject::Find("BloodSplash"), nullptr);
    EXPECT_NE(warrior->GetComponent<KorvanmereEntityBehaviour>()->CorpseLootContainer(), nullptr);
    EXPECT_TRUE(log.Contains("EnemyDeath: enemy 15 died"));
}

// The game's missiles: every template is there, the player's bow and the
// archers shoot through them, and the streamer counts a flying arrow with
// the enemies.
TEST_F(EnemyFightWiringTest, ThePlayersArrowFliesFromTheArrowTemplateAndCountsAsAMissile)
{
    ASSERT_TRUE(StartInBlackfenBarrow(5));
    for (const char* name : {KorvanmereMissile::arrowTemplateName, KorvanmereMissile::fireTemplateName,
                             KorvanmereMissile::coldTemplateName, KorvanmereMissile::poisonTemplateName,
                             KorvanmereMissile::shockTemplateName, KorvanmereMissile::magicTemplateName})
        EXPECT_TRUE(Templates::Has(name)) << name;
    ASSERT_TRUE(EnemyAttack::LaunchArrow);
    ASSERT_TRUE(WeaponServices::LaunchArrow);
    ASSERT_TRUE(StreamingWorldServices::IsEnemyOrMissile);

    int32_t completed = 0;
    Connection counted = KorvanmereMissile::OnComplete().Add([&completed] { ++completed; });
    WeaponServices::LaunchArrow(true);
    SceneObject* arrow = SceneObject::Find(KorvanmereMissile::arrowTemplateName);
    ASSERT_NE(arrow, nullptr);
    auto* missile = arrow->GetComponent<KorvanmereMissile>();
    ASSERT_NE(missile, nullptr);
    EXPECT_TRUE(missile->IsArrow());
    EXPECT_TRUE(missile->IsArrowSummoned());
    EXPECT_EQ(missile->Caster(), PlayerEntity::Current()->EntityBehaviour());
    EXPECT_TRUE(StreamingWorldServices::IsEnemyOrMissile(*arrow));
    ASSERT_NE(Warrior(), nullptr);
    EXPECT_TRUE(StreamingWorldServices::IsEnemyOrMissile(*Warrior()));
    EXPECT_FALSE(StreamingWorldServices::IsEnemyOrMissile(PlayerEntity::Current()->EntityBehaviour()->sceneObject()));

    // It flies from the player's eye along the view and is gone within its
    // lifespan, hitting a wall or nothing.
    Handle<KorvanmereMissile> flying(missile);
    for (int32_t frame = 0; frame < 10 * 60 && flying; ++frame)
        Engine::RunFrame(FrameTime);
    EXPECT_FALSE(flying);
    EXPECT_LE(completed, 1);
}

} // namespace
} // namespace km

/*
 * Casts two standard spells in a running game and follows what they do to the scene and the
 * player. Both tests cast through the same helper, which runs frames until the cast is over, and
 * then read the result from the player's effect manager, the scene's candles or the player entity.
 * Effects show up in the scene or on the entity only as frames run, so the tests step a frame
 * before looking.
 */
#include "GameSceneFixture.h"

#include "engine/physics/CharacterController.h"
#include "magic/EntityEffectBroker.h"
#include "magic/EntityEffectManager.h"
#include "magic/MagicCandleBehaviour.h"
#include "magic/effects/ConcealmentEffects.h"
#include "magic/effects/LightNormal.h"
#include "player/weapons/WeaponServices.h"
#include "rules/RulesServices.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/formulas/FormulaProvider.h"
#include "rules/player/PlayerEntity.h"
#include "scene/ActiveSceneObjectDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace km {
namespace {

// The world spells in the game: the light spell's candle and the end of the
// player's normal-power concealment when he strikes.
class WorldSpellsWiringTest : public fixtures::GameSceneFixture
{
protected:
    // Searches the scene anew at each call, so the count reflects candles that have since been
    // added or destroyed.
    static std::vector<MagicCandleBehaviour*> Candles()
    {
        return SceneObject::FindObjectsOfType<MagicCandleBehaviour>();
    }

    // The player's ready standard spell, cast and run until it has landed.
    static void CastStandardSpell(int32_t id)
    {
        EntityEffectManager* manager = GameManager::Instance()->PlayerEffectManager();
        PlayerEntity* player = PlayerEntity::Current();
        // Magicka is filled first so that the spell's cost cannot be what stops the cast.
        player->SetCurrentMagicka(player->MaxMagicka());
        ASSERT_TRUE(manager->SetReadySpell(id, false));
        manager->CastReadySpell();
        // The cast finishes over several frames. The limit of 300 frames turns a cast that never
        // ends into a failure below instead of a hang.
        for (int32_t frames = 0; manager->CastInProgress() && frames < 5 * 60; ++frames)
            Engine::RunFrame(FrameTime);
        // A failed assertion returns from this helper only, not from the test that called it,
        // which is why the callers check LastSpell themselves.
        ASSERT_FALSE(manager->CastInProgress());
    }
};

TEST_F(WorldSpellsWiringTest, GlowmoteFloatsOneBobbingCandleBeforeThePlayerUntilItEnds)
{
    ASSERT_TRUE(StartGame());
    EntityEffectManager* manager = GameManager::Instance()->PlayerEffectManager();
    SceneObject* player = GameManager::Instance()->PlayerObject();
    CastStandardSpell(2);
    ASSERT_TRUE(manager->LastSpell());
    EXPECT_EQ(manager->LastSpell()->Settings.Name, "Glowmote");
    ASSERT_EQ(Candles().size(), 1u);
    MagicCandleBehaviour* candle = Candles().front();
    EXPECT_EQ(candle->transform().parent(), &player->transform());

    const float height = GameManager::Instance()->PlayerController()->height();
    // The resting point is local to the player: a quarter of the controller's height up and 1.4
    // ahead. With a height of 1.8, for example, it would be (0, 0.45, 1.4).
    const Vector3 rest(0.0f, height * 0.25f, 1.4f);
    float furthest = 0.0f;
    for (int32_t frame = 0; frame < 60; ++frame)
    {
        Engine::RunFrame(FrameTime);
        const float drift = (candle->transform().localPosition() - rest).magnitude();
        // The small allowance absorbs float rounding for a candle sitting right on the edge of its
        // drift radius.
        EXPECT_LE(drift, MagicCandleBehaviour::driftRadius + 1e-4f) << frame;
        furthest = std::max(furthest, drift);
    }
    // The bound above would also hold for a candle that never moved, so this asks for some
    // movement.
    EXPECT_GT(furthest, 0.0f) << "it bobs";
    EXPECT_EQ(Candles().size(), 1u);

    // The spell's rounds run out.
    for (int32_t round = 0; manager->FindIncumbentEffect<LightNormal>() && round < 500; ++round)
        EntityEffectBroker::OnNewMagicRound().Raise();
    EXPECT_EQ(manager->FindIncumbentEffect<LightNormal>(), nullptr);
    // The effect is already gone here, but the candle is looked for only after one more frame. The
    // candle pointer taken earlier must not be used past this point.
    Engine::RunFrame(FrameTime);
    EXPECT_TRUE(Candles().empty());
}

TEST_F(WorldSpellsWiringTest, AStrikeThatDealsNothingStillEndsThePlayersVeil)
{
    StartInsideBlackfenBarrow();
    ASSERT_TRUE(StartGame(5));
    ASSERT_TRUE(RulesServices::BreakNormalPowerConcealmentEffects) << "the fight code's break is wired";
    std::vector<SceneObject*> enemies = ActiveSceneObjectDatabase::GetActiveEnemyObjects(true);
    ASSERT_FALSE(enemies.empty());
    EntityEffectManager* manager = GameManager::Instance()->PlayerEffectManager();
    // Attack damage is forced to 0 so that the outcome does not hang on a roll, and the veil can
    // only be ended by the strike itself.
    FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("Misses", 1), "CalculateAttackDamage",
                                    [](KorvanmereEntity&, KorvanmereEntity&, bool, int32_t, KorvanmereCoreItem*) {
                                        return 0;
                                    });
    CastStandardSpell(8);
    ASSERT_TRUE(manager->LastSpell());
    EXPECT_EQ(manager->LastSpell()->Settings.Name, "Veil");
    Engine::RunFrame(FrameTime);
    ASSERT_TRUE(PlayerEntity::Current()->IsInvisible());

    WeaponStrike strike;
    strike.hitObject = enemies.front();
    const std::optional<WeaponStrikeResult> result = WeaponServices::WeaponDamage(strike);
    ASSERT_TRUE(result);
    // A result that is present but holds 0 differs from an empty optional: the strike was carried
    // out and merely did no harm.
    EXPECT_EQ(result->damage, 0);
    Engine::RunFrame(FrameTime);
    EXPECT_FALSE(PlayerEntity::Current()->IsInvisible());
    // Either outcome counts as ended: the effect has been removed from the manager, or it is still
    // listed but flagged as over.
    EXPECT_TRUE(manager->FindIncumbentEffect<InvisibilityNormal>() == nullptr ||
                manager->FindIncumbentEffect<InvisibilityNormal>()->HasEnded());
}

} // namespace
} // namespace km

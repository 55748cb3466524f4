/*
 * Carries running effects through the save code and checks that their strength and their casters
 * come back. One test makes a quick save and a quick load of the game, the other restores enemies
 * from records built by hand and then writes one out again. Saving and loading take frames to
 * finish, so the helpers run frames until the save is announced or the load is over. After a load,
 * the player's objects are looked up afresh.
 */
#include "TransitionsFixture.h"

#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/AttributeEffects.h"
#include "magic/effects/Shield.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "save/SaveRegistration.h"
#include "save/SaveServices.h"
#include "save/components/SerializableEnemy.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The player's running effects in a quick save and a quick load of the demo game.
class EffectSaveWiringTest : public fixtures::TransitionsFixture
{
protected:
    // The fixture is built before the test's body runs, so the save code is registered by the time
    // Arrive starts the game. GoogleTest builds a new fixture for each test, so this runs once for
    // each of them.
    EffectSaveWiringTest() { SaveRegistration::RegisterWithGame(); }

    static SaveLoadManager* Manager() { return SaveLoadManager::Instance(); }

    void QuickSave()
    {
        int32_t saves = 0;
        const Connection onSave = SaveLoadManager::OnSave().Add([&saves](const SaveData_v1&) { ++saves; });
        GameServices::QuickSave(false);
        // The wait's own result is not needed: if it ends without a save, the count is still 0 and
        // the check below fails.
        fixtures::RunFramesUntil([&] { return saves != 0; });
        ASSERT_EQ(saves, 1);
    }

    // True says only that no load is running any more. What the load brought back is for the
    // caller to check.
    bool QuickLoad()
    {
        GameServices::QuickLoad();
        fixtures::RunFramesUntil([&] { return !Manager()->LoadInProgress(); });
        return !Manager()->LoadInProgress();
    }

    // A shield of `points` that the player casts on itself.
    static EntityEffectBundle ShieldSpell(EntityEffectManager& caster, int32_t points)
    {
        EffectBundleSettings settings;
        settings.Version = 1;
        settings.BundleType = BundleTypes::Spell;
        settings.TargetType = TargetTypes::CasterOnly;
        settings.ElementType = ElementTypes::Magic;
        settings.Name = "Ward";
        // `points` is given twice with zeros after it, and a shield of exactly that strength comes
        // out: the 30 used below reads back as a StartingShield of 30.
        EffectSettings shield = BaseEntityEffect::SetEffectMagnitude(EffectSettings{}, points, points, 0, 0, 1);
        // Long enough that the shield does not run out between the save and the load.
        shield = BaseEntityEffect::SetEffectDuration(shield, 600, 0, 1);
        settings.Effects = {EffectEntry{Shield::EffectKey, shield, std::nullopt}};
        return EntityEffectBundle(settings, caster.EntityBehaviour());
    }
};

TEST_F(EffectSaveWiringTest, AShieldKeepsItsPointsThroughASaveAndALoad)
{
    ASSERT_TRUE(Arrive());
    EntityEffectManager* effects = GameManager::Instance()->PlayerEffectManager();
    ASSERT_NE(effects, nullptr);
    PlayerEntity* entity = PlayerEntity::Current();
    effects->AssignBundle(ShieldSpell(*effects, 30));
    ASSERT_NE(effects->FindIncumbentEffect<Shield>(), nullptr);

    // The health decrease goes through the shield first.
    const int32_t health = entity->CurrentHealth();
    // The shield of 30 takes all 12 points: health stays as it was and 18 points of the shield are
    // left to be saved.
    entity->DecreaseHealth(12);
    EXPECT_EQ(entity->CurrentHealth(), health);
    QuickSave();

    // The game moves on: the shield is dispelled.
    effects->ClearSpellBundles();
    // Were the shield still running here, the checks after the load could pass without anything
    // having been loaded.
    ASSERT_EQ(effects->FindIncumbentEffect<Shield>(), nullptr);

    ASSERT_TRUE(QuickLoad());
    // The load may have replaced the player's objects, so pointers taken before it are not used
    // again.
    effects = GameManager::Instance()->PlayerEffectManager();
    Shield* shield = effects->FindIncumbentEffect<Shield>();
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->StartingShield(), 30);
    EXPECT_EQ(shield->ShieldRemaining(), 18);
    entity = PlayerEntity::Current();
    const int32_t loadedHealth = entity->CurrentHealth();
    // The 18 points left take most of the 20, and the other 2 reach the health. The comparison is
    // with the health read just after the load, not with the value from before the save.
    entity->DecreaseHealth(20);
    EXPECT_EQ(entity->CurrentHealth(), loadedHealth - 2);
}

TEST_F(EffectSaveWiringTest, EnemiesBringTheirBundlesBackAndFindTheirCastersByLoadID)
{
    ASSERT_TRUE(Arrive());
    SerializableStateManager* registry = SaveLoadManager::StateManager();
    // Builds an enemy record with one running spell, as a save would hold it. The caster is named
    // by entity type and load ID, since a pointer cannot be saved.
    const auto fortified = [](uint64_t loadID, EntityTypes casterType, uint64_t casterID) {
        EnemyData_v1 enemy;
        enemy.loadID = loadID;
        enemy.sceneObjectName = "Enemy " + std::to_string(loadID);
        enemy.worldContext = WorldContext::Exterior;
        enemy.startingHealth = enemy.currentHealth = 20;
        // The reference points into the record's own list, so it holds only as long as no further
        // bundle is added. The same goes for `effect` below.
        EffectBundleSaveData_v1& bundle = enemy.instancedEffectBundles.emplace_back();
        bundle.version = 1;
        bundle.bundleType = BundleTypes::Spell;
        bundle.name = "Might";
        bundle.casterEntityType = casterType;
        bundle.casterLoadID = casterID;
        EffectSaveData_v1& effect = bundle.liveEffects.emplace_back();
        effect.key = FortifyLuck::EffectKey;
        effect.roundsRemaining = 50;
        // One entry for each of the eight stats. The last, index 7, is Luck, the stat that
        // `fortifyStat` names below, so the effect adds 6 to Luck.
        effect.statMods = {0, 0, 0, 0, 0, 0, 0, 6};
        effect.isIncumbent = true;
        effect.effectSpecific = {{"$type", EffectRecordTypes::Fortify}, {"fortifyStat", 7}};
        return enemy;
    };
    // The second enemy's bundle was cast by the first, which is made first.
    registry->RestoreEnemyData(std::vector<EnemyData_v1>{fortified(901, EntityTypes::Player, 0),
                                                         fortified(902, EntityTypes::EnemyMonster, 901)});
    // Finds an enemy's effect manager by the load ID, and gives null when no enemy carries that
    // ID.
    const auto managerOf = [](uint64_t loadID) -> EntityEffectManager* {
        for (KorvanmereEnemy* enemy : SceneObject::FindObjectsOfType<KorvanmereEnemy>(true))
            if (enemy->LoadID() == loadID)
                return enemy->sceneObject().GetComponent<EntityEffectManager>();
        return nullptr;
    };
    EntityEffectManager* first = managerOf(901);
    EntityEffectManager* second = managerOf(902);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The counts are asserted because the first bundle of each enemy is read by index next.
    ASSERT_EQ(first->EffectCount(), 1);
    ASSERT_EQ(second->EffectCount(), 1);
    // The IDs have become pointers to living entities again: the record with type Player and ID 0
    // leads to the player, the one with 901 to the first enemy.
    EXPECT_EQ(first->EffectBundles()[0]->caster, GameManager::Instance()->PlayerEntityBehaviour());
    EXPECT_EQ(second->EffectBundles()[0]->caster, first->EntityBehaviour());
    EXPECT_EQ(second->FindIncumbentEffect<FortifyEffect>()->FortifyStat(), KMCareer::Stats::Luck);
    // And the enemy's record carries them again.
    SerializableEnemy* saver = second->sceneObject().GetComponent<SerializableEnemy>();
    ASSERT_NE(saver, nullptr);
    ASSERT_TRUE(SaveServices::GetInstancedBundlesSaveData);
    // The way back: the caster's pointer has to turn into load ID 901 again and the 6 points have
    // to stand at index 7, so that a further save keeps both.
    const std::vector<EffectBundleSaveData_v1> records =
        SaveServices::GetInstancedBundlesSaveData(second->sceneObject());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].casterLoadID, 901u);
    EXPECT_EQ(records[0].liveEffects[0].statMods[7], 6);
}

} // namespace
} // namespace km

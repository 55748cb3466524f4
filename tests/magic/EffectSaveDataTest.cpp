/*
 * Checks that live bundles survive the way into save records and back, that a load leaves out what
 * it cannot rebuild, and that casters are found again by load id. Records come from a manager with
 * real effects or are built by hand with Record, then go into RestoreInstancedBundleSaveData,
 * which replaces everything the entity carried before.
 */
#include "EffectFamilyFixture.h"

#include "magic/effects/AttributeEffects.h"
#include "magic/effects/Shield.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "save/SaveLoadManager.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class EffectSaveDataTest : public fixtures::EffectFamilyFixture
{
protected:
    // The records through their JSON text, as a save and a load see them.
    static std::vector<EffectBundleSaveData_v1> ThroughText(const std::vector<EffectBundleSaveData_v1>& records)
    {
        // Going through text shows up a field that the JSON form loses or changes, which handing
        // over the structures directly would hide.
        return SaveLoadManager::Deserialize<std::vector<EffectBundleSaveData_v1>>(SaveLoadManager::Serialize(records));
    }

    // The smallest record that can be restored: one effect with 3 rounds left. The bundle takes
    // the key as its name, which is how a test recognises it in the log.
    static EffectBundleSaveData_v1 Record(const std::string& key, BundleTypes type = BundleTypes::Spell)
    {
        EffectBundleSaveData_v1 record;
        record.version = 1;
        record.bundleType = type;
        record.name = key;
        EffectSaveData_v1& effect = record.liveEffects.emplace_back();
        effect.key = key;
        effect.roundsRemaining = 3;
        return record;
    }
};

TEST_F(EffectSaveDataTest, LiveBundlesComeBackInOrderWithTheirOwnRecords)
{
    EntityEffectManager* target = MakeTarget();
    KorvanmereEntityBehaviour* caster = MakeCaster(1);
    target->AssignBundle(SelfBundle(target, {Entry(Shield::EffectKey, 20, 6)}));
    // Damage before saving makes the state differ from a fresh cast: 20 - 8 leaves 12, which a
    // shield that was started again could not show.
    target->FindIncumbentEffect<Shield>()->DamageShield(8);
    target->AssignBundle(Bundle({Entry(DrainStrength::EffectKey, 9)}, caster));
    target->AssignBundle(SelfBundle(target, {Entry(FortifyLuck::EffectKey, 4, 5)}, BundleTypes::Potion));
    const std::vector<EffectBundleSaveData_v1> saved = target->GetInstancedBundlesSaveData();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].liveEffects[0].effectSpecific.value("$type", ""), EffectRecordTypes::Shield);
    EXPECT_EQ(saved[1].liveEffects[0].effectSpecific.value("$type", ""), EffectRecordTypes::Drain);
    EXPECT_EQ(saved[2].liveEffects[0].effectSpecific.value("$type", ""), EffectRecordTypes::Fortify);
    EXPECT_FALSE(saved[0].fromPoison);

    // A fresh entity takes them over: nothing is started or rolled again.
    EntityEffectManager* loaded = MakeTarget();
    int32_t events = 0;
    // Attached before the load, so a count of 0 shows that restored bundles do not pass through
    // the assignment event.
    Connection counted = loaded->OnAssignBundle().Add([&events](LiveEffectBundle*) { ++events; });
    loaded->RestoreInstancedBundleSaveData(ThroughText(saved));
    EXPECT_EQ(events, 0);
    const auto bundles = loaded->EffectBundles();
    ASSERT_EQ(bundles.size(), 3u);
    EXPECT_EQ(bundles[2]->bundleType, BundleTypes::Potion);
    Shield* shield = loaded->FindIncumbentEffect<Shield>();
    ASSERT_NE(shield, nullptr);
    EXPECT_TRUE(shield->IsIncumbent());
    EXPECT_EQ(shield->StartingShield(), 20);
    EXPECT_EQ(shield->ShieldRemaining(), 12);
    // Cast for 6 rounds, the shield had used one by the time it was saved. The load uses up no
    // further round.
    EXPECT_EQ(shield->RoundsRemaining(), 5);
    DrainEffect* drain = loaded->FindIncumbentEffect<DrainEffect>();
    EXPECT_EQ(drain->Magnitude(), 9);
    EXPECT_EQ(drain->DrainStat(), KMCareer::Stats::Strength);
    // Attribute changes reach the live stats when the modifiers are gathered, so this comes before
    // the reads: 50 - 9 = 41 Strength and 50 + 4 = 54 Luck.
    loaded->UpdateEntityMods();
    EXPECT_EQ(loaded->Entity()->Stats().LiveStrength(), 41);
    EXPECT_EQ(loaded->Entity()->Stats().LiveLuck(), 54);
    // The enemy caster had no load id: the drain comes back without it.
    EXPECT_EQ(bundles[1]->caster, nullptr);
    // Saving the loaded entity gives equal records, so repeated saves and loads do not drift.
    EXPECT_EQ(loaded->GetInstancedBundlesSaveData(), saved);
}

TEST_F(EffectSaveDataTest, ALoadSkipsWhatCannotComeBack)
{
    EntityEffectManager* target = MakeTarget();
    // One unknown and one known effect in the same bundle: the unknown one is dropped with a
    // message and the bundle lives on with the other.
    EffectBundleSaveData_v1 unknownAndKnown = Record("No-Such-Effect");
    unknownAndKnown.liveEffects.push_back(Record(FortifyLuck::EffectKey).liveEffects[0]);
    const EffectBundleSaveData_v1 onlyUnknown = Record("Gone-Too");
    // A bundle from an equipped item is left out of the load, and without a message, unlike the
    // unknown effects.
    EffectBundleSaveData_v1 held = Record(FortifyLuck::EffectKey, BundleTypes::HeldMagicItem);
    held.casterEntityType = EntityTypes::EnemyClass;
    held.fromEquippedItemID = 42;
    EffectBundleSaveData_v1 oldIcon = Record(FortifyLuck::EffectKey);
    oldIcon.iconIndex = 7;
    target->RestoreInstancedBundleSaveData({unknownAndKnown, onlyUnknown, held, oldIcon});

    EXPECT_TRUE(log.Contains("RestoreInstancedBundleSaveData() could not restore effect as key 'No-Such-Effect' was "
                             "not found by broker."));
    EXPECT_TRUE(log.Contains("RestoreInstancedBundleSaveData() not restoring bundle Gone-Too as it restored no live "
                             "effects."));
    const auto bundles = target->EffectBundles();
    // Of four records two come back: the mixed one with its single known effect, then the one with
    // the old icon at index 1.
    ASSERT_EQ(bundles.size(), 2u);
    EXPECT_EQ(bundles[0]->liveEffects.size(), 1u);
    // A save without an icon of its own keeps the classic index.
    EXPECT_EQ(bundles[1]->icon.index, 7);
    EXPECT_EQ(log.Count("HeldMagicItem"), 0);
    // Restoring nothing wipes what was there.
    target->RestoreInstancedBundleSaveData({});
    EXPECT_EQ(target->EffectCount(), 0);
}

TEST_F(EffectSaveDataTest, ALostEnemyCasterLeavesTheBundleWithoutItsCaster)
{
    EntityEffectManager* target = MakeTarget();
    KorvanmereEntityBehaviour* enemy = MakeCaster(3);
    EffectBundleSaveData_v1 record = Record(FortifyLuck::EffectKey);
    record.casterEntityType = EntityTypes::EnemyMonster;

    struct Case
    {
        uint64_t loadID;
        // Three outcomes in one value: empty when no enemy is registered under the id, a null
        // pointer when the enemy has no behaviour, and otherwise the caster.
        std::optional<KorvanmereEntityBehaviour*> registered;
        bool hasCaster;
        const char* warning;
    };
    // Id 0 stands for no recorded caster and passes without a warning. Ids 5 and 6 fail at
    // different steps, each with its own message, and 7 finds the enemy.
    for (const Case& c : {Case{0, std::nullopt, false, nullptr},
                          Case{5, std::nullopt, false, "could not find SerializableEnemy for LoadID 5"},
                          Case{6, nullptr, false, "could not find KorvanmereEntityBehaviour for LoadID 6"},
                          Case{7, enemy, true, nullptr}})
    {
        log.Clear();
        MagicServices::EnemyOfLoadID = [&c](uint64_t id) {
            return id == c.loadID ? c.registered : std::nullopt;
        };
        record.casterLoadID = c.loadID;
        target->RestoreInstancedBundleSaveData({record});
        // A missing caster does not cost the target its effect. The count stays at 1 over the
        // passes because each load replaces the bundle of the one before.
        ASSERT_EQ(target->EffectCount(), 1) << c.loadID;
        EXPECT_EQ(target->EffectBundles()[0]->caster != nullptr, c.hasCaster) << c.loadID;
        if (c.warning)
            EXPECT_TRUE(log.Contains(c.warning)) << c.loadID;
    }
}

} // namespace
} // namespace km

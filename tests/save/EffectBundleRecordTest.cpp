/*
 * Writes an effect bundle to JSON text and reads it back, checking that nothing is lost and that
 * the typed record inside an effect is taken only if its type is a known one. One helper builds
 * the filled bundle for the round trip, while the refusals are fed hand-written text.
 */
#include "save/EffectBundleSaveData_v1.h"
#include "save/SaveLoadManager.h"

#include <gtest/gtest.h>

namespace km {
namespace {

EffectBundleSaveData_v1 ShieldBundle()
{
    EffectBundleSaveData_v1 bundle;
    bundle.version = 1;
    bundle.bundleType = BundleTypes::Spell;
    bundle.targetType = TargetTypes::CasterOnly;
    bundle.elementType = ElementTypes::Magic;
    bundle.name = "Ward";
    bundle.iconIndex = 3;
    bundle.icon = SpellIcon{"pack", 9};
    bundle.casterEntityType = EntityTypes::EnemyClass;
    // Above the largest signed 64-bit number and not exact as a double, so the ID survives only if
    // it is written and read as an unsigned integer.
    bundle.casterLoadID = 18446744073709551000ull;
    bundle.castByItemID = 77;
    EffectSaveData_v1& effect = bundle.liveEffects.emplace_back();
    effect.key = "Shield";
    effect.effectSettings.MagnitudeBaseMin = 20;
    effect.enchantmentParam = EnchantmentParam{4, "custom"};
    effect.roundsRemaining = 6;
    effect.statMods = std::vector<int32_t>(8, 0);
    effect.statMods[2] = -3;
    effect.isIncumbent = true;
    effect.effectSpecific = {{"$type", EffectRecordTypes::Shield}, {"startingShield", 20}, {"shieldRemaining", 7}};
    // Adding a second effect may move the vector's storage, so the reference to the first must not
    // be used from here on.
    bundle.liveEffects.emplace_back().key = "Heal-Strength";
    return bundle;
}

TEST(EffectBundleRecordTest, ABundleAndItsTypedEffectRecordsComeBackAsWritten)
{
    const EffectBundleSaveData_v1 bundle = ShieldBundle();
    const std::string text = SaveLoadManager::Serialize(bundle);
    EXPECT_NE(text.find("\"bundleType\": \"Spell\""), std::string::npos);
    EXPECT_NE(text.find("\"$type\": \"ShieldSaveData_v1\""), std::string::npos);
    EXPECT_EQ(SaveLoadManager::Deserialize<EffectBundleSaveData_v1>(text), bundle);
    // Unknown members are ignored and missing ones keep their defaults.
    const auto read = SaveLoadManager::Deserialize<EffectBundleSaveData_v1>(
        R"({"name": "Old", "someday": 1, "liveEffects": [{"key": "Shield", "effectSpecific": null}]})");
    EXPECT_EQ(read.name, "Old");
    ASSERT_EQ(read.liveEffects.size(), 1u);
    EXPECT_TRUE(read.liveEffects[0].statMods.empty());
    EXPECT_TRUE(read.liveEffects[0].effectSpecific.is_null());
}

// The three cases are an unknown type, an object without a type and a value that is no object. The
// error's path names the place down to the effect's index.
TEST(EffectBundleRecordTest, AnEffectRecordOutsideTheClosedTypeListIsRefused)
{
    struct Case
    {
        const char* specific;
        const char* member;
    };
    for (const Case& c : {Case{R"({"$type": "System.Diagnostics.Process"})", "effectSpecific.$type"},
                          Case{R"({"startingShield": 3})", "effectSpecific.$type"},
                          Case{R"(5)", "effectSpecific"}})
    {
        const std::string text = std::string(R"({"liveEffects": [{"key": "Shield", "effectSpecific": )") +
                                 c.specific + "}]}";
        try
        {
            SaveLoadManager::Deserialize<EffectBundleSaveData_v1>(text);
            // Reached only if the reader accepted the record, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << c.specific;
        }
        catch (const JsonRecord::MemberError& error)
        {
            EXPECT_EQ(error.path, std::string("liveEffects[0].") + c.member) << c.specific;
        }
    }
}

} // namespace
} // namespace km

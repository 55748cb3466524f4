/*
 * Turns classic spell records into effect bundle settings and checks each stage on the way:
 * reading the spell file, merging mod records over it, looking up effect templates and converting
 * the fields. The fixture registers three test templates, and StartBroker writes the given records
 * to a temporary folder, points the reader there and starts the broker. The tests then inspect the
 * broker's table or convert records through it. Templates, folder provider and mod hook are shared
 * static state that start-up reads, so they have to be set before StartBroker is called.
 */
#include "MagicTestEffects.h"

#include "classic_data/tables/KorvanmereSpellReader.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/tables/SpellsWriter.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::MakeSpell;
using fixtures::PlainTestEffect;

// Templates with the classic keys the conversions look up: heal health
// (duration, chance and magnitude), cure paralyzation and free action (none).
class ClassicSpellConversionTest : public fixtures::MagicFixture
{
protected:
    ClassicSpellConversionTest()
    {
        // The number makes each PlainTestEffect a type of its own with its own static key, so the
        // two can stand for different effects.
        PlainTestEffect<1>::key = "Cure-Paralyzation";
        PlainTestEffect<1>::classicKey = BaseEntityEffect::MakeClassicKey(3, 2);
        PlainTestEffect<2>::key = "FreeAction";
        // A subtype of -1 in a record is looked up as 255, so this key is the one a record with
        // type 26 and subtype -1 finds.
        PlainTestEffect<2>::classicKey = BaseEntityEffect::MakeClassicKey(26, 255);
        // With the built-in classes off, the three added below are the only templates, which the
        // counts of 3 in the tests rely on.
        EffectClassList::SetBuiltInsEnabled(false);
        EffectClassList::Add([] { return BaseEntityEffect::Create<fixtures::TimedTestEffect>(); });
        EffectClassList::Add([] { return BaseEntityEffect::Create<PlainTestEffect<1>>(); });
        EffectClassList::Add([] { return BaseEntityEffect::Create<PlainTestEffect<2>>(); });
    }

    // The provider captures this fixture, so it is cleared before the folder member is destroyed.
    ~ClassicSpellConversionTest() override { KorvanmereSpellReader::SetDataFolderProvider(nullptr); }

    // A started broker over a "SPELLS.STD" of these spells (none: no file).
    SteppedBroker* StartBroker(const std::optional<std::vector<SpellRecordData>>& spells)
    {
        // An empty list still writes a file with no spells in it; only nullopt leaves the file
        // out.
        if (spells)
            fixtures::WriteFile(folder.Path() / "SPELLS.STD", fixtures::EncodeSpellsFile(*spells));
        // Start-up reads the table through this provider, so it has to be in place before StartUp
        // runs.
        KorvanmereSpellReader::SetDataFolderProvider([this] { return folder.Path().string(); });
        SteppedBroker* broker = MakeBroker();
        broker->StartUp();
        return broker;
    }

    // Range 2 and element 4 lie within the valid 0 to 4 and convert to SingleTargetAtRange and
    // Magic. The type and subtype go into the first effect slot.
    static SpellRecordData Spell(int32_t index, int32_t type, int32_t subType)
    {
        SpellRecordData spell = MakeSpell(index, "Spell " + std::to_string(index), type, subType);
        spell.rangeType = 2;
        spell.element = 4;
        return spell;
    }

    fixtures::TempDir folder{"km-magic"};
    fixtures::LogCapture log;
};

TEST_F(ClassicSpellConversionTest, StartUpRegistersTheClassesAndReadsTheTable)
{
    int32_t raised = 0;
    // Subscribed before the broker starts, because the event is raised during StartUp and a later
    // handler would miss it.
    const Connection custom = EntityEffectBroker::OnRegisterCustomEffects().Add([&raised] { ++raised; });
    // Three records share two ids: the second record with id 1 is dropped, which leaves 2 spells
    // and keeps type 3 for id 1.
    SteppedBroker* broker = StartBroker(std::vector{Spell(0, 10, 8), Spell(1, 3, 2), Spell(1, 26, -1)});
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(broker->EffectTemplateCount(), 3);
    EXPECT_EQ(broker->StandardSpells().size(), 2u);
    EXPECT_EQ(broker->StandardSpells().at(1).effects[0].type, 3) << "the first record of an id wins";
    EXPECT_EQ(broker->GetStandardSpellName(0), "Spell 0");
    EXPECT_FALSE(broker->GetStandardSpellName(7));
    SpellRecordData record;
    // A miss is reported by the return value, and the record holds only defaults afterwards.
    EXPECT_FALSE(broker->GetClassicSpellRecord(7, record));
    EXPECT_EQ(record, SpellRecordData{});
    EXPECT_TRUE(log.Contains("Magic: 3 effect templates, 2 standard spells, 1 potion recipes"));
}

TEST_F(ClassicSpellConversionTest, AMissingTableLeavesNoSpellsButTheTemplates)
{
    int32_t raised = 0;
    const Connection custom = EntityEffectBroker::OnRegisterCustomEffects().Add([&raised] { ++raised; });
    SteppedBroker* broker = StartBroker(std::nullopt);
    EXPECT_TRUE(broker->StandardSpells().empty());
    EXPECT_EQ(broker->EffectTemplateCount(), 3);
    // Custom effects can still register when there is no spell file: the event is raised once,
    // just as with a table.
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(log.Contains("Magic: 3 effect templates, 0 standard spells, 1 potion recipes"));
}

TEST_F(ClassicSpellConversionTest, SpellsConvertToBundleSettings)
{
    // The table stays empty because the records converted here are passed in directly and need not
    // be in it.
    SteppedBroker* broker = StartBroker(std::vector<SpellRecordData>{});
    SpellRecordData spell = Spell(5, 10, 8);
    spell.icon = 7;
    spell.effects[1].type = 32; // no effect in this system: dropped
    spell.effects[1].subType = -1;
    EffectBundleSettings bundle;
    // One effect that finds its template is enough for true: slot 0 converts, slot 1 only logs the
    // warning, and the bundle ends up with 1 effect.
    ASSERT_TRUE(broker->ClassicSpellRecordDataToEffectBundleSettings(spell, BundleTypes::Spell, bundle));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Could not find effect template for type=32 subType=255"));
    EXPECT_EQ(bundle.Version, 1);
    EXPECT_EQ(bundle.BundleType, BundleTypes::Spell);
    EXPECT_EQ(bundle.TargetType, TargetTypes::SingleTargetAtRange);
    EXPECT_EQ(bundle.ElementType, ElementTypes::Magic);
    EXPECT_EQ(bundle.Name, "Spell 5");
    EXPECT_EQ(bundle.IconIndex, 7);
    EXPECT_EQ(bundle.Icon, (SpellIcon{"", 7}));
    EXPECT_EQ(bundle.StandardSpellIndex, 5);
    ASSERT_EQ(bundle.Effects.size(), 1u);
    EXPECT_EQ(bundle.Effects[0].Key, "Heal-Health");
    // The fixture's record: duration 6/2/3, chance 20/4/2, magnitude 5/10/1/3/2.
    EXPECT_EQ(bundle.Effects[0].Settings, (EffectSettings{6, 2, 3, 20, 4, 2, 5, 10, 1, 3, 2}));

    // Nothing converts: false, with the spell's own settings still given.
    SpellRecordData unknown = Spell(6, 32, -1);
    // The bundle still holds the previous result, so the empty effect list also shows that a
    // conversion replaces what was there and does not append to it.
    EXPECT_FALSE(broker->ClassicSpellRecordDataToEffectBundleSettings(unknown, BundleTypes::HeldMagicItem, bundle));
    EXPECT_TRUE(bundle.Effects.empty());
    EXPECT_EQ(bundle.BundleType, BundleTypes::HeldMagicItem);
    EXPECT_FALSE(broker->AllEffectsImplemented(unknown));
    // One known effect is enough here too: this spell still carries the unmatched type 32 in its
    // second slot.
    EXPECT_TRUE(broker->AllEffectsImplemented(spell));

    // Type -1 is handled differently from an unknown type: the bundle goes back to its defaults,
    // so not even the spell's name or index is carried over.
    SpellRecordData empty = Spell(8, -1, -1);
    EXPECT_FALSE(broker->ClassicSpellRecordDataToEffectBundleSettings(empty, BundleTypes::Spell, bundle));
    EXPECT_EQ(bundle, EffectBundleSettings{});
}

TEST_F(ClassicSpellConversionTest, SettingsFollowTheSupportFlagsWithPerLevelFloors)
{
    // The values differ enough to show which field lands where. The per-level values 0 and -3 are
    // below the floor and come out as 1.
    EffectRecordData record;
    record.durationBase = 4;
    record.durationMod = 5;
    record.durationPerLevel = 0;
    record.chanceBase = 30;
    record.chanceMod = 2;
    record.chancePerLevel = -3;
    record.magnitudeBaseLow = 7;
    record.magnitudeBaseHigh = 9;
    record.magnitudeLevelBase = 1;
    record.magnitudeLevelHigh = 2;
    record.magnitudePerLevel = 0;
    // The settings run duration base, mod, per level, then the same three for chance, then the
    // five magnitude values. A part the effect does not support is filled with 1s whatever the
    // record says: with duration alone, 4, 5 and 0 give 4, 5, 1 and the other eight are 1.
    const struct
    {
        bool duration, chance, magnitude;
        EffectSettings expected;
    } cases[] = {
        {false, false, false, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {true, false, false, {4, 5, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {false, true, false, {1, 1, 1, 30, 2, 1, 1, 1, 1, 1, 1}},
        {false, false, true, {1, 1, 1, 1, 1, 1, 7, 9, 1, 2, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntityEffectBroker::ClassicEffectRecordToEffectSettings(record, c.duration, c.chance, c.magnitude),
                  c.expected)
            << c.duration << c.chance << c.magnitude;
}

TEST_F(ClassicSpellConversionTest, SpellTenReadsItsCureAsFreeActionOnTheHeldRecord)
{
    SpellRecordData ten = Spell(10, 3, 2);
    // The same cure sits in both slots, so the result shows that the swap depends on the slot as
    // well as on the spell id.
    ten.effects[1] = ten.effects[0];
    SteppedBroker* broker = StartBroker(std::vector{ten, Spell(11, 3, 2)});
    EffectBundleSettings bundle;
    ASSERT_TRUE(broker->ClassicSpellRecordDataToEffectBundleSettings(*broker->StandardSpellRecord(10),
                                                                     BundleTypes::Spell, bundle));
    ASSERT_EQ(bundle.Effects.size(), 2u);
    EXPECT_EQ(bundle.Effects[0].Key, "FreeAction");
    EXPECT_EQ(bundle.Effects[1].Key, "Cure-Paralyzation") << "only the first effect";
    SpellRecordData held;
    // The swap is in the table's own record and not just in the bundle: a lookup by id now gives
    // type 26 with subtype -1.
    ASSERT_TRUE(broker->GetClassicSpellRecord(10, held));
    EXPECT_EQ(held.effects[0].type, 26);
    EXPECT_EQ(held.effects[0].subType, -1);
    ASSERT_TRUE(broker->ClassicSpellRecordDataToEffectBundleSettings(*broker->StandardSpellRecord(11),
                                                                     BundleTypes::Spell, bundle));
    EXPECT_EQ(bundle.Effects[0].Key, "Cure-Paralyzation") << "another spell keeps its cure";
}

TEST_F(ClassicSpellConversionTest, IndexTablesThrowOutsideZeroToFour)
{
    const TargetTypes targets[] = {TargetTypes::CasterOnly, TargetTypes::ByTouch, TargetTypes::SingleTargetAtRange,
                                   TargetTypes::AreaAroundCaster, TargetTypes::AreaAtRange};
    const ElementTypes elements[] = {ElementTypes::Fire, ElementTypes::Cold, ElementTypes::Poison, ElementTypes::Shock,
                                     ElementTypes::Magic};
    for (int32_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(EntityEffectBroker::ClassicTargetIndexToTargetType(i), targets[i]);
        EXPECT_EQ(EntityEffectBroker::ClassicElementIndexToElementType(i), elements[i]);
    }
    // These are the nearest values outside the range on either side.
    for (const int32_t bad : {-1, 5})
    {
        try
        {
            EntityEffectBroker::ClassicTargetIndexToTargetType(bad);
            // Reached only if the call did not throw. ADD_FAILURE does not leave the test, so the
            // element check and the other value still run.
            ADD_FAILURE() << bad;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "ClassicTargetIndexToTargetType() encountered an unknown target index.");
        }
        try
        {
            EntityEffectBroker::ClassicElementIndexToElementType(bad);
            ADD_FAILURE() << bad;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "ClassicElementIndexToElementType() encountered an unknown element index.");
        }
    }
}

TEST_F(ClassicSpellConversionTest, ModRecordsMergeOverTheTable)
{
    // The hook is set before the broker starts, since the merge is part of start-up. The assets
    // merge in the order returned: First changes spells 0 to 2 and adds new ids, Second overrides
    // an id First added, and Broken cannot be parsed at all.
    MagicServices::FindModTextAssets = [](const std::string& name) {
        EXPECT_EQ(name, "SpellRecords.json");
        return std::vector<MagicServices::ModTextAsset>{
            {"First", R"([{"index": 0, "spellName": "Renamed"},
                          {"index": 1, "rangeType": 7},
                          {"index": 2, "element": -1},
                          {"index": 40, "spellName": "Added", "rangeType": 0, "element": 0},
                          {"index": 41, "spellName": 12},
                          {"index": 42, "spellName": "Bad target"}])"},
            {"Second", R"([{"index": 40, "spellName": "Added again"}])"},
            {"Broken", "not json"},
        };
    };
    SteppedBroker* broker = StartBroker(std::vector{Spell(0, 10, 8), Spell(1, 10, 8), Spell(2, 10, 8)});
    const SpellRecordData& renamed = broker->StandardSpells().at(0);
    EXPECT_EQ(renamed.spellName, "Renamed");
    // Fields the JSON leaves out keep the table's values, so the effects match a freshly made
    // spell 0.
    EXPECT_EQ(renamed.effects, Spell(0, 10, 8).effects) << "only the name changes";
    // Out-of-range indices are refused at the merge, so conversion never throws.
    EXPECT_EQ(broker->StandardSpells().at(1).rangeType, 2);
    EXPECT_EQ(broker->StandardSpells().at(2).element, 4);
    EXPECT_TRUE(log.Contains(LogType::Error, "spell 1 refused: target index 7"));
    // The message names both indices whichever one is at fault: here the target index 2 is the
    // valid value from the table and -1 is the refused element.
    EXPECT_TRUE(log.Contains(LogType::Error, "spell 2 refused: target index 2 or element index -1"));
    EXPECT_EQ(broker->StandardSpells().at(40).spellName, "Added again") << "a later mod wins";
    // The number given as a name keeps record 41 out, yet First's rename of spell 0, merged
    // earlier, stays.
    EXPECT_FALSE(broker->StandardSpells().count(41));
    EXPECT_FALSE(broker->StandardSpells().count(42)) << "a new record's default indices are refused too";
    EXPECT_TRUE(log.Contains(LogType::Warning, "Deserialization of SpellRecords.json from First"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Deserialization of SpellRecords.json from Broken"));
    // Covers file spells, the spells with refused changes and the added id 40 alike, because the
    // index lookups throw on anything outside 0 to 4.
    for (auto& [id, spell] : broker->StandardSpells())
    {
        EffectBundleSettings bundle;
        EXPECT_NO_THROW(broker->ClassicSpellRecordDataToEffectBundleSettings(*broker->StandardSpellRecord(id),
                                                                            BundleTypes::Spell, bundle))
            << id;
    }
}

} // namespace
} // namespace km

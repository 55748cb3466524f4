/*
 * Checks both ways of pricing magic: effect entries looked up as templates by key, and classic
 * spell records priced from coefficients. Both scale a raw cost by 110 less the caster's skill,
 * apply a multiplier for the target or range and hold the points at a minimum of 5. Integer
 * division happens at several steps, so the order of operations decides the result. The later
 * tests follow the costs into enchantment points, item power and the spellbook's sorting.
 */
#include "fixtures/BinaryWriter.h"
#include "fixtures/tables/SpellsWriter.h"
#include "rules/CombatFixture.h"
#include "rules/items/ItemBuilder.h"
#include "rules/records/EffectEntry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace km {
namespace {

using Skills = KMCareer::Skills;
using Cost = FormulaHelper::SpellCost;

class SpellCostFormulasTest : public fixtures::CombatFixture
{
protected:
    SpellCostFormulasTest()
    {
        Even(*player, 50, 0);
        // A flat effect (supports nothing), and one priced by its duration.
        flat.properties.MagicSkill = KMCareer::MagicSkills::Mysticism;
        timed.properties.MagicSkill = KMCareer::MagicSkills::Destruction;
        timed.properties.SupportDuration = true;
        timed.properties.DurationCosts = {10.0f, 0.0f, 2.0f, 3.0f};
        // Looks templates up by key and returns null for an unknown one. The map holds pointers to
        // the fixture's own members, so a test can change an effect's properties in place.
        CombatServices::GetEffectTemplate = [this](const std::string& key) -> IEntityEffect* {
            const auto found = templates.find(key);
            return found == templates.end() ? nullptr : found->second;
        };
    }

    static EffectEntry Entry(const std::string& key, EffectSettings settings = {})
    {
        return EffectEntry{key, settings, std::nullopt};
    }

    // A classic spell of one effect in slot 0.
    static SpellRecordData Classic(int32_t type, int32_t subType, int32_t rangeType)
    {
        SpellRecordData spell;
        spell.index = 1;
        spell.rangeType = rangeType;
        // Type -1 marks a slot as unused. Slot 0 is then filled from a zeroed record, so a test
        // sets only the fields its case needs.
        for (EffectRecordData& effect : spell.effects)
            effect.type = -1;
        spell.effects[0] = EffectRecordData{};
        spell.effects[0].type = type;
        spell.effects[0].subType = subType;
        return spell;
    }

    fixtures::FakeEffect flat, timed;
    std::map<std::string, IEntityEffect*> templates{{"Flat", &flat}, {"Timed", &timed}};
};

TEST_F(SpellCostFormulasTest, EffectCostsTheirMinimumAndTargets)
{
    // At skill 10 the factor is 110 - 10 = 100, so 320 gold makes 320 x 100 / 400 = 80 points.
    // Area at range multiplies both numbers by 2.5, giving 800 and 200. At skill 110 the factor is
    // 0 and the minimum of 5 applies.
    player->Skills().SetPermanentSkillValue(Skills::Mysticism, 10);
    const std::vector<EffectEntry> flatSpell{Entry("Flat")};
    EXPECT_EQ(FormulaHelper::CalculateTotalEffectCosts(flatSpell, TargetTypes::CasterOnly, player.get(), false),
              (Cost{320, 80}));
    EXPECT_EQ(FormulaHelper::CalculateTotalEffectCosts(flatSpell, TargetTypes::CasterOnly, nullptr, false),
              (Cost{320, 80}))
        << "without a caster the player's skill counts";
    EXPECT_EQ(FormulaHelper::CalculateTotalEffectCosts(flatSpell, TargetTypes::CasterOnly, player.get(), true),
              (Cost{320, 5}));
    EXPECT_EQ(FormulaHelper::CalculateTotalEffectCosts(flatSpell, TargetTypes::AreaAtRange, player.get(), false),
              (Cost{800, 200}));
    player->Skills().SetPermanentSkillValue(Skills::Mysticism, 110);
    EXPECT_EQ(FormulaHelper::CalculateTotalEffectCosts(flatSpell, TargetTypes::CasterOnly, player.get(), false),
              (Cost{320, 5}));

    // An empty list stays at 0 even with the minimum flag set; the minimum needs at least one
    // entry.
    EXPECT_EQ(FormulaHelper::CalculateTotalEffectCosts({}, TargetTypes::CasterOnly, player.get(), true), (Cost{0, 0}));
    const std::vector<EffectEntry> unknown{Entry("Nobody knows"), Entry("")};
    EXPECT_EQ(FormulaHelper::CalculateTotalEffectCosts(unknown, TargetTypes::AreaAtRange, player.get(), false),
              (Cost{0, 5}))
        << "effects nobody registered cost the minimum";

    // Duration: 10 + 2 x 4 + 3 x (6 / 2) = 27 gold; Destruction 30 makes
    // 27 x 80 / 400 = 5 points. Both entries add up.
    player->Skills().SetPermanentSkillValue(Skills::Destruction, 30);
    // The second entry has a per-level of 0, so its last term drops out: 10 + 8 = 18 gold and 18 x
    // 80 / 400 = 3 points. Points are cut to whole numbers per entry and then added, 5 + 3 = 8;
    // pricing the summed 45 gold would give 9.
    const std::vector<EffectEntry> twoSpell{Entry("Timed", {4, 6, 2}), Entry("Timed", {4, 6, 0})};
    EXPECT_EQ(FormulaHelper::CalculateTotalEffectCosts(twoSpell, TargetTypes::ByTouch, player.get(), false),
              (Cost{27 + 18, 5 + 3}));

    // Fractions are cut toward zero: 7 x 2.5 = 17.5 becomes 17, 7 x 1.5 = 10.5 becomes 10, and
    // -7.5 becomes -7, not -8.
    const std::tuple<int32_t, TargetTypes, int32_t> targets[] = {
        {7, TargetTypes::AreaAtRange, 17},  {7, TargetTypes::SingleTargetAtRange, 10}, {7, TargetTypes::AreaAroundCaster, 14},
        {7, TargetTypes::CasterOnly, 7},    {7, TargetTypes::ByTouch, 7},              {7, TargetTypes::None, 7},
        {-3, TargetTypes::AreaAtRange, -7},
    };
    for (const auto& [cost, target, result] : targets)
        EXPECT_EQ(FormulaHelper::ApplyTargetCostMultiplier(cost, target), result) << static_cast<int32_t>(target);
}

TEST_F(SpellCostFormulasTest, ComponentCostsAveragesAndDivisionsByZero)
{
    const EffectCosts costs{1.5f, 0.0f, 2.0f, 0.25f};
    // The plus value is divided by the per-level as integers, 9 / 2 = 4, and the total of 8.5 is
    // cut to 8. With a per-level of 0 the division is skipped, so the 99 is ignored and 7.5
    // becomes 7.
    EXPECT_EQ(FormulaHelper::GetEffectComponentCosts(costs, 3, 9, 2, 0), 8) << "1.5 + 6 + 0.25 x 4";
    EXPECT_EQ(FormulaHelper::GetEffectComponentCosts(costs, 3, 9, 0, 99), 7) << "a per-level of 0 adds nothing";
    EXPECT_EQ(FormulaHelper::trunc(-2.9), -2);

    fixtures::FakeEffect all;
    all.properties.SupportDuration = all.properties.SupportChance = all.properties.SupportMagnitude = true;
    all.properties.DurationCosts = {1.0f, 0.0f, 1.0f, 0.0f};
    all.properties.ChanceCosts = {0.0f, 0.0f, 10.0f, 0.0f};
    all.properties.MagnitudeCosts = {0.0f, 0.0f, 100.0f, 1000.0f};
    EffectSettings settings;
    settings.DurationBase = 2;
    settings.ChanceBase = 3;
    // Magnitudes are averaged as integers: (2 + 5) / 2 = 3 for the base and (1 + 6) / 2 = 3 for
    // the plus.
    settings.MagnitudeBaseMin = 2;
    settings.MagnitudeBaseMax = 5;
    settings.MagnitudePlusMin = 1;
    settings.MagnitudePlusMax = 6;
    settings.MagnitudePerLevel = 1;
    // 3 + 30 + 100 x 3 + 1000 x 3; no skill (MagicSkill None) keeps 110 / 400.
    EXPECT_EQ(FormulaHelper::CalculateEffectCosts(all, settings, player.get()), (Cost{3333, 3333 * 110 / 400}));
}

TEST_F(SpellCostFormulasTest, ClassicCostsBySettingsKind)
{
    SpellRecordData spell = Classic(0, 0, 0);
    // A reference into the spell, so the per-level values cleared further down change the record
    // that getCostFromSettings reads.
    EffectRecordData& e = spell.effects[0];
    e = {0, 0, 0, 0, 2, 6, 3, 4, 10, 5, 1, 5, 2, 6, 2};
    const std::array<int32_t, 4> c{3, 5, 7, 11};
    // Kind 3 prices the duration with the first two coefficients: 2 x 3 + (6 / 3) x 5 = 16. Kind 4
    // does the same for the chance: 4 x 3 + (10 / 5) x 5 = 22. Kind 1 takes the duration's 16 and
    // prices the chance with the other two: 16 + 4 x 7 + 2 x 11 = 66. Kinds 0 and 8 are outside
    // the table and cost nothing.
    const std::pair<int32_t, int32_t> kinds[] = {{1, 66}, {2, 59}, {3, 16}, {4, 22}, {5, 19}, {6, 57}, {7, 12}, {0, 0}, {8, 0}};
    for (const auto& [kind, cost] : kinds)
        EXPECT_EQ(FormulaHelper::getCostFromSettings(kind, 0, spell, c), cost) << kind;
    e.durationPerLevel = e.chancePerLevel = e.magnitudePerLevel = 0;
    // A per-level of 0 removes the divided term instead of dividing by zero, so the duration falls
    // from 16 to 6.
    const std::pair<int32_t, int32_t> byZero[] = {{1, 6 + 28}, {2, 6 + 21}, {4, 12}, {5, 9}, {6, 6 + 21}, {7, 9}};
    for (const auto& [kind, cost] : byZero)
        EXPECT_EQ(FormulaHelper::getCostFromSettings(kind, 0, spell, c), cost) << "per-level 0, kind " << kind;
    // Kind 1 gave 66 for slot 0; slot 3 holds no effect to price and gives 0.
    EXPECT_EQ(FormulaHelper::getCostFromSettings(1, 3, spell, c), 0);
}

TEST_F(SpellCostFormulasTest, ClassicCastingCostsRangeSkillAndMinimum)
{
    // Type 3 (Restoration, chance kind, coefficients 2 and 25): the chance
    // base x 2, x (110 - skill) / 100, x the range multiplier, halved.
    struct Case
    {
        int32_t chanceBase, rangeType;
        bool enchanting;
        int32_t restoration, cost;
    };
    // Enchanting uses a fixed factor of 60 whatever the caster's skill, which is why a Restoration
    // of 0 does not raise those rows to 110. The range multipliers seen here are 2 for type 0, 3
    // for type 2 and 5 for type 4. The minimum of 10 is applied before the halving, so the lowest
    // cost is 5.
    const Case cases[] = {
        {3, 2, true, 0, 5},   // 6 x 60 / 100 = 3, x 3 = 9: below 10
        {5, 0, true, 0, 6},   // 6 x 2 = 12, halved
        {10, 4, true, 0, 30}, // 12 x 5 = 60
        {10, 4, false, 80, 15}, // 20 x 30 / 100 = 6, x 5 = 30
        {10, 4, false, 110, 5},
        {0, 1, true, 0, 5},
    };
    for (const Case& c : cases)
    {
        SpellRecordData spell = Classic(3, 0, c.rangeType);
        spell.effects[0].chanceBase = c.chanceBase;
        player->Skills().SetPermanentSkillValue(Skills::Restoration, static_cast<int16_t>(c.restoration));
        EXPECT_EQ(FormulaHelper::CalculateCastingCost(spell, c.enchanting), c.cost)
            << c.chanceBase << " " << c.rangeType << " " << c.enchanting;
    }

    // Sub-type -1 reads column 0; each slot prices by its own school.
    SpellRecordData fire = Classic(1, -1, 0);
    fire.effects[0].durationBase = 10;
    SpellRecordData fire0 = fire;
    fire0.effects[0].subType = 0;
    SpellRecordData fire2 = fire;
    fire2.effects[0].subType = 2;
    EXPECT_EQ(FormulaHelper::CalculateCastingCost(fire, true), FormulaHelper::CalculateCastingCost(fire0, true));
    EXPECT_EQ(FormulaHelper::CalculateCastingCost(fire0, true), 42) << "10 x 7 x 60 / 100 x 2, halved";
    // The cost fits a coefficient of 10 for this sub-type: 10 x 10 x 60 / 100 = 60, x 2, halved.
    EXPECT_EQ(FormulaHelper::CalculateCastingCost(fire2, true), 60);
    player->Skills().SetPermanentSkillValue(Skills::Destruction, 100);
    player->Skills().SetPermanentSkillValue(Skills::Restoration, 10);
    // The copied slot keeps its duration of 10, but type 3 prices only the chance, so it adds 20
    // and nothing more. Destruction 100 leaves a factor of 10 for the first slot and Restoration
    // 10 one of 100 for the second: 7 + 20 = 27.
    SpellRecordData two = fire0;
    two.effects[1] = two.effects[0];
    two.effects[1].type = 3;
    two.effects[1].chanceBase = 10;
    EXPECT_EQ(FormulaHelper::CalculateCastingCost(two, false), (70 * 10 / 100 + 20 * 100 / 100) * 2 / 2);
    EXPECT_EQ(FormulaHelper::CalculateCastingCost(Classic(-1, 0, 4), false), 5) << "no effect";
    EXPECT_EQ(FormulaHelper::CalculateCastingCost(Classic(77, 0, 4), true), 5) << "a type outside the table";
}

TEST_F(SpellCostFormulasTest, CastWhenPowersAreReadFromTheSpellTableOncePerFolder)
{
    SpellRecordData heal = fixtures::MakeSpell(7, "Heal", 3);
    heal.rangeType = 4;
    heal.effects[0].chanceBase = 10;
    // Clears the chance's growth so that only the base of 10 is priced. That is the casting cost
    // of 30 from the range type 4 row above, and the enchantment costs ten times as much.
    heal.effects[0].chanceMod = 0;
    const std::filesystem::path file = std::filesystem::path(core->Vessa2Path()) / "SPELLS.STD";
    fixtures::WriteFile(file, fixtures::EncodeSpellsFile({fixtures::MakeSpell(2, "Other", 0), heal}));

    EXPECT_EQ(FormulaHelper::GetSpellEnchantPtCost(7), 300);
    EXPECT_EQ(FormulaHelper::GetSpellEnchantPtCost(8), 0) << "a spell the table lacks";
    EXPECT_EQ(ItemBuilder::EnchantmentPointCost(EnchantmentTypes::CastWhenUsed, 7), 300);
    EXPECT_EQ(ItemBuilder::EnchantmentPointCost(EnchantmentTypes::CastWhenStrikes, 7), 300);
    // The file was read at the first lookup, so deleting it changes nothing until
    // ForgetClassicSpells drops the kept table. The next lookup then finds no file and gives 0.
    std::filesystem::remove(file);
    EXPECT_EQ(FormulaHelper::GetSpellEnchantPtCost(7), 300) << "the table is kept";
    FormulaHelper::ForgetClassicSpells();
    EXPECT_EQ(FormulaHelper::GetSpellEnchantPtCost(7), 0) << "no table: no cost";
}

TEST_F(SpellCostFormulasTest, EnchantmentPowerByMetal)
{
    const ItemPtr sword = Weapon(Weapons::Longsword, WeaponMaterialTypes::Steel);
    const int32_t points = sword->ItemTemplate().enchantmentPoints;
    // With 0 points every metal would give a power of 0 and the checks below would prove nothing.
    ASSERT_GT(points, 0);
    // Floors the bonus and does not cut it toward zero, which matters for Iron: with 10 points,
    // -2.5 becomes -3 and the power 7, not 8.
    const auto power = [points](float multiplier) {
        return points + static_cast<int32_t>(std::floor(multiplier * static_cast<float>(points)));
    };
    const std::pair<WeaponMaterialTypes, float> metals[] = {
        {WeaponMaterialTypes::Iron, -0.25f},  {WeaponMaterialTypes::Steel, 0.0f},   {WeaponMaterialTypes::Silver, 0.75f},
        {WeaponMaterialTypes::Elven, 0.25f},  {WeaponMaterialTypes::Dwarven, 0.5f}, {WeaponMaterialTypes::Mithril, 0.25f},
        {WeaponMaterialTypes::Adamantium, 0.75f}, {WeaponMaterialTypes::Ebony, 1.0f}, {WeaponMaterialTypes::Orcish, 1.5f},
        {WeaponMaterialTypes::Voraic, 2.0f},
    };
    for (const auto& [metal, multiplier] : metals)
    {
        SCOPED_TRACE(static_cast<int32_t>(metal));
        EXPECT_FLOAT_EQ(FormulaHelper::GetWeaponEnchantmentMultiplier(metal), multiplier);
        // Plate materials are the weapon metal plus 0x200, so both multipliers can be checked from
        // one table.
        EXPECT_FLOAT_EQ(FormulaHelper::GetArmorEnchantmentMultiplier(
                            static_cast<ArmorMaterialTypes>(0x200 + static_cast<int32_t>(metal))),
                        multiplier);
        EXPECT_EQ(Weapon(Weapons::Longsword, metal)->GetEnchantmentPower(), power(multiplier));
    }
    EXPECT_EQ(power(1.5f), points * 5 / 2) << "orcish: 2.5 times";
    // Orcish is eight steps above Iron, and its bonus of 1.5 is written below as an integer 3 / 2.
    // Leather and chain get no bonus, so they show the template's own points.
    const ItemPtr orcishPlate =
        Make(ItemGroups::Armor, Armor::Cuirass, static_cast<int32_t>(ArmorMaterialTypes::Iron) + 8);
    const int32_t platePoints = orcishPlate->ItemTemplate().enchantmentPoints;
    EXPECT_EQ(orcishPlate->GetEnchantmentPower(), platePoints + platePoints * 3 / 2);
    for (const ArmorMaterialTypes soft : {ArmorMaterialTypes::Leather, ArmorMaterialTypes::Chain})
        EXPECT_EQ(Make(ItemGroups::Armor, Armor::Cuirass, static_cast<int32_t>(soft))->GetEnchantmentPower(),
                  platePoints);
    // The inner catch checks the message and throws again, because EXPECT_THROW checks only the
    // type and would fail if the exception ended here.
    EXPECT_THROW(
        {
            try
            {
                FormulaHelper::GetItemEnchantmentPower(nullptr);
            }
            catch (const std::invalid_argument& e)
            {
                EXPECT_STREQ(e.what(), "GetItemEnchantmentPower: item is null");
                throw;
            }
        },
        std::invalid_argument);
}

TEST_F(SpellCostFormulasTest, ItemsAndTheSpellbookUseTheseCosts)
{
    const std::tuple<Weapons, int32_t, int32_t> weapons[] = {
        {Weapons::Dagger, 1, 6}, {Weapons::Shortsword, 1, 8}, {Weapons::Saber, 3, 12},
        {Weapons::Dai_Katana, 3, 21}, {Weapons::Long_Bow, 4, 18}, {Weapons::Arrow, 0, 0},
    };
    for (const auto& [kind, min, max] : weapons)
    {
        const ItemPtr weapon = Weapon(kind, WeaponMaterialTypes::Steel);
        EXPECT_EQ(weapon->GetBaseDamageMin(), min) << static_cast<int32_t>(kind);
        EXPECT_EQ(weapon->GetBaseDamageMax(), max) << static_cast<int32_t>(kind);
    }

    // The cost sort puts the cheaper spell first: no effects cost nothing,
    // a minimum-cost spell 5.
    player->Skills().SetPermanentSkillValue(Skills::Mysticism, 10);
    EffectBundleSettings dear, cheap, alsoCheap;
    dear.Name = "Dear";
    dear.Effects = {Entry("Flat")};
    cheap.Name = "Cheap";
    cheap.Effects = {Entry("Flat")};
    cheap.MinimumCastingCost = true;
    alsoCheap.Name = "Also cheap";
    // The spells go in from dearest to cheapest, so a sort that did nothing would leave the
    // reverse of the expected order.
    player->AddSpell(dear);
    player->AddSpell(cheap);
    player->AddSpell(alsoCheap);
    player->SortSpellsPointCost();
    std::vector<std::string> order;
    for (const EffectBundleSettings& spell : player->GetSpells())
        order.push_back(spell.Name);
    EXPECT_EQ(order, (std::vector<std::string>{"Also cheap", "Cheap", "Dear"}));
}

} // namespace
} // namespace km

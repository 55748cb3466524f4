/*
 * Checks the rules that effects share through their base class: classic keys, default properties,
 * scaling by caster level, saving throws, healing of mods, variants, enchantment lookup and
 * macros. Most tests create a bare effect and call it directly, with no manager, so each rule is
 * seen alone. Where a result depends on a roll, a saving throw or a HUD message, the test replaces
 * the hook behind it and so fixes the outcome.
 */
#include "MagicTestEffects.h"

#include "core/game/GameServices.h"
#include "magic/LiveEffectBundle.h"
#include "rules/formulas/FormulaProvider.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class BaseEntityEffectTest : public fixtures::MagicFixture
{
protected:
    // A started copy of the timed effect with these settings and caster.
    std::unique_ptr<BaseEntityEffect> Started(const EffectSettings& settings, KorvanmereEntityBehaviour* caster)
    {
        std::unique_ptr<BaseEntityEffect> effect = BaseEntityEffect::Create<fixtures::TimedTestEffect>();
        // Settings go in before Start, which works out the rounds and the chance from them and
        // from the caster's level.
        effect->SetSettings(settings);
        effect->Start(nullptr, caster);
        return effect;
    }
};

// Exposes the protected parts the family classes use.
class OpenEffect : public EntityEffect<OpenEffect>
{
public:
    bool supportMagnitude = true;
    using BaseEntityEffect::ChangeSkillMod;
    using BaseEntityEffect::ChangeStatMod;
    using BaseEntityEffect::GetMagnitude;
    using BaseEntityEffect::SetStatMod;
    std::vector<EnchantmentSettings> choices;
    // This override hides the base overload that takes a parameter, so the using line after it
    // brings that lookup back. The lookup searches the list returned here.
    std::vector<EnchantmentSettings> GetEnchantmentSettings() override { return choices; }
    using BaseEntityEffect::GetEnchantmentSettings;

protected:
    void SetProperties() override
    {
        properties.Key = "Open-Test";
        // Duration and chance support stay off, which the duration test relies on to see zero
        // rounds and a failed roll.
        properties.SupportMagnitude = true;
    }
};

TEST_F(BaseEntityEffectTest, ClassicKeysGoBothWays)
{
    using Family = BaseEntityEffect::ClassicEffectFamily;
    // A key is group * 256 + subgroup, plus 65536 for the powers family: 3 * 256 + 0 = 768, and
    // 65536 + 1 * 256 + 2 = 65794.
    const struct
    {
        uint8_t group, subgroup;
        Family family;
        int32_t key;
    } cases[] = {{3, 0, Family::Spells, 768},
                 {20, 255, Family::Spells, 5375},
                 {1, 2, Family::PowersAndSideEffects, 65794},
                 {255, 255, Family::Spells, 0xFFFF}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(BaseEntityEffect::MakeClassicKey(c.group, c.subgroup, c.family), c.key);
        uint8_t group = 0, subgroup = 0;
        Family family = Family::Spells;
        BaseEntityEffect::ReverseClasicKey(c.key, group, subgroup, family);
        EXPECT_EQ(group, c.group) << c.key;
        EXPECT_EQ(subgroup, c.subgroup) << c.key;
        EXPECT_EQ(family, c.family) << c.key;
    }
}

TEST_F(BaseEntityEffectTest, ConstructionGivesTheDefaultsThenTheClassProperties)
{
    const std::unique_ptr<BaseEntityEffect> effect = BaseEntityEffect::Create<OpenEffect>();
    EXPECT_EQ(effect->Settings(), BaseEntityEffect::DefaultEffectSettings());
    EXPECT_TRUE(effect->Properties().ShowSpellIcon);
    EXPECT_EQ(effect->Properties().AllowedTargets, TargetTypes::CasterOnly);
    EXPECT_EQ(effect->Properties().AllowedElements, ElementTypes::Magic);
    EXPECT_EQ(effect->Key(), "Open-Test");
    EXPECT_EQ(effect->VariantCount(), 1);
    // The third argument lands in the first field and the first two in the last two fields, while
    // the second field is 0.
    const EffectCosts costs = BaseEntityEffect::MakeEffectCosts(2.0f, 3.0f, 10.0f);
    EXPECT_EQ(costs, (EffectCosts{10.0f, 0.0f, 2.0f, 3.0f}));
}

TEST_F(BaseEntityEffectTest, DurationAndChanceFollowTheCasterLevel)
{
    Dice100::SetSource([](int32_t, int32_t) { return 40; }); // succeeds against chances above 40
    // Settings run base, plus, per level, first for duration and then for chance. The steps are
    // level / per level, rounded down, with at least one for duration. Level 9 with 4 per level
    // has two steps: 10 + 2 * 5 = 20 rounds and 30 + 2 * 10 = 50 percent, which beats the roll of
    // 40. Level 2 has none, so only the duration gets its minimum step.
    const struct
    {
        int32_t level; // 0: no caster
        EffectSettings settings;
        int32_t rounds, chance;
        bool success;
    } cases[] = {
        // Default settings: level + 1 rounds (2 without a caster).
        {0, BaseEntityEffect::DefaultEffectSettings(), 2, 2, false},
        {7, BaseEntityEffect::DefaultEffectSettings(), 8, 8, false},
        // Below the first step a caster still gets one duration step, no chance step.
        {2, {10, 5, 4, 30, 10, 4, 1, 1, 1, 1, 1}, 15, 30, false},
        {9, {10, 5, 4, 30, 10, 4, 1, 1, 1, 1, 1}, 20, 50, true},
        // Per-level 0: one duration step, exactly the chance base.
        {9, {10, 5, 0, 30, 10, 0, 1, 1, 1, 1, 1}, 15, 30, false},
    };
    for (const auto& c : cases)
    {
        KorvanmereEntityBehaviour* caster = c.level ? MakeCaster(c.level) : nullptr;
        const std::unique_ptr<BaseEntityEffect> effect = Started(c.settings, caster);
        EXPECT_EQ(effect->RoundsRemaining(), c.rounds) << "level " << c.level;
        EXPECT_EQ(effect->ChanceValue(), c.chance) << "level " << c.level;
        EXPECT_EQ(effect->ChanceSuccess(), c.success) << "level " << c.level;
    }
    // Without chance support the roll always fails, and without duration there are no rounds.
    const std::unique_ptr<BaseEntityEffect> open = BaseEntityEffect::Create<OpenEffect>();
    // A roll of 0 would pass any positive chance, so the failure must come from the missing chance
    // support.
    Dice100::SetSource([](int32_t, int32_t) { return 0; });
    open->Start(nullptr, MakeCaster(5));
    EXPECT_FALSE(open->ChanceSuccess());
    EXPECT_EQ(open->RoundsRemaining(), 0);
}

TEST_F(BaseEntityEffectTest, RoundsCountDownToZero)
{
    const std::unique_ptr<BaseEntityEffect> effect = Started({1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}, nullptr);
    ASSERT_EQ(effect->RoundsRemaining(), 1);
    effect->MagicRound();
    // No rounds are left at this call, and the count must stay at 0 instead of going to -1.
    effect->MagicRound();
    EXPECT_EQ(effect->RoundsRemaining(), 0);
    effect->End();
    EXPECT_TRUE(effect->HasEnded());
}

TEST_F(BaseEntityEffectTest, MagnitudeSteppedByLevelAndReducedBySavingThrows)
{
    std::unique_ptr<BaseEntityEffect> made = BaseEntityEffect::Create<OpenEffect>();
    auto& open = static_cast<OpenEffect&>(*made);
    // Equal minimum and maximum values make the magnitude exact: 10, plus 3 for every full 5
    // levels. Level 4 gives 10, level 5 gives 13 and level 12 gives 10 + 2 * 3 = 16.
    open.SetSettings({1, 1, 1, 1, 1, 1, 10, 10, 3, 3, 5});
    const struct
    {
        int32_t level, magnitude;
    } cases[] = {{4, 10}, {5, 13}, {12, 16}};
    LiveEffectBundle bundle;
    bundle.targetType = TargetTypes::ByTouch;
    bundle.elementType = ElementTypes::Fire;
    // The effect keeps a pointer to this bundle, so the later change of targetType reaches it
    // without another call.
    open.SetParentBundle(&bundle);
    // Without a manager the effect has no target: nothing is saved against.
    for (const auto& c : cases)
        EXPECT_EQ(open.GetMagnitude(MakeCaster(c.level)), c.magnitude) << "level " << c.level;

    // A target that saves 40 percent keeps 40 percent; the caster's own bundle is never reduced.
    KorvanmereEntityBehaviour* target = MakeCaster(1);
    BaseEntityEffect::PeeredEntityBehaviourOf = [target](EntityEffectManager&) { return target; };
    int32_t percent = 40;
    FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("Saves", 1), "SavingThrowSpellEffect",
                                    [&percent](IEntityEffect&, KorvanmereEntity&) { return percent; });
    std::vector<std::string> hud;
    GameServices::AddHUDText = [&hud](const std::string& text) { hud.push_back(text); };
    auto* manager = reinterpret_cast<EntityEffectManager*>(&bundle); // only passed through to the lookup
    // With a manager the effect finds its target through the lookup set above, so saving throws
    // now count: 13 * 40 / 100 is 5.2, cut to 5.
    open.Start(manager, nullptr);
    EXPECT_EQ(open.GetMagnitude(MakeCaster(5)), 5) << "40 percent of 13";
    EXPECT_TRUE(hud.empty());
    // A full save leaves nothing and puts a line on the HUD; the partial save before it put none.
    percent = 0;
    EXPECT_EQ(open.GetMagnitude(MakeCaster(5)), 0);
    EXPECT_EQ(hud.size(), 1u) << "the saved-against line";
    bundle.targetType = TargetTypes::CasterOnly;
    EXPECT_EQ(open.GetMagnitude(MakeCaster(5)), 13);
    EXPECT_EQ(hud.size(), 1u);
    // Both hooks are static and would outlast the test, one holding its target and the other a
    // reference to the local hud.
    BaseEntityEffect::PeeredEntityBehaviourOf = nullptr;
    GameServices::Reset();
}

TEST_F(BaseEntityEffectTest, HealingNeverTurnsDamageIntoABonus)
{
    std::unique_ptr<BaseEntityEffect> made = BaseEntityEffect::Create<OpenEffect>();
    auto& effect = static_cast<OpenEffect&>(*made);
    effect.SetStatMod(KMCareer::Stats::Agility, -4);
    effect.ChangeStatMod(KMCareer::Stats::None, -9); // ignored
    effect.HealAttributeDamage(KMCareer::Stats::Agility, 10);
    EXPECT_EQ(effect.GetAttributeMod(KMCareer::Stats::Agility), 0);
    effect.SetStatMod(KMCareer::Stats::Luck, -6);
    effect.HealAttributeDamage(KMCareer::Stats::Luck, -2); // refused
    EXPECT_EQ(effect.GetAttributeMod(KMCareer::Stats::Luck), -6);
    effect.HealAttributeDamage(KMCareer::Stats::Luck, 2);
    EXPECT_EQ(effect.GetAttributeMod(KMCareer::Stats::Luck), -4);
    EXPECT_FALSE(effect.AllAttributesHealed());
    // Only negative mods count as damage: Luck at -4 made the check above fail, while this +5 does
    // not once the cure has brought Luck to 0.
    effect.SetStatMod(KMCareer::Stats::Strength, 5); // a bonus stays
    effect.CureAttributeDamage();
    EXPECT_TRUE(effect.AllAttributesHealed());
    EXPECT_EQ(effect.GetAttributeMod(KMCareer::Stats::Strength), 5);
    effect.ChangeSkillMod(KMCareer::Skills::Destruction, -7);
    EXPECT_FALSE(effect.AllSkillsHealed());
    effect.CureSkillDamage();
    EXPECT_TRUE(effect.AllSkillsHealed());
}

TEST_F(BaseEntityEffectTest, VariantsClampAndEnchantmentsMatchByParameter)
{
    std::unique_ptr<BaseEntityEffect> variant = BaseEntityEffect::Create<fixtures::VariantTestEffect>();
    // Requests out of range go to the nearest end, 0 or 4. The 2 has to come last, because the key
    // checked after the loop belongs to the variant left selected.
    for (const auto& [asked, stored] : std::vector<std::pair<int32_t, int32_t>>{{-3, 0}, {99, 4}, {2, 2}})
    {
        variant->SetCurrentVariant(asked);
        EXPECT_EQ(variant->CurrentVariant(), stored) << asked;
    }
    EXPECT_EQ(variant->Key(), "Resist-2");

    std::unique_ptr<BaseEntityEffect> made = BaseEntityEffect::Create<OpenEffect>();
    auto& open = static_cast<OpenEffect&>(*made);
    EnchantmentSettings first, second, custom;
    first.ClassicParam = second.ClassicParam = 5;
    first.EnchantCost = 1;
    second.EnchantCost = 2;
    custom.ClassicParam = 5;
    custom.CustomParam = "Arrow";
    custom.EnchantCost = 3;
    // The first two share parameter 5, and the earlier one in the list wins, at cost 1. Asking for
    // 5 with Arrow passes over both and finds the third.
    open.choices = {first, second, custom};
    EXPECT_EQ(open.GetEnchantmentSettings(EnchantmentParam{5, ""})->EnchantCost, 1);
    EXPECT_EQ(open.GetEnchantmentSettings(EnchantmentParam{5, "Arrow"})->EnchantCost, 3);
    EXPECT_FALSE(open.GetEnchantmentSettings(EnchantmentParam{6, ""}));
    EXPECT_EQ(ForcedEnchantment("SoulBound", 5).param, (EnchantmentParam{5, ""}));
}

TEST_F(BaseEntityEffectTest, MacrosQuoteTheCurrentSettings)
{
    std::unique_ptr<BaseEntityEffect> effect = BaseEntityEffect::Create<OpenEffect>();
    MacroDataSource& source = effect->GetMacroDataSource();
    EXPECT_EQ(&source, &effect->GetMacroDataSource());
    // Each value is its position in the list, so a macro that reads the wrong field shows up. The
    // source was fetched before this call and still reports the new settings.
    effect->SetSettings({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    EXPECT_EQ(source.DurationPlus(), "2");
    EXPECT_EQ(source.ChancePerLevel(), "6");
    EXPECT_EQ(source.MagnitudeBaseMax(), "8");
    EXPECT_EQ(source.MagnitudePerLevel(), "11");
}

} // namespace
} // namespace km

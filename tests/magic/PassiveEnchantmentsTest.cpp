/*
 * Checks the passive item enchantments at three depths: the broker's templates are asked directly,
 * a static condition is called with made-up surroundings, and items act on a player through the
 * effect manager. For the last kind, Wear enchants and equips an item, Rounds runs magic rounds,
 * DoConstantEffects rebuilds the standing powers and DoItemEnchantmentPayloads reports an occasion
 * such as a strike. The powers read the nearby list, the place and the broker's clock, so a test
 * sets these before the step that reads them.
 */
#include "EnchantmentsFixture.h"

#include "magic/effects/PassiveEnchantments.h"
#include "rules/formulas/FormulaHelper.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Flags = EnchantmentPayloadFlags;
using Types = EnchantmentTypes;
using Groups = FactionFile::SocialGroups;

class PassiveEnchantmentsTest : public fixtures::EnchantmentsFixture
{
protected:
    // GoogleTest builds the fixture anew for each test, so each has a player of its own. The base
    // part is built first, which lets MakeEntity be called here.
    PassiveEnchantmentsTest() { player = MakeEntity(); }

    KorvanmereEntity& Player() const { return *player->Entity(); }
    // The cast to a reference throws std::bad_cast if the entity is not a PlayerEntity, where a
    // pointer cast would give null.
    PlayerEntity& ThePlayer() const { return dynamic_cast<PlayerEntity&>(Player()); }

    // A worn item with the enchantments.
    ItemPtr Wear(std::vector<KorvanmereEnchantment> enchantments, EquipSlots slot = EquipSlots::Ring0)
    {
        ItemPtr item = Enchanted(Player(), std::move(enchantments));
        // Items worn at the same time need different slots. The default is Ring0, so the tests
        // give a second item Ring1.
        Equip(*player, *item, slot);
        return item;
    }

    // Another entity near the player, as the nearby list reports it.
    EntityEffectManager* Near(ItemEnchantment::NearbyFlags flags, float distance)
    {
        EntityEffectManager* other = MakeEntity(EntityTypes::EnemyMonster);
        // The distance is a stated number and is not worked out from positions, so a test can move
        // the entity by changing its entry or remove it by clearing the list.
        nearby.push_back({&other->EntityBehaviour()->sceneObject(), flags, distance});
        return other;
    }

    // The key and the parameter are enough for the exclusivity cases; cost and type are left at
    // their defaults.
    static EnchantmentSettings On(const char* key, int16_t param)
    {
        EnchantmentSettings setting;
        setting.EffectKey = key;
        setting.ClassicParam = param;
        return setting;
    }

    EntityEffectManager* player = nullptr;
};

TEST_F(PassiveEnchantmentsTest, EachOffersItsChoicesWithItsFlags)
{
    struct Case
    {
        const char* key;
        Types type;
        size_t choices;
        int32_t firstCost;
        // Both flag fields are compared as whole numbers, so one bit too many or too few fails the
        // case: 51 is 32 + 16 + 2 + 1, and losing the 2 would give 49.
        int32_t makerFlags;
        int32_t payloadFlags;
    };
    // Opposites carry costs of opposite sign, such as 1000 for GoodRepWith and -1000 for
    // BadRepWith. The cost is that of the first choice alone.
    const Case cases[] = {
        {"AbsorbsSpells", Types::AbsorbsSpells, 1, 1500, 1, 16},
        {"BadReactionsFrom", Types::BadReactionsFrom, 3, -120, 1, 16},
        {"BadRepWith", Types::BadRepWith, 6, -1000, 1, 16},
        {"EnhancesSkill", Types::EnhancesSkill, 35, 900, 5, 16},
        {"ExtraSpellPts", Types::ExtraSpellPts, 11, 500, 1, 16},
        {"ExtraWeight", Types::ExtraWeight, 1, -100, 0, 1},
        {"FeatherWeight", Types::FeatherWeight, 1, 100, 0, 1},
        {"GoodRepWith", Types::GoodRepWith, 6, 1000, 1, 16},
        {"HealthLeech", Types::HealthLeech, 3, -4000, 1, 51},
        {"ImprovesTalents", Types::ImprovesTalents, 3, 500, 1, 16},
        {"IncreasedWeightAllowance", Types::IncreasedWeightAllowance, 2, 400, 0, 16},
        {"ItemDeteriorates", Types::ItemDeteriorates, 3, -3000, 3, 16},
        {"LowDamageVs", Types::LowDamageVs, 4, -800, 9, 32},
        {"PotentVs", Types::PotentVs, 4, 800, 9, 32},
        {"RegensHealth", Types::RegensHealth, 3, 4000, 1, 16},
        {"RepairsObjects", Types::RepairsObjects, 1, 900, 1, 16},
        {"StrengthensArmor", Types::StrengthensArmor, 1, 700, 0, 16},
        {"UserTakesDamage", Types::UserTakesDamage, 2, -6000, 3, 16},
        {"VampiricEffect", Types::VampiricEffect, 2, 2000, 1, 48},
        {"WeakensArmor", Types::WeakensArmor, 1, -700, 0, 16},
    };
    for (const Case& c : cases)
    {
        BaseEntityEffect* effect = broker->GetEffectTemplate(c.key);
        // Ends the test at a key the broker does not know, before the null template would be used.
        ASSERT_NE(effect, nullptr) << c.key;
        EXPECT_EQ(static_cast<int32_t>(effect->Properties().ItemMakerFlags), c.makerFlags) << c.key;
        EXPECT_EQ(static_cast<int32_t>(effect->Properties().EnchantmentPayloadFlags), c.payloadFlags) << c.key;
        EXPECT_EQ(effect->Properties().AllowedCraftingStations, MagicCraftingStations::ItemMaker) << c.key;
        const std::vector<EnchantmentSettings> choices = effect->GetEnchantmentSettings();
        // A fatal check, because choices[0] and back() below need a list that is not empty. The
        // size also fixes the last parameter: 35 choices end at 34, a single one at -1.
        ASSERT_EQ(choices.size(), c.choices) << c.key;
        EXPECT_EQ(choices[0].EnchantCost, c.firstCost) << c.key;
        EXPECT_EQ(choices[0].ClassicType, c.type) << c.key;
        EXPECT_EQ(choices[0].Version, 1);
        // One choice has no parameter; a table's rows are numbered from 0.
        EXPECT_EQ(choices.back().ClassicParam, c.choices == 1 ? -1 : static_cast<int16_t>(c.choices - 1)) << c.key;
    }
}

TEST_F(PassiveEnchantmentsTest, ExclusivityFollowsEachPairsRule)
{
    struct Case
    {
        const char* name;
        const char* candidate;
        // An empty value asks about the enchantment as a group, listed before a choice is made.
        // That is not the same as -1, the parameter of a choice that has none.
        std::optional<int16_t> param;
        std::vector<EnchantmentSettings> onItem;
        bool exclusive;
    };
    // Parameter 5 of the reputations means all groups. It clashes with a single group under the
    // same key, in both directions, but may stand beside the opposite reputation of a single
    // group. Opposites clash when their parameters are equal: PotentVs 0 against LowDamageVs 0
    // does, PotentVs 1 against LowDamageVs 0 does not.
    const Case cases[] = {
        {"bad rep merchants beside good rep all", "BadRepWith", 1, {On("GoodRepWith", 5)}, false},
        {"good rep all beside bad rep merchants", "GoodRepWith", 5, {On("BadRepWith", 1)}, false},
        {"second bad rep when one is all", "BadRepWith", 1, {On("BadRepWith", 5)}, true},
        {"bad rep all beside bad rep merchants", "BadRepWith", 5, {On("BadRepWith", 1)}, true},
        {"two bad reps of single groups", "BadRepWith", 2, {On("BadRepWith", 1)}, false},
        {"the group listed beside an all", "BadRepWith", std::nullopt, {On("BadRepWith", 5)}, true},
        {"good rep against bad rep of its group", "GoodRepWith", 3, {On("BadRepWith", 3)}, true},
        {"extra weight beside feather weight", "ExtraWeight", std::nullopt, {On("FeatherWeight", -1)}, true},
        {"feather weight beside extra weight", "FeatherWeight", -1, {On("ExtraWeight", -1)}, true},
        {"strengthens beside weakens", "StrengthensArmor", std::nullopt, {On("WeakensArmor", -1)}, true},
        {"weakens beside strengthens", "WeakensArmor", -1, {On("StrengthensArmor", -1)}, true},
        {"potent against the low damage kind", "PotentVs", 0, {On("LowDamageVs", 0)}, true},
        {"potent against another kind", "PotentVs", 1, {On("LowDamageVs", 0)}, false},
        {"low damage against the potent kind", "LowDamageVs", 3, {On("PotentVs", 3)}, true},
        {"a member without a rule", "RegensHealth", 0, {On("RegensHealth", 0)}, false},
    };
    for (const Case& c : cases)
    {
        // EnchantmentParam and nullopt have no common type, so the optional is spelled out for the
        // conditional to compile.
        const std::optional<EnchantmentParam> param =
            c.param ? std::optional<EnchantmentParam>(EnchantmentParam{*c.param, ""}) : std::nullopt;
        EXPECT_EQ(broker->GetEffectTemplate(c.candidate)->IsEnchantmentExclusiveTo(c.onItem, param), c.exclusive)
            << c.name;
    }
}

// Accumulating setters add up over two items; keeping setters do not.
TEST_F(PassiveEnchantmentsTest, ConstantPowersOfTwoItemsAddOnlyWhereTheirSettersAdd)
{
    // The undead must be listed before the items go on, because the powers are read straight after
    // equipping, with no round or pass between.
    Near(ItemEnchantment::NearbyFlags::Undead, 10.0f);
    Wear({{Types::ExtraSpellPts, 7}, {Types::StrengthensArmor, -1}});
    Wear({{Types::ExtraSpellPts, 7}, {Types::StrengthensArmor, -1}}, EquipSlots::Ring1);
    // The two items are alike, so each gives 75 and the setter adds them to 150. The armour setter
    // keeps one value of -5, where adding would give -10.
    EXPECT_EQ(Player().MaxMagickaModifier(), 150);
    EXPECT_EQ(Player().IncreasedArmorValueModifier(), -5);

    // The undead walks off: the next pass gives no more.
    nearby.clear();
    // The pass rebuilds the powers from the list as it is now: the spell points fall to 0, while
    // the armour, which needs nobody near, stays.
    player->DoConstantEffects();
    EXPECT_EQ(Player().MaxMagickaModifier(), 0);
    EXPECT_EQ(Player().IncreasedArmorValueModifier(), -5);
}

// Weakened armour makes its wearer 5 easier to hit, beside the bad
// reactions' -5 that a nearby animal brings.
TEST_F(PassiveEnchantmentsTest, WeakenedArmourRaisesTheChanceToHitTheWearerByFive)
{
    // Taken before anything is worn, so the check measures the change of 5 and does not depend on
    // the entity's base value.
    const int32_t before = FormulaHelper::CalculateArmorToHit(Player(), 0);
    Wear({{Types::WeakensArmor, -1}});
    EXPECT_EQ(Player().DecreasedArmorValueModifier(), 5);
    EXPECT_EQ(FormulaHelper::CalculateArmorToHit(Player(), 0), before + 5);

    Near(ItemEnchantment::NearbyFlags::Animal, 7.0f);
    Wear({{Types::BadReactionsFrom, 1}}, EquipSlots::Ring1);
    EXPECT_EQ(Player().DecreasedArmorValueModifier(), 0);
    EXPECT_EQ(Player().ChanceToHitModifier(), -5);
    // Out of the 8-unit range the reactions stop at the next round.
    nearby[0].distance = 8.5f;
    // The round comes first, since it is what notices the new distance; the pass after it rebuilds
    // the modifiers read below.
    Rounds(1);
    player->DoConstantEffects();
    EXPECT_EQ(Player().DecreasedArmorValueModifier(), 5);
    EXPECT_EQ(Player().ChanceToHitModifier(), 0);
}

TEST_F(PassiveEnchantmentsTest, FlagAndSkillPowersHoldWhileWorn)
{
    ItemPtr item = Wear({{Types::AbsorbsSpells, -1},
                         {Types::IncreasedWeightAllowance, 0},
                         {Types::ImprovesTalents, 1},
                         {Types::EnhancesSkill, 9}});
    Wear({{Types::IncreasedWeightAllowance, 1}}, EquipSlots::Ring1);
    EXPECT_TRUE(Player().IsAbsorbingSpells());
    EXPECT_FLOAT_EQ(Player().IncreasedWeightAllowanceMultiplier(), 0.5f);
    EXPECT_TRUE(ThePlayer().ImprovedAthleticism());
    EXPECT_FALSE(ThePlayer().ImprovedAcuteHearing());
    player->UpdateEntityMods();
    // Sums index 9 over the effects of every running bundle, the index named by the EnhancesSkill
    // parameter. One worn item has that enchantment, so the total is its own 15.
    int32_t skillMod = 0;
    for (LiveEffectBundle* bundle : player->EffectBundles())
        for (const std::unique_ptr<BaseEntityEffect>& effect : bundle->liveEffects)
            skillMod += effect->SkillMods()[9];
    EXPECT_EQ(skillMod, 15);

    item->SetEquipSlot(EquipSlots::None);
    // The slot is emptied first and the occasion is then reported by hand. The flags are expected
    // to be off straight after it, without a round or a pass.
    player->DoItemEnchantmentPayloads(Flags::Unequipped, item.get(), &Player().Items(), nullptr);
    EXPECT_FALSE(Player().IsAbsorbingSpells());
    EXPECT_FALSE(ThePlayer().ImprovedAthleticism());
}

TEST_F(PassiveEnchantmentsTest, ExtraSpellPointsFollowSeasonAndMoons)
{
    using Seasons = KorvanmereDateTime::Seasons;
    struct Case
    {
        int32_t param;
        Seasons season;
        LunarPhases massar, zivevuz;
        bool holds;
    };
    // Parameters 0, 1 and 3 ask for winter, spring and fall. Parameters 4, 5 and 6 ask for a full,
    // half or new moon, and one moon in that phase is enough: OneWax beside Full holds for 4. The
    // enchantment has 11 choices, 0 to 10, so 11 matches no condition and gives false.
    const Case cases[] = {
        {0, Seasons::Winter, LunarPhases::None, LunarPhases::None, true},
        {0, Seasons::Fall, LunarPhases::None, LunarPhases::None, false},
        {3, Seasons::Fall, LunarPhases::None, LunarPhases::None, true},
        {1, Seasons::Spring, LunarPhases::None, LunarPhases::None, true},
        {4, Seasons::Summer, LunarPhases::OneWax, LunarPhases::Full, true},
        {5, Seasons::Summer, LunarPhases::HalfWane, LunarPhases::New, true},
        {5, Seasons::Summer, LunarPhases::ThreeWax, LunarPhases::Full, false},
        {6, Seasons::Summer, LunarPhases::New, LunarPhases::Full, true},
        {11, Seasons::Summer, LunarPhases::New, LunarPhases::New, false},
    };
    for (const Case& c : cases)
    {
        // The condition is static and takes the sky as an argument, so no item, entity or clock
        // has to be arranged.
        ItemEnchantment::Surroundings sky;
        sky.season = c.season;
        sky.massar = c.massar;
        sky.zivevuz = c.zivevuz;
        EXPECT_EQ(ExtraSpellPts::ConditionHolds(c.param, sky), c.holds) << c.param;
    }
}

TEST_F(PassiveEnchantmentsTest, ReputationChangesTheFiveGroupsOrOneEachRound)
{
    Wear({{Types::GoodRepWith, 5}});
    Wear({{Types::BadRepWith, 1}}, EquipSlots::Ring1);
    // Reputation is granted by the rounds, so one has to run before the first reading.
    Rounds(1);
    EXPECT_EQ(ThePlayer().GetReactionMod(Groups::Commoners), 10);
    // Good reputation with all groups gives 10 and bad reputation with this one takes 10, so they
    // cancel. SGroup5 lies outside the five groups and gets nothing.
    EXPECT_EQ(ThePlayer().GetReactionMod(Groups::Merchants), 0);
    EXPECT_EQ(ThePlayer().GetReactionMod(Groups::Underworld), 10);
    EXPECT_EQ(ThePlayer().GetReactionMod(Groups::SGroup5), 0);
    // Cleared at the start of every round, so they never pile up.
    Rounds(3);
    // Four rounds have run by now; if the grants added up, this would read 40.
    EXPECT_EQ(ThePlayer().GetReactionMod(Groups::Nobility), 10);
}

// Every fourth round: regeneration by light or darkness, damage in
// sunlight or holy places, the item's own decay (never in catch-up rounds).
TEST_F(PassiveEnchantmentsTest, RoundPowersActEveryFourthRoundWhereTheirPlaceHolds)
{
    struct Case
    {
        const char* name;
        KorvanmereEnchantment enchantment;
        bool sunlight, holy;
        int32_t health, condition; // change over 8 rounds
    };
    // Eight rounds hold two acting ones, so a power whose place holds changes its value by 2, one
    // point each time. Darkness means the absence of sunlight, so the third row acts with both
    // place flags off.
    const Case cases[] = {
        {"regenerates always", {Types::RegensHealth, 0}, false, false, 2, 0},
        {"regenerates in sunlight, in shade", {Types::RegensHealth, 1}, false, false, 0, 0},
        {"regenerates in darkness, indoors or at night", {Types::RegensHealth, 2}, false, false, 2, 0},
        {"regenerates in darkness, in sunlight", {Types::RegensHealth, 2}, true, false, 0, 0},
        {"hurts in sunlight", {Types::UserTakesDamage, 0}, true, false, -2, 0},
        {"hurts in holy places, outside one", {Types::UserTakesDamage, 1}, true, false, 0, 0},
        {"hurts in holy places", {Types::UserTakesDamage, 1}, false, true, -2, 0},
        {"decays always", {Types::ItemDeteriorates, 0}, false, false, 0, -2},
        {"decays in holy places, outside one", {Types::ItemDeteriorates, 2}, true, false, 0, 0},
        {"decays in sunlight", {Types::ItemDeteriorates, 1}, true, false, 0, -2},
    };
    for (const Case& c : cases)
    {
        // The end of the loop body empties the slot but sends no Unequipped payload, so the bundle
        // of the case before is ended here. Left running, it could act during this case's rounds.
        player->WipeAllBundles();
        place.inSunlight = c.sunlight;
        place.inHolyPlace = c.holy;
        ItemPtr item = Wear({c.enchantment});
        // The starting values are read only after aligning, so that nothing done while equipping
        // or aligning counts in the change.
        AlignToFourthRound();
        const int32_t health = Player().CurrentHealth();
        const int32_t condition = item->currentCondition;
        Rounds(8);
        EXPECT_EQ(Player().CurrentHealth() - health, c.health) << c.name;
        EXPECT_EQ(item->currentCondition - condition, c.condition) << c.name;
        item->SetEquipSlot(EquipSlots::None);
    }
    ItemPtr item = Wear({{Types::ItemDeteriorates, 0}});
    const int32_t condition = item->currentCondition;
    broker->SetSyntheticTimeIncrease(true);
    // A round goes by each minute, so 12 minutes hold three acting rounds. Without the synthetic
    // time flag they would cost the item 3 points.
    broker->minute += 12;
    broker->UpdateMagicRoundClock();
    EXPECT_EQ(item->currentCondition, condition) << "catch-up rounds";
}

TEST_F(PassiveEnchantmentsTest, HealthLeechDrainsOnUseOrOnceTheItemLiesUnused)
{
    // Whenever used: 16 for a use, 8 for a strike.
    ItemPtr wand = Enchanted(Player(), {{Types::HealthLeech, 0}});
    // The wand is not worn; the occasion is reported straight to the manager. 100 - 16 leaves 84,
    // and the strike below takes 8 more, which leaves 76. The strike's damage of 5 is not the
    // amount taken.
    player->DoItemEnchantmentPayloads(Flags::Used, wand.get(), &Player().Items(), nullptr);
    EXPECT_EQ(Player().CurrentHealth(), 84);
    EXPECT_EQ(wand->timeHealthLeechLastUsed, broker->minute);
    player->DoItemEnchantmentPayloads(Flags::Strikes, wand.get(), &Player().Items(), nullptr, 5);
    EXPECT_EQ(Player().CurrentHealth(), 76);

    // Unless used daily: nothing within 1440 minutes of the last use, then
    // 1 every fourth round.
    ItemPtr ring = Wear({{Types::HealthLeech, 1}});
    AlignToFourthRound();
    // The acting round is the first one after aligning, at minute + 1. The ring has then lain
    // unused for exactly 1440 minutes, which still counts as daily use.
    ring->timeHealthLeechLastUsed = broker->minute + 1 - 1440;
    const int32_t health = Player().CurrentHealth();
    Rounds(4);
    EXPECT_EQ(Player().CurrentHealth(), health);
    // Four rounds are a full cycle, so the alignment still holds. The clock is read afresh, and
    // 1441 unused minutes are one past the limit, so the single acting round takes 1 point.
    ring->timeHealthLeechLastUsed = broker->minute + 1 - 1441;
    Rounds(4);
    EXPECT_EQ(Player().CurrentHealth(), health - 1);
}

TEST_F(PassiveEnchantmentsTest, RepairsObjectsMendsOneItemAPointEveryFourthRound)
{
    ItemPtr worn = Enchanted(Player(), {{Types::RepairsObjects, -1}});
    ItemPtr magic = Enchanted(Player(), {{Types::AbsorbsSpells, -1}});
    magic->currentCondition = 500;
    ItemPtr first = Enchanted(Player(), {});
    // Takes the enchantment list away altogether, so the item counts as unenchanted and can be
    // chosen for repair.
    first->SetLegacyEnchantments(std::nullopt);
    first->currentCondition = 500;
    ItemPtr second = Enchanted(Player(), {});
    second->SetLegacyEnchantments(std::nullopt);
    second->currentCondition = 500;
    Equip(*player, *worn, EquipSlots::Ring0);
    AlignToFourthRound();
    // Read here and not assumed to be 500, so a point mended while equipping or aligning does not
    // upset the count.
    const int32_t mended = first->currentCondition;
    Rounds(8);
    EXPECT_EQ(magic->currentCondition, 500) << "enchanted items are skipped";
    // Two acting rounds mend one point each, and both go to the first damaged plain item, so the
    // second gets nothing.
    EXPECT_EQ(first->currentCondition, mended + 2);
    EXPECT_EQ(second->currentCondition, 500);
}

TEST_F(PassiveEnchantmentsTest, VampiricDrainsNearEnemiesOrHealsByTheStrike)
{
    // The two enemies differ only in distance: 2 is within the reach of the drain and 3 is beyond
    // it.
    EntityEffectManager* close = Near(ItemEnchantment::NearbyFlags::Enemy, 2.0f);
    EntityEffectManager* far = Near(ItemEnchantment::NearbyFlags::Enemy, 3.0f);
    Wear({{Types::VampiricEffect, 0}});
    AlignToFourthRound();
    const int32_t victim = close->Entity()->CurrentHealth();
    const int32_t health = Player().CurrentHealth();
    Rounds(4);
    EXPECT_EQ(close->Entity()->CurrentHealth(), victim - 1);
    EXPECT_EQ(far->Entity()->CurrentHealth(), 100);
    EXPECT_EQ(Player().CurrentHealth(), health + 1);

    ItemPtr sword = Enchanted(Player(), {{Types::VampiricEffect, 1}});
    // The last argument is the strike's damage, and the wielder is healed by all of it: 1 from the
    // drain above and 7 from this strike make 8.
    player->DoItemEnchantmentPayloads(Flags::Strikes, sword.get(), &Player().Items(), far->EntityBehaviour(), 7);
    EXPECT_EQ(Player().CurrentHealth(), health + 8);
}

TEST_F(PassiveEnchantmentsTest, WeightIsSetOnceWhenTheItemIsEnchanted)
{
    struct Case
    {
        const char* key;
        float before, after;
    };
    for (const Case& c : {Case{"FeatherWeight", 12.0f, 0.25f}, Case{"ExtraWeight", 1.5f, 6.0f}})
    {
        KorvanmereCoreItem item;
        item.weightInKg = c.before;
        BaseEntityEffect* effect = broker->GetEffectTemplate(c.key);
        // Called on the template itself with null entities, as the weight change needs nothing but
        // the item.
        effect->EnchantmentPayloadCallback(Flags::Enchanted, std::nullopt, nullptr, nullptr, &item, 0);
        EXPECT_FLOAT_EQ(item.weightInKg, c.after) << c.key;
        // Other occasions leave it.
        effect->EnchantmentPayloadCallback(Flags::Used, std::nullopt, nullptr, nullptr, &item, 0);
        EXPECT_FLOAT_EQ(item.weightInKg, c.after) << c.key;
    }
}

} // namespace
} // namespace km

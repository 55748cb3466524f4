/*
 * Checks the factory functions that build items: weapons and armour by material, clothing, soul
 * traps, gold, books, potions and magic items. Expected numbers are mostly worked out from the
 * catalogue's templates, so the tests follow the template data and pin only the factors applied to
 * it. Functions with random results are called many times and judged by range or by the set of
 * results seen. For many bad requests the builder answers with a null item, often with a log
 * message, while a wrong race or magic item index throws.
 */
#include "fixtures/LogCapture.h"
#include "rules/ItemsFixture.h"
#include "rules/items/ItemBuilder.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace km {
namespace {

class ItemBuilderTest : public fixtures::ItemsFixture
{
protected:
    // Takes a template index and turns it into the position within the group, which is what the
    // catalogue looks up by. Mixing up the two kinds of index is an error that CreateItem reports,
    // as a later test shows.
    static const ItemTemplate& TemplateOf(ItemGroups group, int32_t templateIndex)
    {
        return Catalogue().GetItemTemplate(group, ItemHelper::GetGroupIndex(group, templateIndex));
    }
};

TEST_F(ItemBuilderTest, WeaponMaterialsScaleValueConditionAndWeight)
{
    // Condition is counted in quarters to stay in whole numbers: 4 means unchanged, 6 is one and a
    // half times, and 32 is eight times the template's hit points.
    struct Case
    {
        Weapons weapon;
        WeaponMaterialTypes material;
        int32_t valueFactor;  // x 3 on top
        int32_t conditionQuarters;
        float weight;
        DyeColors dye;
    };
    const Case cases[] = {
        // 4.5 kg: 18 quarters x 5 / 4 = 22.5, halves to even 22 -> 5.5 kg.
        {Weapons::Longsword, WeaponMaterialTypes::Voraic, 512, 32, 5.5f, DyeColors::Voraic},
        {Weapons::Shortsword, WeaponMaterialTypes::Steel, 2, 6, 3.75f, DyeColors::Steel},
        {Weapons::Shortsword, WeaponMaterialTypes::Iron, 1, 4, 3.0f, DyeColors::Iron},
        // 3 kg: 12 quarters x 2 / 4 = 6 -> 1.5 kg.
        {Weapons::Shortsword, WeaponMaterialTypes::Ebony, 128, 24, 1.5f, DyeColors::Ebony},
        {Weapons::Shortsword, WeaponMaterialTypes::Silver, 4, 6, 3.0f, DyeColors::Silver},
    };
    // For a Steel Shortsword the price factor is 2 x 3 = 6, the condition is 6 / 4 of the hit
    // points, and 12 weight quarters x 5 / 4 = 15 give 3.75 kg.
    for (const Case& c : cases)
    {
        const ItemTemplate& t = TemplateOf(ItemGroups::Weapons, static_cast<int32_t>(c.weapon));
        const ItemPtr item = ItemBuilder::CreateWeapon(c.weapon, c.material);
        // Stops the test here on a null item, since the lines below dereference it.
        ASSERT_TRUE(item);
        const std::string what = t.name + " of material " + std::to_string(static_cast<int32_t>(c.material));
        EXPECT_EQ(item->value, t.basePrice * c.valueFactor * 3) << what;
        // Multiplies before dividing, as integer division drops the remainder: 25 hit points at 6
        // quarters would give 150 / 4 = 37.
        EXPECT_EQ(item->maxCondition, t.hitPoints * c.conditionQuarters / 4) << what;
        EXPECT_EQ(item->currentCondition, item->maxCondition) << what;
        EXPECT_FLOAT_EQ(item->weightInKg, c.weight) << what;
        EXPECT_EQ(item->nativeMaterialValue, static_cast<int32_t>(c.material)) << what;
        EXPECT_EQ(item->dyeColor, c.dye) << what;
    }
}

// Works in quarter kilograms: the weight is cut to whole quarters, scaled by the material, and an
// exact half goes to the even neighbour.
TEST_F(ItemBuilderTest, WeightsRoundQuartersHalfToEven)
{
    // One item serves all cases, because its weight is overwritten before each calculation.
    const ItemPtr item = Make(ItemGroups::Weapons, Weapons::Dagger);
    struct Case
    {
        float kg;
        WeaponMaterialTypes material;
        float expected;
    };
    // Rounding halves up would give 5 quarters for 4.5, or 1.25 kg, and the second row would fail.
    // In the last row 0.3 kg is 1.2 quarters, cut to 1, which Iron leaves at 0.25 kg.
    const Case cases[] = {
        {10.0f, WeaponMaterialTypes::Steel, 12.5f}, // 40 x 5 / 4 = 50
        {2.25f, WeaponMaterialTypes::Ebony, 1.0f},  // 9 x 2 / 4 = 4.5 -> 4
        {2.75f, WeaponMaterialTypes::Ebony, 1.5f},  // 11 x 2 / 4 = 5.5 -> 6
        {1.0f, WeaponMaterialTypes::Dwarven, 0.75f},
        {0.3f, WeaponMaterialTypes::Iron, 0.25f}, // quarters truncate first
    };
    for (const Case& c : cases)
    {
        item->weightInKg = c.kg;
        EXPECT_FLOAT_EQ(ItemBuilder::CalculateWeightForMaterial(*item, c.material), c.expected) << c.kg;
    }
}

// Asks for Ebony on purpose: arrows ignore the material and have no condition, and their count is
// random from 1 to 20.
TEST_F(ItemBuilderTest, ArrowsComeInStacksWithoutMaterial)
{
    std::set<int32_t> sizes;
    for (int32_t i = 0; i < 300; ++i)
    {
        const ItemPtr arrows = ItemBuilder::CreateWeapon(Weapons::Arrow, WeaponMaterialTypes::Ebony);
        ASSERT_GE(arrows->stackCount, 1);
        ASSERT_LE(arrows->stackCount, 20);
        ASSERT_EQ(arrows->nativeMaterialValue, 0);
        ASSERT_EQ(arrows->currentCondition, 0);
        sizes.insert(arrows->stackCount);
    }
    // Every size has to turn up. If all 20 are equally likely, 300 draws miss one only about four
    // times in a million runs.
    EXPECT_EQ(sizes.size(), 20u);
}

// The piece and material together limit which variants are possible, so the variant asked for is
// only a wish.
TEST_F(ItemBuilderTest, ArmourMaterialsAndVariantsFollowThePiece)
{
    struct Case
    {
        const char* what;
        Armor piece;
        ArmorMaterialTypes material;
        int32_t askedVariant;
        int32_t variant;
    };
    // A chain cuirass is 4 whatever is asked. Plate has a lowest allowed variant, so 0 becomes 1
    // on a cuirass and 2 on greaves, while a request within range, such as 3 for the cuirass, is
    // kept.
    const Case cases[] = {
        {"chain cuirass", Armor::Cuirass, ArmorMaterialTypes::Chain, 2, 4},
        {"plate cuirass asked 0", Armor::Cuirass, ArmorMaterialTypes::Iron, 0, 1},
        {"plate cuirass asked 3", Armor::Cuirass, ArmorMaterialTypes::Ebony, 3, 3},
        {"leather cuirass", Armor::Cuirass, ArmorMaterialTypes::Leather, 3, 0},
        {"leather greaves asked 1", Armor::Greaves, ArmorMaterialTypes::Leather, 1, 1},
        {"chain2 greaves", Armor::Greaves, ArmorMaterialTypes::Chain2, 0, 6},
        {"plate greaves asked 0", Armor::Greaves, ArmorMaterialTypes::Steel, 0, 2},
        {"chain gauntlets", Armor::Gauntlets, ArmorMaterialTypes::Chain, 0, 1},
        {"plate boots asked 2", Armor::Boots, ArmorMaterialTypes::Iron, 2, 2},
        {"chain boots asked 0", Armor::Boots, ArmorMaterialTypes::Chain, 0, 1},
        {"leather boots", Armor::Boots, ArmorMaterialTypes::Leather, 2, 0},
        {"helm", Armor::Helm, ArmorMaterialTypes::Chain, 1, 1},
    };
    for (const Case& c : cases)
    {
        const ItemPtr item = ItemBuilder::CreateArmor(Genders::Male, Races::Vardan, c.piece, c.material, c.askedVariant);
        ASSERT_TRUE(item) << c.what;
        EXPECT_EQ(item->CurrentVariant(), c.variant) << c.what;
    }

    const ItemTemplate& cuirass = TemplateOf(ItemGroups::Armor, static_cast<int32_t>(Armor::Cuirass));
    const ItemPtr chain = ItemBuilder::CreateArmor(Genders::Male, Races::Vardan, Armor::Cuirass,
                                                   ArmorMaterialTypes::Chain, 0);
    // Chain doubles the template price and does not use the extra factor of 3 that plate has.
    EXPECT_EQ(chain->value, cuirass.basePrice * 2);
    EXPECT_EQ(chain->dyeColor, DyeColors::Chain);
    const ItemPtr leather = ItemBuilder::CreateArmor(Genders::Male, Races::Vardan, Armor::Cuirass,
                                                     ArmorMaterialTypes::Leather, 0);
    // Leather halves the weight directly, without the rounding to quarters.
    EXPECT_FLOAT_EQ(leather->weightInKg, cuirass.baseWeight / 2.0f);
    const ItemPtr mithril = ItemBuilder::CreateArmor(Genders::Male, Races::Vardan, Armor::Cuirass,
                                                     ArmorMaterialTypes::Mithril, 1);
    // The plate price is 32 x 3 = 96 times the template's, and the condition is 16 / 4 = 4 times
    // its hit points.
    EXPECT_EQ(mithril->value, cuirass.basePrice * 32 * 3);
    EXPECT_EQ(mithril->maxCondition, cuirass.hitPoints * 16 / 4);
    EXPECT_EQ(mithril->dyeColor, DyeColors::Mithril);
}

// The texture archive has to match the wearer's body, so it is set from gender and race when the
// armour is made.
TEST_F(ItemBuilderTest, PaperDollArchivesGoByGenderAndRace)
{
    struct Case
    {
        Genders gender;
        Races race;
        int32_t archive;
    };
    const Case cases[] = {{Genders::Female, Races::Felkar, 248}, {Genders::Male, Races::Sauren, 249},
                          {Genders::Male, Races::HighElf, 250},  {Genders::Female, Races::Zizaru, 247}};
    for (const Case& c : cases)
        EXPECT_EQ(ItemBuilder::CreateArmor(c.gender, c.race, Armor::Helm, ArmorMaterialTypes::Leather, 0)
                      ->playerTextureArchive,
                  c.archive)
            << static_cast<int32_t>(c.race);

    const ItemPtr helm = Make(ItemGroups::Armor, Armor::Helm);
    // Vampires, beast forms and None have no archive to choose from, so SetRace throws instead of
    // guessing one.
    for (const Races form : {Races::Vampire, Races::Werewolf, Races::Wereboar, Races::None})
        EXPECT_THROW(ItemBuilder::SetRace(*helm, form), std::runtime_error);
}

TEST_F(ItemBuilderTest, ClothingTakesItsDyeVariantAndRace)
{
    const ItemPtr shirt = ItemBuilder::CreateMensClothing(MensClothing::Short_shirt, Races::WoodElf, 1, DyeColors::Red);
    EXPECT_EQ(shirt->dyeColor, DyeColors::Red);
    EXPECT_EQ(shirt->CurrentVariant(), 1);
    // The archive is an offset from the template's own: a male WoodElf is one above it.
    EXPECT_EQ(shirt->playerTextureArchive,
              TemplateOf(ItemGroups::MensClothing, static_cast<int32_t>(MensClothing::Short_shirt))
                      .playerTextureArchive +
                  1);
    std::set<DyeColors> dyes;
    for (int32_t i = 0; i < 300; ++i)
    {
        const ItemPtr random = ItemBuilder::CreateRandomClothing(Genders::Female, Races::Vardan);
        ASSERT_EQ(random->ItemGroup(), ItemGroups::WomensClothing);
        dyes.insert(random->dyeColor);
    }
    // The set drops repeats, so the sizes agree only when every dye in the list has come up in the
    // 300 draws.
    EXPECT_EQ(dyes.size(), ItemBuilder::clothingDyes.size());
}

// Two soul numbers inside the range from 0 to 42 must never be drawn.
TEST_F(ItemBuilderTest, SoulTrapsNeverHoldADragonlingOrTheInvalidHorse)
{
    fixtures::LogCapture log;
    // If all 43 were drawn evenly, 500 traps would miss a given number about eight times in a
    // million runs, so a lost exclusion is almost sure to show.
    for (int32_t i = 0; i < 500; ++i)
    {
        const ItemPtr trap = ItemBuilder::CreateRandomlyFilledSoulTrap();
        const auto soul = static_cast<int32_t>(trap->trappedSoulType);
        ASSERT_GE(soul, 0);
        ASSERT_LT(soul, 43);
        ASSERT_NE(soul, 34);
        ASSERT_NE(soul, 39);
        // No monster records here: the soul itself adds nothing.
        ASSERT_EQ(trap->value, 5000);
    }
}

// Gold is one stack: the amount sits in stackCount, and the value of 1 is for a single piece.
TEST_F(ItemBuilderTest, PlainItemsGoldAndBadTemplates)
{
    const ItemPtr gold = ItemBuilder::CreateGoldPieces(250);
    EXPECT_EQ(gold->stackCount, 250);
    EXPECT_EQ(gold->value, 1);
    EXPECT_TRUE(gold->IsOfTemplate(ItemGroups::Currency, 276));

    fixtures::LogCapture log;
    // A group index where a template index belongs.
    EXPECT_EQ(ItemBuilder::CreateItem(ItemGroups::Weapons, 0), nullptr);
    EXPECT_TRUE(log.Contains("invalid GroupIndex"));
    // Weapons is not an ingredient group, so there is nothing to pick from and the result is null.
    EXPECT_EQ(ItemBuilder::CreateRandomIngredient(ItemGroups::Weapons), nullptr);
    for (int32_t i = 0; i < 50; ++i)
        ASSERT_TRUE(ItemBuilder::CreateRandomIngredient()->IsIngredient());
}

// A book name may come with neither folders nor a drive, so that it cannot lead out of the book
// folder.
TEST_F(ItemBuilderTest, BooksComeOnlyFromBareNames)
{
    fixtures::LogCapture log;
    // The third name has no separator at all and is refused for its two dots in a row.
    for (const char* name : {"../BOK00042.TXT", "books/BOK00042", "BOK..042.TXT", "C:\\BOK00042.TXT"})
    {
        EXPECT_EQ(ItemBuilder::CreateBook(name), nullptr) << name;
        EXPECT_TRUE(log.Contains("not a bare file name")) << name;
        // Clears the message so that it cannot satisfy the check for the next name.
        log.Clear();
    }
    // Not a book name, and no classic book file to open.
    EXPECT_EQ(ItemBuilder::CreateBook("NOTABOOK"), nullptr);
    EXPECT_EQ(ItemBuilder::CreateBook(42), nullptr);
}

// The random makers first pick a key from a registered list and then look up its recipe, so both
// services are needed.
TEST_F(ItemBuilderTest, PotionsNeedRegisteredRecipes)
{
    fixtures::LogCapture log;
    // Nothing is registered yet, so each maker returns null and the reason is logged.
    EXPECT_EQ(ItemBuilder::CreateRandomPotion(3), nullptr);
    EXPECT_EQ(ItemBuilder::CreateRandomRecipe(1), nullptr);
    EXPECT_EQ(ItemBuilder::CreateRandomClassicPotion(), nullptr);
    EXPECT_TRUE(log.Contains("no potion recipes are registered"));

    // With a single key in both lists the random choice can only be 77, which makes the results
    // below predictable.
    RulesServices::PotionRecipeKeys = [] { return std::vector<int32_t>{77}; };
    RulesServices::ClassicRecipeKeys = [] { return std::vector<int32_t>{77}; };
    RulesServices::GetPotionRecipe = [](int32_t key) -> std::optional<RulesServices::PotionRecipe> {
        if (key != 77)
            return std::nullopt;
        return RulesServices::PotionRecipe{250, 13, "", {}};
    };
    const ItemPtr potion = ItemBuilder::CreateRandomPotion(3);
    ASSERT_TRUE(potion);
    EXPECT_TRUE(potion->IsPotion());
    EXPECT_EQ(potion->stackCount, 3);
    EXPECT_EQ(potion->PotionRecipeKey(), 77);
    // The recipe's 250 becomes the value, and it is not multiplied by the stack of 3.
    EXPECT_EQ(potion->value, 250);
    const ItemPtr recipe = ItemBuilder::CreateRandomRecipe(1);
    ASSERT_TRUE(recipe);
    EXPECT_TRUE(recipe->IsPotionRecipe());
    EXPECT_EQ(ItemBuilder::CreateRandomClassicPotion()->PotionRecipeKey(), 77);
}

// The value of a regular magic item is the sum of the costs of its enchantments, whatever the
// underlying item would have cost.
TEST_F(ItemBuilderTest, RegularMagicItemsAreWorthTheirPowers)
{
    struct Case
    {
        EnchantmentTypes type;
        int16_t param;
        int32_t cost;
    };
    // A parameter outside the known ones costs 0: 10 extra spell points are worth 1000, but 11 are
    // worth nothing. Cast and drawback enchantments add nothing either.
    const Case cases[] = {
        {EnchantmentTypes::ExtraSpellPts, 10, 1000}, {EnchantmentTypes::ExtraSpellPts, 7, 700},
        {EnchantmentTypes::ExtraSpellPts, 11, 0},    {EnchantmentTypes::FeatherWeight, 0, 100},
        {EnchantmentTypes::AbsorbsSpells, 3, 1500},  {EnchantmentTypes::GoodRepWith, 5, 5000},
        {EnchantmentTypes::RegensHealth, 0, 4000},   {EnchantmentTypes::CastWhenStrikes, 14, 0},
        {EnchantmentTypes::None, 0, 0},              {EnchantmentTypes::ItemDeteriorates, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemBuilder::EnchantmentPointCost(c.type, c.param), c.cost)
            << static_cast<int32_t>(c.type) << " " << c.param;

    // Keeps catalogue order, because the index passed to CreateRegularMagicItem counts only the
    // regular templates, not all magic ones.
    std::vector<MagicItemTemplate> regular;
    for (const MagicItemTemplate& t : Catalogue().MagicItemTemplates())
        if (t.type == MagicItemTypes::RegularMagicItem)
            regular.push_back(t);
    ASSERT_FALSE(regular.empty());
    const auto count = static_cast<int32_t>(regular.size());
    // The inner try compares the message and throws again, so that EXPECT_THROW still sees the
    // exception. The index used is one past the last valid one.
    EXPECT_THROW(
        {
            try
            {
                ItemBuilder::CreateRegularMagicItem(count, 5, Genders::Male, Races::Vardan);
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_EQ(std::string(e.what()), "Magic item subclass " + std::to_string(count) + " does not exist");
                throw;
            }
        },
        std::runtime_error);
    // Goes through each regular template once, so a template whose sum or uses do not carry over
    // is named in the failure.
    for (int32_t i = 0; i < count; ++i)
    {
        const ItemPtr item = ItemBuilder::CreateRegularMagicItem(i, 5, Genders::Male, Races::Vardan);
        int32_t value = 0;
        for (const KorvanmereEnchantment& e : regular[static_cast<size_t>(i)].enchantments)
            value += ItemBuilder::EnchantmentPointCost(e.type, e.param);
        EXPECT_EQ(item->value, value) << regular[static_cast<size_t>(i)].name;
        EXPECT_EQ(item->maxCondition, regular[static_cast<size_t>(i)].uses);
        EXPECT_FALSE(item->IsOfTemplate(ItemGroups::Weapons, static_cast<int32_t>(Weapons::Arrow)));
    }
}

} // namespace
} // namespace km

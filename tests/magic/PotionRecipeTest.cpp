/*
 * Checks the identity of two kinds of record: a potion recipe, whose hash is made from its sorted
 * ingredients, and an enchantment's settings, whose hash and equality skip the parent. Exact hash
 * values are tested, not just equality, because the recipe hashes must match the table of classic
 * recipe keys. Building a recipe sorts the caller's list, and the tests allow for that.
 */
#include "magic/PotionRecipe.h"

#include "rules/records/EnchantmentSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace km {
namespace {

TEST(PotionRecipeTest, KeysDependOnTheIngredientSetOnly)
{
    std::vector<int32_t> one{56, 62, 31};
    std::vector<int32_t> other{31, 62, 56};
    const PotionRecipe a(one), b(other);
    // The value follows from a seed of 17 and a factor of 23 over the sorted list: 17 * 23 + 31 =
    // 422, 422 * 23 + 56 = 9762, 9762 * 23 + 62 = 224588. Without the sort, the two lists would
    // give different keys.
    EXPECT_EQ(a.GetHashCode(), 224588);
    EXPECT_EQ(b.GetHashCode(), 224588);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(one, (std::vector<int32_t>{31, 56, 62})) << "the given list is sorted in place";

    // Duplicates count: one 62 gives 17 * 23 + 62 = 453, and a second gives 453 * 23 + 62 = 10481.
    std::vector<int32_t> twice{62, 62}, once{62};
    EXPECT_NE(PotionRecipe(twice).GetHashCode(), PotionRecipe(once).GetHashCode());
    EXPECT_FALSE(PotionRecipe(twice) == PotionRecipe(once));

    std::vector<int32_t> none;
    const PotionRecipe empty(none);
    // An empty recipe gives 0, not the bare seed.
    EXPECT_EQ(empty.GetHashCode(), 0);
    EXPECT_FALSE(empty.HasRecipe());
    EXPECT_EQ(empty.ToString(), "");
    EXPECT_TRUE(PotionRecipe::Equals({}, {}));
    EXPECT_EQ(PotionRecipe().Settings.MagnitudePerLevel, 1) << "the default recipe has default settings";
}

TEST(PotionRecipeTest, ClassicKeysAreTheKeysOfTheClassicIngredients)
{
    // The classic recipes' ingredients, in recipe-number order, as declared.
    const std::vector<std::vector<int32_t>> classic = {
        {59, 30, 27},     {61, 71, 59},         {62, 16, 65, 42},     {59, 29, 20, 69},       {63, 73, 33, 54},
        {64, 7, 10, 35, 32}, {64, 5, 14, 22},   {64, 68, 16},         {62, 31, 56},           {59, 26, 24},
        {60, 62, 76},     {62, 16, 14, 37},     {59, 63, 39},         {64, 43, 25},           {64, 41, 8, 28},
        {64, 47, 58, 77}, {60, 63, 9, 11, 16},  {60, 63, 6, 21},      {60, 63, 39, 3},
        {62, 63, 60, 31, 56, 39, 3, 49}};
    // Must stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(classic.size(), PotionRecipe::classicRecipeKeys.size());
    for (size_t i = 0; i < classic.size(); ++i)
    {
        // A copy is needed, since the constructor sorts the list it is given and `classic` is
        // const.
        std::vector<int32_t> ids = classic[i];
        EXPECT_EQ(PotionRecipe(ids).GetHashCode(), PotionRecipe::classicRecipeKeys[i]) << "recipe " << i;
    }
}

TEST(EnchantmentSettingsTest, EqualityAndHashLeaveTheParentOut)
{
    EnchantmentSettings a;
    a.Version = 1;
    a.EffectKey = "CastWhenUsed";
    a.ClassicType = EnchantmentTypes::CastWhenUsed;
    a.ClassicParam = 12;
    a.PrimaryDisplayName = "Cast when used";
    a.SecondaryDisplayName = "Ember Dart";
    a.EnchantCost = 1560;
    EnchantmentSettings b = a;
    b.ParentEnchantment = 99;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());

    // Holds only if the changed copy is unequal and also hashes differently. Different hashes
    // aren't guaranteed for unequal settings in general, just expected for these values.
    const auto differs = [&a](auto change) {
        EnchantmentSettings c = a;
        change(c);
        return c != a && c.GetHashCode() != a.GetHashCode();
    };
    EXPECT_TRUE(differs([](EnchantmentSettings& c) { c.Version = 2; }));
    EXPECT_TRUE(differs([](EnchantmentSettings& c) { c.ClassicParam = -1; }));
    EXPECT_TRUE(differs([](EnchantmentSettings& c) { c.CustomParam = "x"; }));
    EXPECT_TRUE(differs([](EnchantmentSettings& c) { c.EnchantCost = -20; }));

    // Worked by hand: no texts, version 1, type 0, parameter -1 (0xFFFFFFFF), cost 0.
    EnchantmentSettings plain;
    plain.Version = 1;
    plain.ClassicType = EnchantmentTypes::CastWhenUsed;
    plain.ClassicParam = -1;
    // 392 is the seed step with the version added, 17 * 23 + 1. Unsigned arithmetic makes the wrap
    // well defined: 392 * 23 * 23 = 207368, adding 0xFFFFFFFF wraps to 207367, and times 23 that
    // is 4769441. An absent text takes no step in the chain.
    const uint32_t expected = ((392u * 23u + 0u) * 23u + 0xFFFFFFFFu) * 23u + 0u;
    EXPECT_EQ(plain.GetHashCode(), static_cast<int32_t>(expected));
}

} // namespace
} // namespace km

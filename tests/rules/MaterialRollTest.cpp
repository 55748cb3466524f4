/*
 * Checks how a level and a roll become a weapon metal or an armor material. MaterialForRoll is a
 * pure function of the two and is checked at its boundaries; RandomArmorMaterial is driven through
 * a fixed dice source and through formula overrides.
 */
#include "rules/ItemsFixture.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class MaterialRollTest : public fixtures::ItemsFixture
{
};

TEST_F(MaterialRollTest, TheDrawShiftedByLevelWalksTheMetalsWeights)
{
    using M = WeaponMaterialTypes;
    struct Case
    {
        int32_t level;
        int32_t roll;
        M material;
    };
    // The rows fit a shift of the roll by 4 for each level below 10 and by 2 for each level above.
    // At level 1, 100 - 36 = 64 is still Iron and 101 - 36 = 65 is Steel; at level 11, 62 + 2 = 64
    // and 63 + 2 = 65 split the same way. A shifted roll past 255 stays on the last metal.
    const std::vector<Case> cases = {
        {10, 0, M::Iron},     {10, 64, M::Iron},    {10, 65, M::Steel},  {10, 192, M::Steel},
        {10, 193, M::Silver}, {10, 203, M::Elven},  {10, 255, M::Voraic}, {1, 36, M::Iron},
        {1, 100, M::Iron},    {1, 101, M::Steel},   {30, 255, M::Voraic}, {30, 200, M::Mithril},
        {11, 62, M::Iron},    {11, 63, M::Steel},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormulaHelper::MaterialForRoll(c.level, c.roll), c.material)
            << "level " << c.level << ", roll " << c.roll;
    for (int32_t i = 0; i < 200; ++i)
    {
        const auto material = static_cast<int32_t>(FormulaHelper::RandomMaterial(5));
        EXPECT_TRUE(material >= 0 && material <= 9) << material;
    }
}

TEST_F(MaterialRollTest, ArmourIsLeatherChainOrPlateByAPercentileRoll)
{
    int32_t roll = 0;
    // The roll is captured by reference, so the loop below changes what the source returns without
    // setting it again.
    Dice100::SetSource([&roll](int32_t, int32_t) { return roll; });
    // Plate takes its metal from RandomMaterial. Fixing that to Ebony makes the plate rows
    // predictable.
    FormulaHelper::RegisterOverride(MakeMod("Metal", 1), "RandomMaterial",
                                    [](int32_t) { return WeaponMaterialTypes::Ebony; });
    struct Case
    {
        int32_t roll;
        ArmorMaterialTypes material;
    };
    for (const Case c : std::vector<Case>{{1, ArmorMaterialTypes::Leather},
                                          {69, ArmorMaterialTypes::Leather},
                                          {70, ArmorMaterialTypes::Chain},
                                          {89, ArmorMaterialTypes::Chain},
                                          {90, ArmorMaterialTypes::Ebony},
                                          {100, ArmorMaterialTypes::Ebony}})
    {
        roll = c.roll;
        EXPECT_EQ(FormulaHelper::RandomArmorMaterial(20), c.material) << c.roll;
    }
    FormulaHelper::RegisterOverride(MakeMod("Armour", 2), "RandomArmorMaterial",
                                    [](int32_t level) { return static_cast<ArmorMaterialTypes>(level); });
    // The roll is still 100, which gave Ebony above. Getting the level back as a material shows
    // that the override replaces the whole formula.
    EXPECT_EQ(FormulaHelper::RandomArmorMaterial(259), ArmorMaterialTypes::Chain2);
}

} // namespace
} // namespace km

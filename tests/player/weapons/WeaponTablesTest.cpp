/*
 * Checks the static rules behind the weapons without a scene or input: gesture directions, the
 * sample window, knockback, equip delays, file names and frame sets. The calls take plain values
 * and are compared with known results. Several cases sit just past the end of a range, or on a
 * type without an entry, to fix what happens there.
 */
#include "engine/math/Mathf.h"
#include "player/weapons/WeaponBasics.h"
#include "player/weapons/WeaponManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace km {
namespace {

using Dir = WeaponManager::MouseDirections;

TEST(WeaponTablesTest, GestureAnglesPickTheirDirections)
{
    struct Case
    {
        float degrees;
        Dir expected;
    };
    // The cases close in on the borders: 170 is still Left and 200 already DownLeft. 349 and 10
    // both give Right, so that sector runs across 0 degrees.
    const Case cases[] = {{45.0f, Dir::Up},    {180.0f, Dir::Left},      {225.0f, Dir::DownLeft},
                          {270.0f, Dir::Down}, {315.0f, Dir::DownRight}, {349.0f, Dir::Right},
                          {10.0f, Dir::Right}, {170.0f, Dir::Left},      {200.0f, Dir::DownLeft}};
    for (const Case& c : cases)
    {
        const float radians = c.degrees * Mathf::Deg2Rad;
        EXPECT_EQ(WeaponManager::DirectionOfGesture(Vector2(std::cos(radians), std::sin(radians))), c.expected)
            << c.degrees << " degrees";
    }
    // Movements that cancel out still attack, to the right.
    EXPECT_EQ(WeaponManager::DirectionOfGesture(Vector2(0.0f, 0.0f)), Dir::Right);
}

TEST(WeaponTablesTest, AGestureKeepsOneSecondOfSamples)
{
    WeaponManager::Gesture gesture;
    // Time, then the motion in x and y. Both samples are 5 long, so the travel is 5 + 5 = 10,
    // while their opposite directions add up to nothing.
    gesture.Add(0.0f, 3.0f, 4.0f);
    gesture.Add(0.5f, -3.0f, -4.0f);
    EXPECT_FLOAT_EQ(gesture.TravelDist(), 10.0f);
    EXPECT_FLOAT_EQ(gesture.Sum().x, 0.0f);
    // At 1.2 s the first sample is older than a second and goes.
    const Vector2 sum = gesture.Add(1.2f, 6.0f, 8.0f);
    // The samples at 0.5 and 1.2 remain: the sum is (-3 + 6, -4 + 8) = (3, 4) and the travel 5 +
    // 10 = 15, so travel loses the dropped sample too.
    EXPECT_EQ(gesture.Count(), 2u);
    EXPECT_FLOAT_EQ(sum.x, 3.0f);
    EXPECT_FLOAT_EQ(sum.y, 4.0f);
    EXPECT_FLOAT_EQ(gesture.TravelDist(), 15.0f);
    EXPECT_EQ((WeaponManager::TimestampedMotion{1.5f, Vector2(2.0f, -1.0f)}.ToString()), "t=1.5s, dx=2, dy=-1");
}

TEST(WeaponTablesTest, KnockbackFollowsDamageAndWeight)
{
    EXPECT_NEAR(WeaponManager::KnockbackSpeed(10, 200), 3.797f, 1e-3f); // the floor, 15 / 3.95
    EXPECT_NEAR(WeaponManager::KnockbackSpeed(40, 100), 32.41f, 1e-2f);
}

TEST(WeaponTablesTest, EquipDelaysByGroupIndex)
{
    EXPECT_EQ(WeaponManager::EquipDelay(0), 500);  // dagger
    EXPECT_EQ(WeaponManager::EquipDelay(7), 1700); // longsword
    EXPECT_EQ(WeaponManager::EquipDelay(17), 5000); // long bow
    // One past the long bow's index and one below zero both mean no delay, not an error.
    EXPECT_EQ(WeaponManager::EquipDelay(18), 0);
    EXPECT_EQ(WeaponManager::EquipDelay(-1), 0);
}

TEST(WeaponTablesTest, FileNamesOfWeaponsAndElements)
{
    EXPECT_EQ(WeaponBasics::GetWeaponFilename(WeaponTypes::LongBlade), "WEAPON04.CIF");
    // The magic variant swaps the N for a digit, so the name keeps eight characters before its
    // extension.
    EXPECT_EQ(WeaponBasics::GetWeaponFilename(WeaponTypes::Battleaxe_Magic), "WEAPO108.CIF");
    EXPECT_EQ(WeaponBasics::GetWeaponFilename(WeaponTypes::Bow), "WEAPON09.CIF");
    EXPECT_EQ(WeaponBasics::GetWeaponFilename(WeaponTypes::Melee), "WEAPON10.CIF");
    EXPECT_EQ(WeaponBasics::GetWeaponFilename(WeaponTypes::Werecreature), "WEAPON11.CIF");
    // EXPECT_THROW checks the type alone, so the inner catch compares the text and throws the
    // error again for the outer check to see.
    EXPECT_THROW(
        {
            try
            {
                WeaponBasics::GetWeaponFilename(WeaponTypes::None);
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ(error.what(), "Unknown weapon type.");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(WeaponBasics::GetMagicAnimFilename(ElementTypes::Fire), "FIRE00C6.CIF");
    EXPECT_EQ(WeaponBasics::GetMagicAnimFilename(ElementTypes::Magic), "MJIC00C6.CIF");
    EXPECT_THROW(WeaponBasics::GetMagicAnimFilename(ElementTypes::None), std::runtime_error);
}

TEST(WeaponTablesTest, FrameSetsOfTheTypes)
{
    const auto& axe = WeaponBasics::GetWeaponAnims(WeaponTypes::Battleaxe_Magic);
    // The table is indexed by the value of the state, so its rows must keep the order of
    // WeaponStates.
    EXPECT_EQ(axe[static_cast<size_t>(WeaponStates::StrikeLeft)].Record, 4);
    EXPECT_EQ(axe[static_cast<size_t>(WeaponStates::StrikeRight)].Record, 5);
    EXPECT_EQ(axe[static_cast<size_t>(WeaponStates::StrikeDownRight)].Record, 3);
    EXPECT_FLOAT_EQ(WeaponBasics::GetWeaponAnims(WeaponTypes::Dagger_Magic)[0].Offset, 0.04f);
    EXPECT_FLOAT_EQ(WeaponBasics::GetWeaponAnims(WeaponTypes::Staff)[0].Offset, 0.02f);
    EXPECT_FLOAT_EQ(WeaponBasics::GetWeaponAnims(WeaponTypes::Melee)[0].Offset, 0.15f);
    // Comparing addresses shows that the shared table itself is returned by reference, not a copy
    // of it.
    EXPECT_EQ(&WeaponBasics::GetWeaponAnims(WeaponTypes::Mace), &WeaponBasics::GeneralWeaponAnims);
    EXPECT_EQ(WeaponBasics::GetWeaponAnims(WeaponTypes::Bow)[static_cast<size_t>(WeaponStates::StrikeUp)].NumFrames, 4);
}

TEST(WeaponTablesTest, ReplacementNamesOfSingleWeapons)
{
    using M = WeaponBasics::ModdedWeapon;
    EXPECT_EQ(WeaponBasics::GetModdedWeaponFilename(M{113, false, false, {}}), "DAGGER.CIF");
    // The first flag adds MAGIC to the ordinary name; with the second set as well, the weapon gets
    // a name of its own.
    EXPECT_EQ(WeaponBasics::GetModdedWeaponFilename(M{131, true, false, {}}), "ARROWMAGIC.CIF");
    EXPECT_EQ(WeaponBasics::GetModdedWeaponFilename(M{113, true, true, {}}), "MORVATHRAZOR.CIF");
    // The same number 115 leads to two names, and the second entry of the list decides: {true, 6}
    // gives this one, {false, 0} the next.
    EXPECT_EQ(WeaponBasics::GetModdedWeaponFilename(M{115, true, true, {{true, 3}, {true, 6}}}), "DOREZOVOV.CIF");
    EXPECT_EQ(WeaponBasics::GetModdedWeaponFilename(M{115, true, true, {{true, 3}, {false, 0}}}),
              "STAFFOFMAGLORN.CIF");
    EXPECT_EQ(WeaponBasics::GetModdedWeaponFilename(M{130, true, true, {}}), "AURVANESBOW.CIF");
    // A weapon with both flags but no name of its own gives an empty string and does not fall back
    // to the ordinary one.
    EXPECT_EQ(WeaponBasics::GetModdedWeaponFilename(M{123, true, true, {}}), "");
    EXPECT_EQ(WeaponBasics::GetModdedWeaponFilename(M{112, false, false, {}}), "");
}

} // namespace
} // namespace km

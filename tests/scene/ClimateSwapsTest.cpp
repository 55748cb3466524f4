/*
 * Pins the numbers and codes that the ClimateSwaps lookups return, with literal expected values.
 * The tests share no state and need no order; a table of inputs and results, walked by a loop,
 * carries nearly all of the checks. Values cast from plain integers stand for codes outside the
 * enums, because the fallbacks differ from one lookup to the next: some keep the input, some
 * answer as for the temperate climate.
 */
#include "scene/readers/ClimateSwaps.h"

#include <gtest/gtest.h>

#include <tuple>

namespace km {
namespace {

using B = ClimateBases;
using S = ClimateSeason;
using Group = KMLocation::ClimateTextureGroup;
using Set = KMLocation::ClimateTextureSet;
using Base = KMLocation::ClimateBaseType;

// Archive 112 shows the usual pattern: the climate replaces the hundreds and winter adds one, so
// desert gives 12 and temperate gives 312, or 313 in winter. The other rows cover archives,
// records or climates that leave out one of these steps.
TEST(ClimateSwapsTest, ApplyClimateChoosesTheArchiveOfClimateAndSeason)
{
    // archive, record, climate, season, expected
    const std::tuple<int32_t, int32_t, B, S, int32_t> cases[] = {
        {112, 3, B::Temperate, S::Winter, 313},
        {112, 3, B::Temperate, S::Summer, 312},
        {112, 3, B::Desert, S::Winter, 12}, // no snow in the desert
        {112, 3, B::Mountain, S::Rain, 112}, // city textures have no rain variant
        {302, 0, B::Temperate, S::Rain, 304},
        {302, 0, B::Temperate, S::Winter, 303},
        {2, 0, B::Swamp, S::Rain, 404},
        {409, 5, B::Swamp, S::Winter, 409}, // castle records from 4 up have no winter
        {409, 2, B::Swamp, S::Winter, 410},
        {309, 4, B::Temperate, S::Winter, 309},
        {335, 0, B::Swamp, S::Winter, 435}, // no snowy mages guild in the swamp
        {335, 0, B::Temperate, S::Winter, 336},
        {41, 0, B::Swamp, S::Summer, 41}, // marble floors stay in the swamp
        {41, 0, B::Temperate, S::Summer, 341},
        {74, 3, B::Temperate, S::Winter, 74},
        {74, 3, B::Desert, S::Rain, 74},
        {79, 0, B::Mountain, S::Winter, 80},
        {82, 1, B::Mountain, S::Winter, 83},
        {82, 2, B::Mountain, S::Winter, 82},
        {504, 0, B::Desert, S::Winter, 504},
        {504, 0, B::Temperate, S::Winter, 505},
        {500, 0, B::Temperate, S::Winter, 500}, // the rain forest has no winter set
        {15, 0, B::Temperate, S::Winter, 15},  // not in the table
        {511, 0, B::Temperate, S::Winter, 511},
        {-3, 0, B::Temperate, S::Winter, -3},
        // A climate outside the four keeps the archive.
        {112, 3, static_cast<B>(7), S::Winter, 112},
    };
    // EXPECT_EQ does not stop the loop, so one run reports each row that fails; the streamed
    // inputs tell which row it was.
    for (const auto& [archive, record, climate, season, expected] : cases)
        EXPECT_EQ(ClimateSwaps::ApplyClimate(archive, record, climate, season), expected)
            << archive << " record " << record << " climate " << static_cast<int>(climate) << " season "
            << static_cast<int>(season);
}

TEST(ClimateSwapsTest, TextureInfoByArchiveModulo100AndNatureArchives)
{
    // The two flags agree with the seasonal rows of the test above: 302 has a winter and a rain
    // variant, 409 a winter one alone. Archives 507 and 511 give a default result although they
    // are the winter archives of 506 and 510, so the lookup expects the summer number.
    const std::tuple<int32_t, ClimateTextureInfo> cases[] = {
        {302, {Group::Terrain, Set::Exterior_Terrain, true, true}},
        {409, {Group::Exterior, Set::Exterior_Castle, true, false}},
        {183, {Group::Exterior, Set::Exterior_CitySpecB_Snow, true, false}},
        {341, {Group::Interior, Set::Interior_MarbleFloors, false, false}},
        {74, {Group::None, Set::Exterior_Doors, false, false}},
        {13, {}},
        {501, {Group::Nature, Set::Nature_SubTropical, false, false}},
        {506, {Group::Nature, Set::Nature_WoodlandHills, true, false}},
        {507, {}},
        {511, {}},
    };
    for (const auto& [archive, info] : cases)
        EXPECT_EQ(ClimateSwaps::GetClimateTextureInfo(archive), info) << archive;
}

TEST(ClimateSwapsTest, ExteriorWindows)
{
    // Both numbers count, and the hundreds are not simply dropped: record 2 is a window in 36 but
    // not in 136, and record 3 in 110 but not in 210.
    const std::tuple<int32_t, int32_t, bool> cases[] = {
        {210, 3, false}, {110, 3, true},  {36, 2, true},  {36, 3, true},  {136, 2, false}, {171, 2, true},
        {172, 3, true},  {151, 3, true},  {351, 3, true}, {377, 3, false}, {280, 3, false}, {312, 3, true},
        {312, 2, false}, {175, 5, true},  {79, 2, true},  {79, 1, false}, {383, 0, true},  {383, 2, false},
        {301, 3, false},
    };
    for (const auto& [archive, record, window] : cases)
        EXPECT_EQ(ClimateSwaps::IsExteriorWindow(archive, record), window) << archive << " record " << record;
}

TEST(ClimateSwapsTest, ClimateCodeConversions)
{
    EXPECT_EQ(ClimateSwaps::FromSceneClimateBase(B::Desert), Base::Desert);
    EXPECT_EQ(ClimateSwaps::FromSceneClimateBase(B::Mountain), Base::Mountain);
    EXPECT_EQ(ClimateSwaps::FromSceneClimateBase(B::Temperate), Base::Temperate);
    EXPECT_EQ(ClimateSwaps::FromSceneClimateBase(B::Swamp), Base::Swamp);
    // The two directions are not inverses for unknown codes: 9 becomes None here, and None turns
    // into Temperate below.
    EXPECT_EQ(ClimateSwaps::FromSceneClimateBase(static_cast<B>(9)), Base::None);

    EXPECT_EQ(ClimateSwaps::FromAPIClimateBase(Base::Desert), B::Desert);
    EXPECT_EQ(ClimateSwaps::FromAPIClimateBase(Base::Mountain), B::Mountain);
    EXPECT_EQ(ClimateSwaps::FromAPIClimateBase(Base::Swamp), B::Swamp);
    EXPECT_EQ(ClimateSwaps::FromAPIClimateBase(Base::None), B::Temperate);

    using N = ClimateNatureSets;
    const std::pair<int32_t, N> sets[] = {
        {500, N::RainForest},        {501, N::SubTropical},      {502, N::Swamp},
        {503, N::Desert},            {504, N::TemperateWoodland}, {505, N::TemperateWoodland},
        {506, N::WoodlandHills},     {507, N::TemperateWoodland}, {508, N::HauntedWoodlands},
        {509, N::TemperateWoodland}, {510, N::Mountains},         {2, N::TemperateWoodland},
    };
    // Sets 507 and 509 fall back to TemperateWoodland just as 2 does, which is no nature set at
    // all.
    for (const auto& [set, nature] : sets)
        EXPECT_EQ(ClimateSwaps::FromAPITextureSet(static_cast<Set>(set)), nature) << set;
}

TEST(ClimateSwapsTest, NatureAndGroundArchives)
{
    using N = ClimateNatureSets;
    // nature set, summer archive, winter archive
    const std::tuple<N, int32_t, int32_t> nature[] = {
        {N::RainForest, 500, 500},        {N::SubTropical, 501, 501},   {N::Swamp, 502, 502},
        {N::Desert, 503, 503},            {N::TemperateWoodland, 504, 505}, {N::WoodlandHills, 506, 507},
        {N::HauntedWoodlands, 508, 509},  {N::Mountains, 510, 511},     {static_cast<N>(12), 504, 504},
    };
    // Rain has no nature archive of its own and must give the summer one. The unknown set 12 stays
    // at 504 even in winter, unlike TemperateWoodland, which moves to 505.
    for (const auto& [set, summer, winter] : nature)
    {
        EXPECT_EQ(ClimateSwaps::GetNatureArchive(set, S::Summer), summer);
        EXPECT_EQ(ClimateSwaps::GetNatureArchive(set, S::Rain), summer);
        EXPECT_EQ(ClimateSwaps::GetNatureArchive(set, S::Winter), winter);
    }
    using Seasons = KorvanmereDateTime::Seasons;
    EXPECT_EQ(ClimateSwaps::GetNatureArchive(Set::Nature_Mountains, Seasons::Winter), 511);
    EXPECT_EQ(ClimateSwaps::GetNatureArchive(Set::Nature_Mountains, Seasons::Fall), 510);
    // A snow set passed in directly does not lead back to its summer archive, 508; it ends at the
    // temperate 504.
    EXPECT_EQ(ClimateSwaps::GetNatureArchive(Set::Nature_HauntedWoodlands_Snow, Seasons::Spring), 504);

    // climate, summer, winter, rain
    const std::tuple<B, int32_t, int32_t, int32_t> ground[] = {
        {B::Desert, 2, 3, 4},
        {B::Mountain, 102, 103, 104},
        {B::Temperate, 302, 303, 304},
        {B::Swamp, 402, 403, 404},
        {static_cast<B>(8), 302, 303, 304},
    };
    // The three archives of a climate are consecutive. An unknown climate gets the temperate ones
    // here, whereas ApplyClimate leaves the archive as it was.
    for (const auto& [climate, summer, winter, rain] : ground)
    {
        EXPECT_EQ(ClimateSwaps::GetGroundArchive(climate, S::Summer), summer);
        EXPECT_EQ(ClimateSwaps::GetGroundArchive(climate, S::Winter), winter);
        EXPECT_EQ(ClimateSwaps::GetGroundArchive(climate, S::Rain), rain);
    }
}

} // namespace
} // namespace km

/*
 * Maps texture archive numbers to their climate and season variants by arithmetic on the number.
 * ApplyClimate first classifies the archive through GetClimateTextureInfo, then withdraws winter
 * support where an exception applies, and finally adds a climate base and a season step. Nature
 * and ground archives can also be chosen directly from a climate or nature set. The functions keep
 * no state, so they can be called in any order.
 */
#include "scene/readers/ClimateSwaps.h"

#include <initializer_list>

namespace km {

namespace {

using Group = KMLocation::ClimateTextureGroup;
using Set = KMLocation::ClimateTextureSet;

constexpr bool IsOneOf(int32_t value, std::initializer_list<int32_t> values)
{
    for (const int32_t v : values)
        if (v == value)
            return true;
    return false;
}

} // namespace

int32_t ClimateSwaps::ApplyClimate(int32_t archive, int32_t record, ClimateBases climate, ClimateSeason season)
{
    // Doors of the door archive never change.
    if (archive % 100 == 74 && record == 3)
        return archive;

    // The test below looks at the texture set and not the group, because door archives have a set
    // but no group and still change with the climate.
    const ClimateTextureInfo info = GetClimateTextureInfo(archive);
    if (info.textureSet == Set::None)
        return archive;

    const int32_t set = static_cast<int32_t>(info.textureSet);
    // A copy, because the exceptions below can only take winter support away, never grant it.
    bool supportsWinter = info.supportsWinter;
    const bool supportsRain = info.supportsRain;
    if (climate == ClimateBases::Swamp)
    {
        // Swamps keep their marble floors and have no snowy mages guilds.
        if (set == static_cast<int32_t>(Set::Interior_MarbleFloors))
            return archive;
        if (set == static_cast<int32_t>(Set::Exterior_Castle) && record >= 4)
            supportsWinter = false;
        if (set == static_cast<int32_t>(Set::Exterior_MagesGuild))
            supportsWinter = false;
    }
    else
    {
        if (climate == ClimateBases::Desert)
            supportsWinter = false;
        // Castle records from 4 up have no winter variant.
        if (set == static_cast<int32_t>(Set::Exterior_Castle) && record >= 4)
            supportsWinter = false;
    }
    // Holds in every climate, so it comes after the branches. These are full archive numbers: 182
    // is not affected.
    if (archive == 77 || (archive == 82 && record > 1))
        supportsWinter = false;

    const bool winter = season == ClimateSeason::Winter && supportsWinter;
    // These archives get no climate base, only the winter step: 504 becomes 505 in winter, while
    // 501 stays as it is because its set has no winter support. The list compares full numbers, so
    // 79 stops here but 179 goes on to the climate base.
    if (IsOneOf(archive, {75, 76, 77, 79, 80, 82, 83}) || archive >= 500)
        return archive + (winter ? 1 : 0);

    // Outside the four climates there is no climate archive to swap to.
    const KMLocation::ClimateBaseType base = FromSceneClimateBase(climate);
    if (base == KMLocation::ClimateBaseType::None)
        return archive;
    // The set is the archive's last two digits, so the climate of the incoming number is dropped:
    // 109 and 409 both give the base plus 9.
    int32_t result = static_cast<int32_t>(base) + set;
    if (winter)
        result += 1;
    // A season has one value, so the winter and rain steps never add up. Only sets ending in 02
    // support rain.
    if (season == ClimateSeason::Rain && supportsRain)
        result += 2;
    return result;
}

ClimateTextureInfo ClimateSwaps::GetClimateTextureInfo(int32_t archive)
{
    ClimateTextureInfo info;
    // Must come before the modulo below, or 507 would be taken for exterior set 7. Numbers from
    // 500 up that are not listed here, such as 505, keep the set None, and ApplyClimate returns
    // them unchanged.
    if (archive >= 500)
    {
        if (archive <= 503)
        {
            info.textureGroup = Group::Nature;
            info.textureSet = static_cast<Set>(archive);
        }
        else if (IsOneOf(archive, {504, 506, 508, 510}))
        {
            info.textureGroup = Group::Nature;
            info.textureSet = static_cast<Set>(archive);
            info.supportsWinter = true;
        }
        return info;
    }

    // The last two digits name the set whatever the climate: 19, 119 and 419 are all interior set
    // 19. An ending found in no list leaves the default info, which means no swap.
    const int32_t m = archive % 100;
    if (m == 2)
    {
        info = {Group::Terrain, static_cast<Set>(m), true, true};
    }
    else if (IsOneOf(m, {7, 9, 12, 14, 17, 26, 29, 35, 38, 42, 58, 61, 64, 69, 79, 80, 82, 83}))
    {
        info = {Group::Exterior, static_cast<Set>(m), true, false};
    }
    else if (IsOneOf(m, {11, 16, 19, 20, 22, 23, 24, 25, 28, 37, 40, 41, 44, 45, 47, 48, 60, 63, 66, 68}))
    {
        info = {Group::Interior, static_cast<Set>(m), false, false};
    }
    else if (m == 74)
    {
        info = {Group::None, Set::Exterior_Doors, false, false};
    }
    return info;
}

bool ClimateSwaps::IsExteriorWindow(int32_t archive, int32_t record)
{
    // Excluded first because their endings would match the rules below: 375 to 377 end in 75 to
    // 77, which accept any record, and 210 and 280 end in 10 and 80.
    if ((archive >= 375 && archive <= 379) || archive == 210 || archive == 280)
        return false;
    if ((archive == 36 || archive == 171) && record == 2)
        return true;
    // The endings of these archives are not in the general lists below, so the full numbers are
    // needed.
    if (IsOneOf(archive, {172, 173, 151, 154, 351}) && record == 3)
        return true;

    const int32_t m = archive % 100;
    // Endings come in pairs, a set and its winter variant one higher, such as 12 and 13, so a
    // window is still recognised after ApplyClimate has swapped its archive.
    if (IsOneOf(m, {9, 10, 12, 13, 14, 15, 26, 27, 35, 36, 38, 39, 42, 43, 58, 59, 61, 62, 64, 65}))
        return record == 3;
    if (IsOneOf(m, {75, 76, 77}))
        return true;
    if (m == 79 || m == 80)
        return record == 0 || record == 2;
    if (m == 82 || m == 83)
        return record == 0;
    return false;
}

KMLocation::ClimateBaseType ClimateSwaps::FromSceneClimateBase(ClimateBases climate)
{
    switch (climate)
    {
    case ClimateBases::Desert:
        return KMLocation::ClimateBaseType::Desert;
    case ClimateBases::Mountain:
        return KMLocation::ClimateBaseType::Mountain;
    case ClimateBases::Temperate:
        return KMLocation::ClimateBaseType::Temperate;
    case ClimateBases::Swamp:
        return KMLocation::ClimateBaseType::Swamp;
    }
    // Reached only by a value outside the enumeration; ApplyClimate then leaves the archive alone.
    return KMLocation::ClimateBaseType::None;
}

ClimateBases ClimateSwaps::FromAPIClimateBase(KMLocation::ClimateBaseType climate)
{
    switch (climate)
    {
    case KMLocation::ClimateBaseType::Desert:
        return ClimateBases::Desert;
    case KMLocation::ClimateBaseType::Mountain:
        return ClimateBases::Mountain;
    case KMLocation::ClimateBaseType::Swamp:
        return ClimateBases::Swamp;
    // None also ends up here, so converting it to a scene climate and back gives Temperate, not
    // None.
    default:
        return ClimateBases::Temperate;
    }
}

ClimateNatureSets ClimateSwaps::FromAPITextureSet(KMLocation::ClimateTextureSet textureSet)
{
    switch (textureSet)
    {
    case Set::Nature_RainForest:
        return ClimateNatureSets::RainForest;
    case Set::Nature_SubTropical:
        return ClimateNatureSets::SubTropical;
    case Set::Nature_Swamp:
        return ClimateNatureSets::Swamp;
    case Set::Nature_Desert:
        return ClimateNatureSets::Desert;
    case Set::Nature_WoodlandHills:
        return ClimateNatureSets::WoodlandHills;
    case Set::Nature_HauntedWoodlands:
        return ClimateNatureSets::HauntedWoodlands;
    case Set::Nature_Mountains:
        return ClimateNatureSets::Mountains;
    default:
        // 504, 505, 507, 509 and anything unknown.
        return ClimateNatureSets::TemperateWoodland;
    }
}

int32_t ClimateSwaps::GetNatureArchive(ClimateNatureSets natureSet, ClimateSeason climateSeason)
{
    // Only the sets from 504 up have a winter archive, always the next number. Rain picks the same
    // archive as summer.
    const bool winter = climateSeason == ClimateSeason::Winter;
    switch (natureSet)
    {
    case ClimateNatureSets::RainForest:
        return 500;
    case ClimateNatureSets::SubTropical:
        return 501;
    case ClimateNatureSets::Swamp:
        return 502;
    case ClimateNatureSets::Desert:
        return 503;
    case ClimateNatureSets::TemperateWoodland:
        return winter ? 505 : 504;
    case ClimateNatureSets::WoodlandHills:
        return winter ? 507 : 506;
    case ClimateNatureSets::HauntedWoodlands:
        return winter ? 509 : 508;
    case ClimateNatureSets::Mountains:
        return winter ? 511 : 510;
    }
    return 504;
}

int32_t ClimateSwaps::GetNatureArchive(KMLocation::ClimateTextureSet climateTextureSet,
                                       KorvanmereDateTime::Seasons worldSeason)
{
    // Spring and autumn count as summer, and rain cannot result from a calendar season.
    const ClimateSeason season =
        worldSeason == KorvanmereDateTime::Seasons::Winter ? ClimateSeason::Winter : ClimateSeason::Summer;
    return GetNatureArchive(FromAPITextureSet(climateTextureSet), season);
}

int32_t ClimateSwaps::GetGroundArchive(ClimateBases climateBase, ClimateSeason climateSeason)
{
    // Temperate ground is the default and also serves any value outside the enumeration.
    int32_t archive = 302;
    switch (climateBase)
    {
    case ClimateBases::Desert:
        archive = 2;
        break;
    case ClimateBases::Mountain:
        archive = 102;
        break;
    case ClimateBases::Swamp:
        archive = 402;
        break;
    default:
        break;
    }
    if (climateSeason == ClimateSeason::Winter)
        archive |= 1;
    else if (climateSeason == ClimateSeason::Rain)
        archive += 2;
    return archive;
}

} // namespace km

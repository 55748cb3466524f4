/*
 * Turns a climate word into one of two enum values and compares it with the climate settings at
 * the player's position. Configure fills either the world climate or the base type, and Holds
 * tells the two forms apart by whether the base type is still None. CheckTrigger ignores the task
 * and asks afresh on each call, so the answer follows the player.
 */
#include "quests/actions/Climate.h"

#include "core/game/GameManager.h"
#include "quests/actions/ActionLine.h"
#include "world/streaming/PlayerGPS.h"

#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace km {

namespace {

using Climates = MapsFile::Climates;
using Base = KMLocation::ClimateBaseType;

std::string Lower(std::string text)
{
    // The cast to unsigned char is needed because tolower is undefined for negative char values
    // other than EOF.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Keys must be lower case, since the word from the line is lowered before it is compared.
constexpr std::pair<std::string_view, Climates> climateNames[] = {
    {"ocean", Climates::Ocean},
    {"desert", Climates::Desert},
    {"desert2", Climates::Desert2},
    {"mountain", Climates::Mountain},
    {"rainforest", Climates::Rainforest},
    {"swamp", Climates::Swamp},
    {"subtropical", Climates::Subtropical},
    {"mountainwoods", Climates::MountainWoods},
    {"woodlands", Climates::Woodlands},
    {"hauntedwoodlands", Climates::HauntedWoodlands},
};

constexpr std::pair<std::string_view, Base> baseNames[] = {
    {"desert", Base::Desert},
    {"mountain", Base::Mountain},
    {"temperate", Base::Temperate},
    {"swamp", Base::Swamp},
};

} // namespace

bool Climate::Configure(const std::string& source, const TextRegex& match)
{
    if (ActionLine::Group(match, source, "base").empty())
    {
        const std::string name = Lower(ActionLine::Group(match, source, "climate"));
        for (const auto& [text, value] : climateNames)
            if (text == name)
            {
                // climateBase stays None here, which is what makes Holds compare the world
                // climate.
                climate = value;
                return true;
            }
        throw std::runtime_error("Climate: Syntax is 'climate "
                                 "desert|desert2|mountain|mountainwoods|rainforest|ocean|swamp|subtropical|woodlands|"
                                 "hauntedwoodlands'");
    }
    const std::string name = Lower(ActionLine::Group(match, source, "climatebase"));
    for (const auto& [text, value] : baseNames)
        if (text == name)
        {
            climateBase = value;
            return true;
        }
    throw std::runtime_error("Climate: Syntax is 'climate base desert|mountain|temperate|swamp'");
}

bool Climate::Holds(const KMLocation::ClimateSettings& settings) const
{
    if (climateBase == Base::None)
        return settings.WorldClimate == static_cast<int32_t>(climate);
    // "climate base swamp" thus holds in any world climate whose ClimateType is Swamp.
    return settings.ClimateType == climateBase;
}

bool Climate::CheckTrigger(Task& /*caller*/)
{
    PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
    return gps && Holds(gps->ClimateSettings());
}

} // namespace km

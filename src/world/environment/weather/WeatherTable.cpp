/*
 * Turns the weather odds resource into a table and rolls weathers from it. Loading goes down the
 * JSON from climate to season to percentage, and a part that is absent or of the wrong kind throws
 * with its dotted path; ParseJsonTable catches that, logs it and returns nullptr. Rolling maps a
 * world climate number to one of the six climates and leaves the draw to that climate. RollWeather
 * accepts the null table of a failed load, so callers need no check of their own.
 */
#include "world/environment/weather/WeatherTable.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/json/JsonText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace km {

namespace {

using nlohmann::json;

// A part of the resource that is not what the table needs.
struct TableError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Returns a reference into the parsed document, so the document must outlive the result. The path
// serves the messages alone: a missing "Rain" in "Desert.Winter" reads "Desert.Winter.Rain is
// missing", and an empty path stands for the root.
const json& Member(const json& parent, const char* key, const std::string& path)
{
    if (!parent.is_object())
        throw TableError(fmt::format("{0} is not an object", path.empty() ? "the table" : path));
    const auto found = parent.find(key);
    if (found == parent.end())
        throw TableError(fmt::format("{0}{1} is missing", path.empty() ? "" : path + ".", key));
    return *found;
}

float Percentage(const json& season, const char* key, const std::string& path)
{
    const json& value = Member(season, key, path);
    if (!value.is_number())
        throw TableError(fmt::format("{0}.{1} is not a number", path, key));
    // Out of float's range is infinite (and then refused by the season's check).
    const double number = value.get<double>();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // Casting a double beyond float's range is undefined in C++, so 1e39 becomes infinity here and
    // -1e39 negative infinity.
    if (std::fabs(number) > std::numeric_limits<float>::max())
        return number > 0.0 ? infinity : -infinity;
    return static_cast<float>(number);
}

// For Desert and Winter the error path is "Desert.Winter", while the season's own name becomes
// "Desert Winter".
void ReadSeason(const json& climate, const char* key, const std::string& climateName, WeatherClimateSeason& season)
{
    const std::string path = climateName + "." + key;
    const json& odds = Member(climate, key, climateName);
    season.Sunny = Percentage(odds, "Sunny", path);
    season.Cloudy = Percentage(odds, "Cloudy", path);
    season.Overcast = Percentage(odds, "Overcast", path);
    season.Fog = Percentage(odds, "Fog", path);
    season.Rain = Percentage(odds, "Rain", path);
    season.Snow = Percentage(odds, "Snow", path);
    season.Thunder = Percentage(odds, "Thunder", path);
    season.Name = climateName + " " + key;
}

void ReadClimate(const json& table, const char* key, WeatherClimate& climate)
{
    const json& seasons = Member(table, key, "");
    ReadSeason(seasons, "Winter", key, climate.Winter);
    ReadSeason(seasons, "Spring", key, climate.Spring);
    ReadSeason(seasons, "Summer", key, climate.Summer);
    ReadSeason(seasons, "Fall", key, climate.Fall);
}

} // namespace

// One bad entry rejects the whole table: the throw leaves the try block and the partly filled
// table is freed with its unique_ptr.
std::unique_ptr<WeatherTable> WeatherTable::ParseJsonTable()
{
    const std::optional<std::string> text = Resources::LoadText(WeatherTableFile);
    if (!text)
    {
        Log::Error(fmt::format("The weather table resource \"{0}\" is missing: every weather roll will be Sunny.",
                               WeatherTableFile));
        return nullptr;
    }
    try
    {
        const json document = JsonText::ParseValue<json>(*text);
        auto table = std::make_unique<WeatherTable>();
        ReadClimate(document, "Desert", table->Desert);
        ReadClimate(document, "Mountains", table->Mountains);
        ReadClimate(document, "Jungle", table->Jungle);
        ReadClimate(document, "Swamp", table->Swamp);
        ReadClimate(document, "Subtropical", table->Subtropical);
        ReadClimate(document, "Woodlands", table->Woodlands);
        return table;
    }
    catch (const std::exception& e) // the JSON parser's errors and ours
    {
        Log::Error(fmt::format("The weather table resource \"{0}\" cannot be read ({1}): every weather roll will be "
                               "Sunny.",
                               WeatherTableFile, e.what()));
        return nullptr;
    }
}

// Ten world climates share six sets of odds: 226 and 230 both roll from Mountains, and ocean
// climate 223 takes the odds of Swamp.
WeatherType WeatherTable::GetWeather(int32_t climate, KorvanmereDateTime::Seasons season)
{
    switch (climate)
    {
    case 224: // Desert
    case 225: // Desert2
        return Desert.GetWeather(season);
    case 226: // Mountain
    case 230: // MountainWoods
        return Mountains.GetWeather(season);
    case 227: // Rainforest
        return Jungle.GetWeather(season);
    case 229: // Subtropical
        return Subtropical.GetWeather(season);
    case 231: // Woodlands
    case 232: // HauntedWoodlands
        return Woodlands.GetWeather(season);
    case 223: // Ocean
    case 228: // Swamp
        return Swamp.GetWeather(season);
    default:
        Log::Warning(fmt::format("Unknown climate! {0}", climate));
        return WeatherType::Sunny;
    }
}

// A null table returns before the climate is looked at, so an unknown climate logs no warning in
// that case.
WeatherType WeatherTable::RollWeather(WeatherTable* table, int32_t climate, KorvanmereDateTime::Seasons season)
{
    return table ? table->GetWeather(climate, season) : WeatherType::Sunny;
}

} // namespace km

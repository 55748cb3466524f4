#pragma once

#include <fmt/format.h>

#include <map>
#include <string>
#include <string_view>

namespace km::fixtures {

// A weather table in which every season of a climate is certain of one
// weather (Desert Cloudy, Mountains Overcast, Jungle Fog, Swamp Rain,
// Subtropical Thunder), except Woodlands, whose seasons each have their
// own (Winter Snow, Spring Rain, Summer Sunny, Fall Fog).
inline std::string CertainWeatherTable()
{
    static constexpr const char* climates[] = {"Desert", "Mountains", "Jungle", "Swamp", "Subtropical", "Woodlands"};
    static constexpr const char* seasons[] = {"Winter", "Spring", "Summer", "Fall"};
    static constexpr const char* weathers[] = {"Sunny", "Cloudy", "Overcast", "Fog", "Rain", "Snow", "Thunder"};
    const std::map<std::string, std::string> certain{{"Desert", "Cloudy"},  {"Mountains", "Overcast"},
                                                     {"Jungle", "Fog"},     {"Swamp", "Rain"},
                                                     {"Subtropical", "Thunder"}};
    const std::map<std::string, std::string> woodlands{
        {"Winter", "Snow"}, {"Spring", "Rain"}, {"Summer", "Sunny"}, {"Fall", "Fog"}};
    std::string json = "{";
    for (const char* climate : climates)
    {
        json += fmt::format("\"{0}\": {{", climate);
        for (const char* season : seasons)
        {
            const std::string& sure = certain.contains(climate) ? certain.at(climate) : woodlands.at(season);
            json += fmt::format("\"{0}\": {{", season);
            for (const char* weather : weathers)
                json += fmt::format("\"{0}\": {1}{2}", weather, sure == weather ? 100 : 0,
                                    std::string_view(weather) == "Thunder" ? "" : ", ");
            json += std::string_view(season) == "Fall" ? "}" : "}, ";
        }
        json += std::string_view(climate) == "Woodlands" ? "}" : "}, ";
    }
    return json + "}";
}

} // namespace km::fixtures

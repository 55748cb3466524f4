#pragma once

#include "quests/actions/QuestAction.h"

#include <cstdint>

namespace km {

// "weather rain": an always-on condition that holds while the weather is
// of that kind ("cloudy" never holds). Asked every tick, so its task
// follows the weather.
class Weather : public QuestAction<Weather>
{
public:
    static constexpr const char* className = "Weather";
    enum class WeatherType : int32_t
    {
        Sunny = 0,
        Cloudy = 1,
        Overcast = 2,
        Fog = 3,
        Rain = 4,
        Thunder = 5,
        Snow = 6,
    };
    struct SaveData_v1
    {
        WeatherType weather = WeatherType::Sunny;
    };
    // The weather manager's state that the condition reads.
    struct Conditions
    {
        bool raining = false;
        bool overcast = false;
        bool storming = false;
        bool snowing = false;
        float fogDensity = 0.0f;
        float sunnyFogDensity = 0.0f;
        float heavyFogDensity = 0.0f;
    };

    explicit Weather(Quest* parentQuest) : QuestAction(parentQuest)
    {
        isTriggerCondition = true;
        isAlwaysOnTriggerCondition = true;
    }

    bool Configure(const std::string& source, const TextRegex& match);
    bool CheckTrigger(Task& caller) override;
    SaveData_v1 Save() const { return {weather}; }
    void Restore(const SaveData_v1& data) { weather = data.weather; }

    WeatherType Type() const { return weather; }
    // Throws "Weather: unexpected weather type" for a value off the list.
    static bool Holds(WeatherType weather, const Conditions& now);
    // The scene's weather manager's state; clear skies without one.
    static Conditions Current();

private:
    WeatherType weather = WeatherType::Sunny;
};

} // namespace km

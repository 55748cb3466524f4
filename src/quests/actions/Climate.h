#pragma once

#include "classic_data/world/KMLocation.h"
#include "classic_data/world/MapsFile.h"
#include "quests/actions/QuestAction.h"

namespace km {

// "climate woodlands" and "climate base temperate": always-on conditions
// that hold while the player's current climate (the world climate, or its
// base type in the "base" form) is that one.
class Climate : public QuestAction<Climate>
{
public:
    static constexpr const char* className = "Climate";
    using Climates = MapsFile::Climates;
    using ClimateBaseType = KMLocation::ClimateBaseType;
    struct SaveData_v1
    {
        Climates climate = static_cast<Climates>(0);
        ClimateBaseType climateBase = ClimateBaseType::None;
    };

    explicit Climate(Quest* parentQuest) : QuestAction(parentQuest)
    {
        isTriggerCondition = true;
        isAlwaysOnTriggerCondition = true;
    }

    bool Configure(const std::string& source, const TextRegex& match);
    // False without the player's position tracker.
    bool CheckTrigger(Task& caller) override;
    SaveData_v1 Save() const { return {climate, climateBase}; }
    void Restore(const SaveData_v1& data)
    {
        climate = data.climate;
        climateBase = data.climateBase;
    }

    Climates Value() const { return climate; }
    // None in the first form.
    ClimateBaseType BaseValue() const { return climateBase; }
    bool Holds(const KMLocation::ClimateSettings& settings) const;

private:
    Climates climate = static_cast<Climates>(0);
    ClimateBaseType climateBase = ClimateBaseType::None;
};

} // namespace km

#pragma once

#include "quests/actions/QuestAction.h"

#include <cstdint>
#include <string>

namespace km {

// "worldupdate location at 3 in region 17 variant v2" and its kinds
// (locationnew, block, blockAll, building, buildingAll): sets the world
// data variant of that location, added location, block or building; the
// variant "-" clears it. Variant and block names keep to letters, digits,
// "_", "." and "-" without "..", else the line changes nothing (logged).
// With no world data variants registered nothing changes.
class WorldUpdate : public QuestAction<WorldUpdate>
{
public:
    static constexpr const char* className = "WorldUpdate";
    // The location key of a variant for every location.
    static constexpr int32_t anyLocationKey = -8;
    struct SaveData_v1
    {
        std::string type;
        int32_t regionIndex = 0;
        int32_t locationIndex = 0;
        std::string locationName;
        std::string blockName;
        int32_t recordIndex = 0;
        std::string variant;
    };

    explicit WorldUpdate(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const
    {
        return {type, regionIndex, locationIndex, locationName, blockName, recordIndex, variant};
    }
    void Restore(const SaveData_v1& data);

    const std::string& Type() const { return type; }
    const std::string& Variant() const { return variant; }

    // The key a location's variants are filed under.
    static int32_t LocationKey(int32_t regionIndex, int32_t locationIndex);
    // A name that may reach the world data's files: letters, digits, "_",
    // "." and "-", and no "..". The empty name (a cleared variant) is safe.
    static bool IsSafeName(const std::string& name);

private:
    std::string type;
    int32_t regionIndex = 0;
    int32_t locationIndex = 0;
    std::string locationName;
    std::string blockName;
    int32_t recordIndex = 0;
    std::string variant;
};

} // namespace km

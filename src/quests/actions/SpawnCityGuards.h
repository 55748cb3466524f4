#pragma once

#include "quests/actions/QuestAction.h"

namespace km {

// "spawncityguards " or "spawncityguards immediate": sends the city watch
// after the player, at once with "immediate", else by the watch's own rule.
class SpawnCityGuards : public QuestAction<SpawnCityGuards>
{
public:
    static constexpr const char* className = "SpawnCityGuards";
    struct SaveData_v1
    {
        bool immediateSpawn = false;
    };

    explicit SpawnCityGuards(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {immediateSpawn}; }
    void Restore(const SaveData_v1& data) { immediateSpawn = data.immediateSpawn; }

    bool ImmediateSpawn() const { return immediateSpawn; }

private:
    bool immediateSpawn = false;
};

} // namespace km

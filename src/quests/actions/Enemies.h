#pragma once

#include "quests/actions/QuestAction.h"

namespace km {

// "enemies clear" removes every active enemy and foe spawner; "enemies
// makehostile" turns every active enemy against the player.
class Enemies : public QuestAction<Enemies>
{
public:
    static constexpr const char* className = "Enemies";
    struct SaveData_v1
    {
        bool clear = false;
    };

    explicit Enemies(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {clear}; }
    void Restore(const SaveData_v1& data) { clear = data.clear; }

    bool Clear() const { return clear; }

private:
    bool clear = false;
};

} // namespace km

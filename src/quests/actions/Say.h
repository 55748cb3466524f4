#pragma once

#include "quests/actions/QuestAction.h"

#include <cstdint>

namespace km {

// "say 1010" / "say Name": shows the quest's message at once (the rest of
// the quest's update waits for the next tick), then completes. Runs once.
class Say : public QuestAction<Say>
{
public:
    static constexpr const char* className = "Say";
    struct SaveData_v1
    {
        int32_t id = 0;
    };

    explicit Say(Quest* parentQuest) : QuestAction(parentQuest) { allowRearm = false; }

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {id}; }
    void Restore(const SaveData_v1& data) { id = data.id; }

    int32_t Id() const { return id; }

private:
    int32_t id = 0;
};

} // namespace km

#pragma once

#include "quests/actions/QuestAction.h"

#include <cstdint>

namespace km {

// "journal note 1015": copies the quest's message into the player's
// notebook, then completes. Runs once.
class JournalNote : public QuestAction<JournalNote>
{
public:
    static constexpr const char* className = "JournalNote";
    struct SaveData_v1
    {
        int32_t id = 0;
    };

    explicit JournalNote(Quest* parentQuest) : QuestAction(parentQuest) { allowRearm = false; }

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {id}; }
    void Restore(const SaveData_v1& data) { id = data.id; }

    int32_t Id() const { return id; }

private:
    int32_t id = 0;
};

} // namespace km

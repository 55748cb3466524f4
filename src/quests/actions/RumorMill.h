#pragma once

#include "quests/actions/QuestAction.h"

#include <cstdint>

namespace km {

// "rumor mill 1020": the quest's message joins the rumours the townsfolk
// tell. A message the quest lacks throws.
class RumorMill : public QuestAction<RumorMill>
{
public:
    static constexpr const char* className = "RumorMill";
    struct SaveData_v1
    {
        int32_t id = 0;
    };

    explicit RumorMill(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {id}; }
    void Restore(const SaveData_v1& data) { id = data.id; }

    int32_t Id() const { return id; }

private:
    int32_t id = 0;
};

} // namespace km

#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>

namespace km {

// "change repute with _npc_ by +5": changes the player's reputation with
// the person's faction (and its allies), once per quest. A missing person
// is skipped.
class ChangeReputeWith : public QuestAction<ChangeReputeWith>
{
public:
    static constexpr const char* className = "ChangeReputeWith";
    struct SaveData_v1
    {
        Symbol target;
        int32_t amount = 0;
    };

    explicit ChangeReputeWith(Quest* parentQuest) : QuestAction(parentQuest) { allowRearm = false; }

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {target, amount}; }
    void Restore(const SaveData_v1& data)
    {
        target = data.target;
        amount = data.amount;
    }

    const Symbol& Target() const { return target; }
    int32_t Amount() const { return amount; }

private:
    Symbol target;
    int32_t amount = 0;
};

} // namespace km

#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

namespace km {

// "make _item_ permanent": the quest item stays with the player as an
// ordinary item after the quest ends. A missing item completes the action
// and throws "Could not find Item resource symbol {0}".
class MakePermanent : public QuestAction<MakePermanent>
{
public:
    static constexpr const char* className = "MakePermanent";
    struct SaveData_v1
    {
        Symbol target;
    };

    explicit MakePermanent(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {target}; }
    void Restore(const SaveData_v1& data) { target = data.target; }

    const Symbol& Target() const { return target; }

private:
    Symbol target;
};

} // namespace km

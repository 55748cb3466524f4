#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

namespace km {

// "have _seal_ set _carried_": a watcher that starts its task on every tick
// while the player carries the quest's item. It never completes.
class HaveItem : public QuestAction<HaveItem>
{
public:
    static constexpr const char* className = "HaveItem";
    struct SaveData_v1
    {
        Symbol targetItem;
        Symbol targetTask;
    };

    explicit HaveItem(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    // Completes and throws "Could not find Item resource symbol {0}" when the
    // quest lacks the item.
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {targetItem, targetTask}; }
    void Restore(const SaveData_v1& data)
    {
        targetItem = data.targetItem;
        targetTask = data.targetTask;
    }

    const Symbol& TargetItem() const { return targetItem; }
    const Symbol& TargetTask() const { return targetTask; }

private:
    Symbol targetItem;
    Symbol targetTask;
};

} // namespace km

#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>
#include <optional>
#include <string>

namespace km {

// "run quest NAME then _ok_ or _bad_": starts the quest of that name and
// waits for it to end, then sets _ok_ when it succeeded and _bad_ when it
// failed. A quest that cannot be found or started sets _bad_ at once. When
// the running quest ends first, the quest it runs is tombstoned.
class RunQuest : public QuestAction<RunQuest>
{
public:
    static constexpr const char* className = "RunQuest";
    struct SaveData_v1
    {
        std::string questName;
        std::optional<uint64_t> questUId;
        bool questStarted = false;
        Symbol successSymbol;
        Symbol failureSymbol;
    };

    explicit RunQuest(Quest* parentQuest) : QuestAction(parentQuest) { allowRearm = false; }

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    void Dispose() override;
    SaveData_v1 Save() const { return {questName, questUId, questStarted, successSymbol, failureSymbol}; }
    void Restore(const SaveData_v1& data);

    const std::optional<uint64_t>& QuestUId() const { return questUId; }

private:
    // The quest being run, found by its uid in the machine (also after a
    // restore); nullptr once the machine no longer holds it.
    Quest* HeldQuest() const;

    std::string questName;
    Symbol successSymbol;
    Symbol failureSymbol;
    std::optional<uint64_t> questUId;
    bool questStarted = false;
    // The quest scheduled in this update: it joins the machine on its next tick.
    bool justScheduled = false;
};

} // namespace km

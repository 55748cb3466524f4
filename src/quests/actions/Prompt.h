#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"
#include "ui/windows/MessageBoxButtons.h"

#include <cstdint>

namespace km {

class KorvanmereMessageBox;

// "prompt 1011 yes _a_ no _b_": a Yes/No box of the quest's message; Yes
// sets the first task, any other button the second. Completes once shown.
class Prompt : public QuestAction<Prompt>
{
public:
    static constexpr const char* className = "Prompt";
    struct SaveData_v1
    {
        int32_t id = 0;
        Symbol yesTaskSymbol;
        Symbol noTaskSymbol;
    };

    explicit Prompt(Quest* parentQuest) : QuestAction(parentQuest) { allowRearm = false; }

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {id, yesTaskSymbol, noTaskSymbol}; }
    void Restore(const SaveData_v1& data)
    {
        id = data.id;
        yesTaskSymbol = data.yesTaskSymbol;
        noTaskSymbol = data.noTaskSymbol;
    }

    int32_t Id() const { return id; }
    const Symbol& YesTaskSymbol() const { return yesTaskSymbol; }
    const Symbol& NoTaskSymbol() const { return noTaskSymbol; }

private:
    int32_t id = 0;
    Symbol yesTaskSymbol;
    Symbol noTaskSymbol;
};

} // namespace km

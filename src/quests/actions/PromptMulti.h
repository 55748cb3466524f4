#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>
#include <optional>

namespace km {

// "promptmulti 1012 3 _a_ 4 _b_ 14 _c_": a box of the quest's message with
// two to four buttons (kinds by number), each setting its task; the first
// option whose kind is the clicked one wins. Completes once shown.
class PromptMulti : public QuestAction<PromptMulti>
{
public:
    static constexpr const char* className = "PromptMulti";
    // Button spacing of two, three and four options.
    static constexpr int32_t spacingTwo = 32;
    static constexpr int32_t spacingThree = 28;
    static constexpr int32_t spacingFour = 24;
    struct SaveData_v1
    {
        int32_t id = 0;
        int32_t opt1button = 0;
        int32_t opt2button = 0;
        int32_t opt3button = 0;
        int32_t opt4button = 0;
        std::optional<Symbol> opt1TaskSymbol;
        std::optional<Symbol> opt2TaskSymbol;
        std::optional<Symbol> opt3TaskSymbol;
        std::optional<Symbol> opt4TaskSymbol;
    };

    explicit PromptMulti(Quest* parentQuest) : QuestAction(parentQuest) { allowRearm = false; }

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return data; }
    void Restore(const SaveData_v1& saved) { data = saved; }

    const SaveData_v1& Options() const { return data; }

private:
    SaveData_v1 data;
};

} // namespace km

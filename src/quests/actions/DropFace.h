#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

namespace km {

// "drop _person_ face" and "drop foe _foe_ face": the escort's faces leave
// the HUD. Completes also when the quest has no such person or foe.
class DropFace : public QuestAction<DropFace>
{
public:
    static constexpr const char* className = "DropFace";
    struct SaveData_v1
    {
        Symbol personSymbol;
        Symbol foeSymbol;
    };

    explicit DropFace(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {personSymbol, foeSymbol}; }
    void Restore(const SaveData_v1& data)
    {
        personSymbol = data.personSymbol;
        foeSymbol = data.foeSymbol;
    }

    const Symbol& PersonSymbol() const { return personSymbol; }
    const Symbol& FoeSymbol() const { return foeSymbol; }

private:
    Symbol personSymbol;
    Symbol foeSymbol;
};

} // namespace km

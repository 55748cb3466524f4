#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>

namespace km {

// "add _p_ face [saying n]" / "add foe _f_ face [saying n]": shows the
// message at once, then puts the person's (else the foe's) face on the
// HUD's escort panel. Acts once per quest.
class AddFace : public QuestAction<AddFace>
{
public:
    static constexpr const char* className = "AddFace";
    struct SaveData_v1
    {
        Symbol personSymbol;
        Symbol foeSymbol;
        int32_t sayingID = 0;
    };

    explicit AddFace(Quest* parentQuest) : QuestAction(parentQuest) { allowRearm = false; }

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {personSymbol, foeSymbol, sayingID}; }
    void Restore(const SaveData_v1& data)
    {
        personSymbol = data.personSymbol;
        foeSymbol = data.foeSymbol;
        sayingID = data.sayingID;
    }

    const Symbol& PersonSymbol() const { return personSymbol; }
    const Symbol& FoeSymbol() const { return foeSymbol; }
    int32_t SayingID() const { return sayingID; }

private:
    Symbol personSymbol;
    Symbol foeSymbol;
    int32_t sayingID = 0;
};

} // namespace km

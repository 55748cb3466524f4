#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>
#include <optional>

namespace km {

// "pc at _place_ set _task_ [saying 1012]" and "pc at any tavern set
// _task_": while its own task is set, the target task follows the player's
// presence at the place (or in a building of the "Quests-Places" row's
// class); its message is shown once. Never completes.
class PcAt : public QuestAction<PcAt>
{
public:
    static constexpr const char* className = "PcAt";
    struct SaveData_v1
    {
        std::optional<Symbol> placeSymbol;
        Symbol taskSymbol;
        int32_t textId = 0;
        bool textShown = false;
        int32_t p2 = 0;
        int32_t p3 = 0;
    };

    explicit PcAt(Quest* parentQuest) : QuestAction(parentQuest) {}

    // Throws for a type name the places table lacks or whose p1 is not 0 or 1.
    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {placeSymbol, taskSymbol, textId, textShown, p2, p3}; }
    void Restore(const SaveData_v1& data)
    {
        placeSymbol = data.placeSymbol;
        taskSymbol = data.taskSymbol;
        textId = data.textId;
        textShown = data.textShown;
        p2 = data.p2;
        p3 = data.p3;
    }

    const std::optional<Symbol>& PlaceSymbol() const { return placeSymbol; }
    const Symbol& TaskSymbol() const { return taskSymbol; }
    int32_t P2() const { return p2; }
    int32_t P3() const { return p3; }

private:
    std::optional<Symbol> placeSymbol;
    Symbol taskSymbol;
    int32_t textId = 0;
    bool textShown = false;
    int32_t p2 = 0;
    int32_t p3 = 0;
};

} // namespace km

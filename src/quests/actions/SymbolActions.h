#pragma once

#include "quests/actions/ActionLine.h"
#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>
#include <functional>

namespace km {

class Foe;
class Quest;

// Hides or shows the quest's person of the symbol; false when the quest has
// no such person.
bool SetPersonHidden(Quest& quest, const Symbol& npcSymbol, bool hidden);
// True when the quest has the foe of the symbol and `holds` says so of it;
// then the message (unless 0) is queued.
bool FoeConditionHolds(Quest& quest, const Symbol& foeSymbol, int32_t messageId,
                       const std::function<bool(const Foe&)>& holds);

// The frame of an action of one quest person ("anNPC"), saved as `npcSymbol`.
template <typename Derived>
class NpcSymbolAction : public QuestAction<Derived>
{
public:
    struct SaveData_v1
    {
        Symbol npcSymbol;
    };

    explicit NpcSymbolAction(Quest* parentQuest) : QuestAction<Derived>(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match)
    {
        npcSymbol = ActionLine::SymbolOf(match, source, "anNPC");
        return true;
    }
    SaveData_v1 Save() const { return {npcSymbol}; }
    void Restore(const SaveData_v1& data) { npcSymbol = data.npcSymbol; }

    const Symbol& NpcSymbol() const { return npcSymbol; }

protected:
    Symbol npcSymbol;
};

// The frame of an action of one quest foe ("aFoe"), saved as `foeSymbol`.
template <typename Derived>
class FoeSymbolAction : public QuestAction<Derived>
{
public:
    struct SaveData_v1
    {
        Symbol foeSymbol;
    };

    explicit FoeSymbolAction(Quest* parentQuest) : QuestAction<Derived>(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match)
    {
        foeSymbol = ActionLine::SymbolOf(match, source, "aFoe");
        return true;
    }
    SaveData_v1 Save() const { return {foeSymbol}; }
    void Restore(const SaveData_v1& data) { foeSymbol = data.foeSymbol; }

    const Symbol& FoeSymbol() const { return foeSymbol; }

protected:
    Symbol foeSymbol;
};

} // namespace km

#pragma once

#include "quests/actions/ActionLine.h"
#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>
#include <functional>

namespace km {

class Foe;
class Quest;

// The frame of an action of one quest symbol, read from the group
// `Derived::symbolGroup` and saved as the one field of `Derived::SaveData_v1`
// (whose member name is the saved field's name, as "npcSymbol").
template <typename Derived>
class SymbolAction : public QuestAction<Derived>
{
public:
    explicit SymbolAction(Quest* parentQuest) : QuestAction<Derived>(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match)
    {
        subject = ActionLine::SymbolOf(match, source, Derived::symbolGroup);
        return true;
    }
    auto Save() const { return typename Derived::SaveData_v1{subject}; }
    template <typename Record>
    void Restore(const Record& data)
    {
        const auto& [saved] = data;
        subject = saved;
    }

protected:
    Symbol subject;
};

// Hides or shows the quest's person of the symbol; false when the quest has
// no such person.
bool SetPersonHidden(Quest& quest, const Symbol& npcSymbol, bool hidden);
// True when the quest has the foe of the symbol and `holds` says so of it;
// then the message (unless 0) is queued.
bool FoeConditionHolds(Quest& quest, const Symbol& foeSymbol, int32_t messageId,
                       const std::function<bool(const Foe&)>& holds);

} // namespace km

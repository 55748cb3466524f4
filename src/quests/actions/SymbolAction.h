#pragma once

#include "quests/actions/ActionLine.h"
#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

namespace km {

// The frame of an action of one quest symbol, read from the group
// `Derived::symbolGroup` and saved as the one field of `Derived::SaveData_v1`.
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

} // namespace km

/*
 * Helpers that let symbol-based actions hide a person or test a foe without repeating the lookup
 * and kind checks.
 */
#include "quests/actions/SymbolAction.h"

#include "quests/Quest.h"
#include "quests/resources/Foe.h"

namespace km {

bool SetPersonHidden(Quest& quest, const Symbol& npcSymbol, bool hidden)
{
    QuestResource* person = quest.GetResource(npcSymbol);
    if (!person || person->Kind() != IQuestResource::Kinds::Person)
        return false;
    person->SetHidden(hidden);
    return true;
}

bool FoeConditionHolds(Quest& quest, const Symbol& foeSymbol, int32_t messageId,
                       const std::function<bool(const Foe&)>& holds)
{
    const auto* foe = dynamic_cast<const Foe*>(quest.GetResource(foeSymbol));
    // The test runs before the message, so a failed condition shows nothing, while each call that
    // holds shows it again.
    if (!foe || !holds(*foe))
        return false;
    if (messageId != 0)
        quest.ShowMessagePopup(messageId);
    return true;
}

} // namespace km

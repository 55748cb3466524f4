/*
 * Finds a clock of the quest by symbol on each update and starts or stops it, completing only once
 * the clock was found.
 */
#include "quests/actions/StartStopTimer.h"

#include "quests/IQuestClock.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/actions/ActionLine.h"

namespace km {

bool StartStopTimer::Configure(const std::string& source, const TextRegex& match)
{
    targetSymbol = ActionLine::SymbolOf(match, source, "symbol");
    isStartTimer = !ActionLine::Group(match, source, "start").empty();
    return true;
}

void StartStopTimer::Update(Task& /*caller*/)
{
    // The cast gives null both for a missing resource and for one that is no clock.
    auto* clock = dynamic_cast<IQuestClock*>(parentQuest->GetResource(targetSymbol));
    if (!clock)
    {
        QuestMachine::Log(*parentQuest, "start timer was unable to find clock symbol " + targetSymbol.Name());
        // Returning before SetComplete keeps the action pending.
        return;
    }
    if (isStartTimer)
        clock->StartTimer();
    else
        clock->StopTimer();
    SetComplete();
}

} // namespace km

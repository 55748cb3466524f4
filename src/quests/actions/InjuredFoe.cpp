/*
 * Turns a quest foe's InjuredTrigger() into a trigger condition, with the lookup and the message
 * left to FoeConditionHolds.
 */
#include "quests/actions/InjuredFoe.h"

#include "quests/actions/ActionLine.h"
#include "quests/actions/SymbolAction.h"
#include "quests/resources/Foe.h"

namespace km {

bool InjuredFoe::Configure(const std::string& source, const TextRegex& match)
{
    foeSymbol = ActionLine::SymbolOf(match, source, "aFoe");
    textID = ActionLine::IntOf(match, source, "textID");
    return true;
}

bool InjuredFoe::CheckTrigger(Task& /*caller*/)
{
    // The lambda only reads the foe; textID travels along for the message.
    return FoeConditionHolds(*parentQuest, foeSymbol, textID, [](const Foe& foe) { return foe.InjuredTrigger(); });
}

} // namespace km

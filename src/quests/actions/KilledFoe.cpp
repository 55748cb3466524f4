/*
 * Compares a quest foe's running kill count with a required number, as the test handed to
 * FoeConditionHolds.
 */
#include "quests/actions/KilledFoe.h"

#include "quests/actions/ActionLine.h"
#include "quests/actions/SymbolAction.h"
#include "quests/resources/Foe.h"

#include <algorithm>

namespace km {

bool KilledFoe::Configure(const std::string& source, const TextRegex& match)
{
    foeSymbol = ActionLine::SymbolOf(match, source, "aFoe");
    // At least 1, since a requirement of 0 would already hold with no kill made.
    killsRequired = std::max(1, ActionLine::IntOf(match, source, "kills"));
    sayingID = ActionLine::IntOf(match, source, "sayingID");
    return true;
}

bool KilledFoe::CheckTrigger(Task& /*caller*/)
{
    return FoeConditionHolds(*parentQuest, foeSymbol, sayingID,
                             [this](const Foe& foe) { return foe.KillCount() >= killsRequired; });
}

} // namespace km

/*
 * Passes the curses' quest requests on to the hooks in MagicServices. Each function tests its hook
 * before the call, because the hook may be unset; a missing one is reported through Missing and
 * the request is dropped. Those with a result then answer false, so callers need no check of their
 * own.
 */
#include "magic/effects/CurseQuests.h"

#include "engine/Log.h"
#include "magic/MagicServices.h"

#include <fmt/format.h>

#include <set>

namespace km {

namespace {

// Logs the first ask of a hook that nobody registered.
void Missing(const char* hook)
{
    // The set lasts for the whole run and is keyed by hook name. insert reports true only for a
    // new name, so asking Has a hundred times logs one line, while a missing StartQuest still gets
    // its own.
    static std::set<std::string> logged;
    if (logged.insert(hook).second)
        Log::Message(fmt::format("No quest machine: MagicServices::{0} is not registered, no quest is changed.", hook));
}

} // namespace

void CurseQuests::Start(const std::string& questName)
{
    if (!MagicServices::StartQuest)
        return Missing("StartQuest");
    MagicServices::StartQuest(questName, 0);
}

bool CurseQuests::StartGuildQuest(int32_t guildGroup, int32_t factionId, int32_t reputation, int32_t level)
{
    if (!MagicServices::StartGuildQuest)
    {
        Missing("StartGuildQuest");
        return false;
    }
    return MagicServices::StartGuildQuest(guildGroup, factionId, reputation, level);
}

bool CurseQuests::Has(const std::string& questName)
{
    if (!MagicServices::HasQuest)
    {
        Missing("HasQuest");
        // A caller cannot tell this false from that of a quest that does not exist.
        return false;
    }
    return MagicServices::HasQuest(questName);
}

void CurseQuests::Tombstone(const std::string& questName)
{
    if (!MagicServices::TombstoneQuests)
        return Missing("TombstoneQuests");
    MagicServices::TombstoneQuests(questName);
}

void CurseQuests::TombstoneActiveStartingWith(const std::string& prefix)
{
    if (!MagicServices::TombstoneActiveQuestsStartingWith)
        return Missing("TombstoneActiveQuestsStartingWith");
    MagicServices::TombstoneActiveQuestsStartingWith(prefix);
}

} // namespace km

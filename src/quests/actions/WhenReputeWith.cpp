/*
 * Checks the player's reputation with one individual's faction against a minimum. The name is
 * resolved to a faction id when the line is read; WhenNpcIsAvailable uses the same lookup and
 * passes its own class name for the error text.
 */
#include "quests/actions/WhenReputeWith.h"

#include "quests/actions/ActionLine.h"
#include "quests/resources/Person.h"
#include "rules/player/PlayerEntity.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

int32_t WhenReputeWith::IndividualFactionID(const Quest* quest, const std::string& name, const char* className)
{
    const int32_t id = Person::GetIndividualFactionID(quest, name);
    // An unknown name (-1) skips the type test and is returned as it is, leaving the caller to
    // handle it.
    if (id != -1 && Person::GetFactionData(id).type != individualFactionType)
        throw std::runtime_error(
            fmt::format("{0}: NPC {1} with FactionID {2} is not an individual NPC", className, name, id));
    return id;
}

bool WhenReputeWith::Configure(const std::string& source, const TextRegex& match)
{
    npcName = ActionLine::Group(match, source, "individualNPCName");
    npcFactionID = IndividualFactionID(parentQuest, npcName, className);
    minRepValue = ActionLine::IntOf(match, source, "minRepValue");
    return true;
}

bool WhenReputeWith::CheckTrigger(Task& /*caller*/)
{
    PlayerEntity* player = PlayerEntity::Current();
    if (!player || npcFactionID == -1)
        return false;
    FactionFile::FactionData data;
    // The fetched data is not used; the call only makes a faction missing from the player's data
    // fail before reputations are compared.
    return player->FactionData().GetFactionData(npcFactionID, data) &&
           player->FactionData().GetReputation(npcFactionID) >= minRepValue;
}

} // namespace km

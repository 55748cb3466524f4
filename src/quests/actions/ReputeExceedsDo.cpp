/*
 * Checks the player's reputation with a person's faction on each update and starts a task once it
 * is high enough.
 */
#include "quests/actions/ReputeExceedsDo.h"

#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"
#include "quests/resources/Person.h"
#include "rules/player/PlayerEntity.h"

namespace km {

bool ReputeExceedsDo::Configure(const std::string& source, const TextRegex& match)
{
    npcSymbol = ActionLine::SymbolOf(match, source, "npcSymbol");
    taskSymbol = ActionLine::SymbolOf(match, source, "taskSymbol");
    minReputation = ActionLine::IntOf(match, source, "minReputation");
    return true;
}

void ReputeExceedsDo::Update(Task& /*caller*/)
{
    // The cast also gives null for a resource that is not a Person, and the action then keeps
    // waiting.
    const auto* person = dynamic_cast<const Person*>(parentQuest->GetResource(npcSymbol));
    PlayerEntity* player = PlayerEntity::Current();
    if (!person || !player)
        return;
    // Reaching the value is enough: with a minimum of 20, 19 waits and 20 starts the task.
    if (player->FactionData().GetReputation(person->FactionIndex()) >= minReputation)
    {
        parentQuest->StartTask(taskSymbol);
        SetComplete();
    }
}

} // namespace km

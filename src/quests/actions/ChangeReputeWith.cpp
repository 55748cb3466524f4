/*
 * Parses a signed amount and, in one update, applies it to the faction of the quest person,
 * completing whether or not anything changed.
 */
#include "quests/actions/ChangeReputeWith.h"

#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"
#include "quests/resources/Person.h"
#include "rules/player/PlayerEntity.h"

namespace km {

bool ChangeReputeWith::Configure(const std::string& source, const TextRegex& match)
{
    target = ActionLine::SymbolOf(match, source, "target");
    amount = ActionLine::IntOf(match, source, "amount");
    // The sign is captured apart from the digits: "by -5" reads 5 and becomes -5 here.
    if (ActionLine::Group(match, source, "sign") == "-")
        amount = -amount;
    return true;
}

void ChangeReputeWith::Update(Task& /*caller*/)
{
    if (auto* person = dynamic_cast<Person*>(parentQuest->GetResource(target)))
        if (PlayerEntity* player = PlayerEntity::Current())
            player->FactionData().ChangeReputation(person->FactionIndex(), amount, true);
    SetComplete();
}

} // namespace km

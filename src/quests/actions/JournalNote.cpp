/*
 * Resolves a message id against the quest when the action runs, not when its line is parsed, and
 * adds the text to the player's notebook.
 */
#include "quests/actions/JournalNote.h"

#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/actions/ActionLine.h"
#include "rules/player/PlayerEntity.h"

#include <fmt/format.h>

namespace km {

bool JournalNote::Configure(const std::string& source, const TextRegex& match)
{
    id = ActionLine::IntOf(match, source, "id");
    return true;
}

void JournalNote::Update(Task& /*caller*/)
{
    // Completing up front covers all the exits below, so a missing message or player is not
    // retried.
    SetComplete();
    Message* message = parentQuest->GetMessage(id);
    if (!message)
    {
        // A message the quest lacks adds nothing; the action is done.
        QuestMachine::Log(*parentQuest, fmt::format("journal note found no message {0} to copy", id));
        return;
    }
    if (PlayerEntity* player = PlayerEntity::Current())
        player->Notebook().AddNote(message->GetTextTokens(-1, true));
}

} // namespace km

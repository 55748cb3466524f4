/*
 * Gathers the log entries of all quests into messages that keep a pointer to their quest, then
 * lets each message draw its text or find the place it mentions. The pointers are not owned, so a
 * collected message must not outlive its quest.
 */
#include "quests/Message.h"
#include "quests/Quest.h"
#include "quests/QuestLogMessage.h"
#include "quests/QuestMachine.h"
#include "text/QuestMacroHelper.h"

namespace km {

std::vector<QuestLogMessage> QuestMachine::GetAllQuestLogMessages() const
{
    std::vector<QuestLogMessage> messages;
    for (const std::unique_ptr<Quest>& quest : quests)
    {
        const std::optional<std::vector<Quest::LogEntry>> entries = quest->GetLogMessages();
        // A quest without a log is passed over, as is an entry whose message id the quest doesn't
        // know.
        if (!entries)
            continue;
        for (const Quest::LogEntry& entry : *entries)
            if (Message* message = quest->GetMessage(entry.messageID))
                messages.push_back({quest.get(), message, entry.stepID});
    }
    return messages;
}

std::vector<TextFile::Token> QuestLogMessage::DrawTokens() const
{
    if (!quest || !message)
        return {};
    // The quest's date macros answer with the time this message was logged.
    quest->SetCurrentLogMessageId(message->ID());
    return message->GetTextTokens(-1, true);
}

std::optional<QuestPlaceSite> QuestLogMessage::LastPlace() const
{
    if (!quest || !message)
        return std::nullopt;
    const Message::Tokens tokens = message->GetTextTokens(-1, false);
    const std::vector<IQuestResource*> resources = QuestMacroHelper().GetMessageResources(*quest, &tokens);
    // Searching backwards makes the place named last win: for place A, a person, then place B, the
    // answer is B's site.
    for (auto it = resources.rbegin(); it != resources.rend(); ++it)
    {
        if (!*it || (*it)->Kind() != IQuestResource::Kinds::Place)
            continue;
        if (const auto* place = dynamic_cast<const IQuestPlaceSite*>(*it))
            return place->PlaceSite();
    }
    return std::nullopt;
}

} // namespace km

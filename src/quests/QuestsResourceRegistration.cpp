#include "quests/QuestsRegistration.h"

#include "engine/scene/SingleInstance.h"
#include "quests/Message.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/resources/Item.h"
#include "rules/RulesServices.h"

namespace km {

void QuestsRegistration::RegisterResources()
{
    RulesServices::QuestItemUsedMessage = [](uint64_t questUID,
                                             const Symbol& symbol) -> std::optional<std::vector<TextFile::Token>> {
        QuestMachine* machine = SingleInstance<QuestMachine>::Find();
        Quest* quest = machine ? machine->GetQuest(questUID) : nullptr;
        auto* item = quest ? dynamic_cast<Item*>(quest->GetResource(symbol)) : nullptr;
        Message* message = item ? quest->GetMessage(item->UsedMessageID()) : nullptr;
        if (!message)
            return std::nullopt;
        return message->GetTextTokens();
    };
}

} // namespace km

/*
 * Installs two hooks that read quest resources: the text shown when a quest item is used, and the
 * names of quest buildings for the town map. Both find the machine at the time of the call and
 * give an empty answer without one.
 */
#include "quests/QuestsRegistration.h"

#include "engine/scene/SingleInstance.h"
#include "quests/Message.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/resources/Item.h"
#include "maps/MapsServices.h"
#include "quests/resources/IQuestWorld.h"
#include "rules/RulesServices.h"

namespace km {

void QuestsRegistration::RegisterResources()
{
    RulesServices::QuestItemUsedMessage = [](uint64_t questUID,
                                             const Symbol& symbol) -> std::optional<std::vector<TextFile::Token>> {
        QuestMachine* machine = SingleInstance<QuestMachine>::Find();
        Quest* quest = machine ? machine->GetQuest(questUID) : nullptr;
        // The symbol may name a resource of another kind, or none; the cast then gives null, and
        // the null runs down the chain to the single test below.
        auto* item = quest ? dynamic_cast<Item*>(quest->GetResource(symbol)) : nullptr;
        Message* message = item ? quest->GetMessage(item->UsedMessageID()) : nullptr;
        if (!message)
            return std::nullopt;
        return message->GetTextTokens();
    };

    // The town map names a residence by the quest places of the player's town at it.
    MapsServices::QuestPlacesOfBuilding = [](int32_t buildingKey) {
        std::vector<MapsServices::QuestPlace> places;
        QuestMachine* machine = SingleInstance<QuestMachine>::Find();
        if (!machine)
            return places;
        IQuestWorld::Location here;
        int32_t index = 0;
        // `here` is compared only when the player is in a town. For key 5 on maps 10 and 20, a
        // player in the town of map 10 gets only that site; outside a town both are listed.
        const bool inTown = IQuestWorld::Current().CurrentLocation(here, index);
        for (const SiteDetails& site : machine->GetAllActiveQuestSites())
            if (site.siteType == SiteTypes::Building && site.buildingKey == buildingKey &&
                (!inTown || site.mapId == here.mapId))
                places.push_back({site.buildingName});
        return places;
    };
}

} // namespace km

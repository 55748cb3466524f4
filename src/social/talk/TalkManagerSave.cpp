// The talk manager's lasting state with a saved game: the record it gives
// the save, and the restore that drops what belongs to quests that no
// longer exist and links the quest resources to the live ones.
#include "social/talk/TalkManager.h"

#include "engine/Log.h"
#include "social/talk/ITalkQuests.h"
#include "social/talk/TalkServices.h"

#include <fmt/format.h>

namespace km {

void TalkManager::RemoveOrphanedRumors(std::vector<RumorMillEntry>& rumors)
{
    ITalkQuests* quests = TalkServices::QuestsOrNone();
    // Walks from the end, so an erase shifts only entries already checked. Common rumours need no
    // quest; without a quest service, each quest rumour counts as orphaned.
    for (size_t i = rumors.size(); i-- > 0;)
    {
        const RumorMillEntry& rumor = rumors[i];
        if (rumor.rumorType == RumorType::CommonRumor || (quests && quests->GetQuest(rumor.questID)))
            continue;
        Log::Message(fmt::format("Save data contains orphaned rumors for quest with id {0}. Removing these rumors...",
                                 rumor.questID));
        rumors.erase(rumors.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Each member is set even when its table is empty, so a later restore can tell an empty table from
// one the record does not hold.
TalkManager::SaveDataConversation TalkManager::GetConversationSaveData() const
{
    // Copies: the save turns the record into text on its worker thread.
    SaveDataConversation data;
    data.dictQuestInfo = dictQuestInfo;
    data.listRumorMill = listRumorMill;
    data.dictQuestorPostQuestMessage = dictQuestorPostQuestMessage;
    data.npcsWithWork = npcsWithWork;
    data.castleNPCsSpokenTo = castleNPCsSpokenTo;
    return data;
}

void TalkManager::RestoreConversationData(std::optional<SaveDataConversation> data)
{
    // No file: an empty record, its castle list empty.
    if (!data)
        data.emplace();
    ITalkQuests* quests = TalkServices::QuestsOrNone();
    dictQuestInfo = data->dictQuestInfo ? std::move(*data->dictQuestInfo) : QuestInfoDictionary{};

    // The ids are gathered first because removing from dictQuestInfo inside its own loop would
    // disturb the iteration. Without a quest service the whole table counts as orphaned.
    std::vector<uint64_t> orphans;
    for (const auto& [questID, resources] : dictQuestInfo)
        if (!quests || !quests->GetQuest(questID))
            orphans.push_back(questID);
    for (auto it = orphans.rbegin(); it != orphans.rend(); ++it)
    {
        Log::Message(fmt::format(
            "Save data contains orphaned quest info for quest with id {0}. Removing these entries...", *it));
        dictQuestInfo.Remove(*it);
    }

    if (quests)
        for (const std::shared_ptr<ITalkQuest>& quest : quests->GetAllQuests())
        {
            QuestResources* resources = quest ? dictQuestInfo.Find(quest->UID()) : nullptr;
            if (!resources)
                continue;
            const std::vector<std::shared_ptr<ITalkQuestResource>> all = quest->GetAllResources();
            // A loaded entry holds a resource that knows only its name; here the live one with the
            // same symbol takes its place. Linking runs by kind, so if a person and an item share
            // a symbol, the item is linked last and stays. Resources of other kinds are not
            // linked.
            for (const ITalkQuestResource::Kind kind :
                 {ITalkQuestResource::Kind::Person, ITalkQuestResource::Kind::Place, ITalkQuestResource::Kind::Item})
                for (const std::shared_ptr<ITalkQuestResource>& resource : all)
                    if (resource && resource->ResourceKind() == kind)
                        if (QuestResourceInfo* info = resources->resourceInfo.Find(resource->SymbolName()))
                            info->questResource = resource;
        }

    std::vector<RumorMillEntry> rumors =
        data->listRumorMill ? std::move(*data->listRumorMill) : std::vector<RumorMillEntry>{};
    RemoveOrphanedRumors(rumors);
    listRumorMill = std::move(rumors);

    dictQuestorPostQuestMessage = data->dictQuestorPostQuestMessage ? std::move(*data->dictQuestorPostQuestMessage)
                                                                    : OrderedTable<uint64_t, TokenArray>{};
    // Here and for the castle list, an absent member leaves the current table as it is, whereas
    // the three tables above fall back to empty.
    if (data->npcsWithWork)
        npcsWithWork = std::move(*data->npcsWithWork);
    if (data->castleNPCsSpokenTo)
        castleNPCsSpokenTo = std::move(*data->castleNPCsSpokenTo);
    // Comes last, so that the topics are not assembled while the tables are only partly restored
    // and linked.
    AssembleTopiclistTellMeAbout();
}

} // namespace km

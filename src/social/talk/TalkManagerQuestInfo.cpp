// The talk manager's quest information: the places, people and things of
// quests that people may talk about, their release and links, the quest
// building test, the questors' post-quest texts and the person resources.
#include "social/talk/TalkManager.h"

#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "player/transitions/PlayerEnterExit.h"
#include "social/talk/ITalkQuests.h"
#include "social/talk/TalkServices.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace km {

namespace {

using Type = TalkManager::QuestInfoResourceType;
using Kind = ITalkQuestResource::Kind;

// The variants of a quest message as token arrays; none without the message.
TalkManager::Answers MessageVariants(const ITalkQuest& quest, int32_t messageId)
{
    // An id of 0 means that the resource has no such message. The empty optional differs from an
    // empty vector: a message without variants still counts as present when the topic is added.
    if (messageId == 0)
        return std::nullopt;
    const std::shared_ptr<ITalkMessage> message = quest.GetMessage(messageId);
    if (!message)
        return std::nullopt;
    std::vector<TalkManager::TokenArray> variants;
    for (int32_t i = 0; i < message->VariantCount(); ++i)
        variants.push_back(message->GetTextTokensByVariant(i, false));
    return variants;
}

// The entry of the key, added empty when there is none.
template <typename K, typename V>
V& FindOrAdd(OrderedTable<K, V>& table, const K& key)
{
    // Returns a reference into the table, so changes made by the caller go to the stored entry.
    // After adding, the entry is looked up again because the value passed to Set is a temporary.
    if (V* found = table.Find(key))
        return *found;
    table.Set(key, V{});
    return *table.Find(key);
}

// Keeps the order of adding and drops repeats, so setting the same dialog link twice has no
// further effect.
void AddOnce(std::vector<std::string>& names, const std::string& name)
{
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

} // namespace

// Null when either the quest or the resource is unknown. The pointer leads to the stored entry, so
// the hint states written through it persist; it should not be kept across a removal of the quest.
TalkManager::QuestResourceInfo* TalkManager::FindQuestResourceInfo(uint64_t questID, const std::string& resourceName)
{
    QuestResources* resources = dictQuestInfo.Find(questID);
    return resources ? resources->resourceInfo.Find(resourceName) : nullptr;
}

TalkManager::QuestInfoResourceType TalkManager::GetQuestInfoResourceType(const ITalkQuestResource* resource)
{
    if (!resource)
        return Type::NotSet;
    switch (resource->ResourceKind())
    {
    case Kind::Person: return Type::Person;
    case Kind::Place: return Type::Location;
    case Kind::Item: return Type::Thing;
    default: return Type::NotSet;
    }
}

// Enters a whole quest: its progress rumour, if it has one, and then its resources one by one with
// their info and rumour texts.
void TalkManager::AddQuestTopicWithInfoAndRumors(ITalkQuest& quest)
{
    // The rumour is handed over as a pointer to a local that ends with this statement.
    if (const Answers progress = MessageVariants(quest, ITalkQuest::RumorsDuringQuestMessageID))
        AddOrReplaceQuestProgressRumor(quest.UID(), &*progress);
    for (const std::shared_ptr<ITalkQuestResource>& resource : quest.GetAllResources())
    {
        if (!resource)
            continue;
        AddQuestTopicWithInfoAndRumors(quest.UID(), resource, resource->SymbolName(),
                                       GetQuestInfoResourceType(resource.get()),
                                       MessageVariants(quest, resource->InfoMessageID()),
                                       MessageVariants(quest, resource->RumorsMessageID()));
    }
}

// Adds a resource or refreshes an existing one. On a refresh the answers, type and resource are
// replaced, while the release for dialog, the links and the hints received stay as they were.
void TalkManager::AddQuestTopicWithInfoAndRumors(uint64_t questID, std::shared_ptr<ITalkQuestResource> questResource,
                                                 const std::string& resourceName, QuestInfoResourceType resourceType,
                                                 Answers anyInfoAnswers, Answers rumorsAnswers)
{
    if (resourceName.empty())
        return;
    QuestResources& resources = FindOrAdd(dictQuestInfo, questID);
    QuestResourceInfo& info = FindOrAdd(resources.resourceInfo, resourceName);
    // Taken before the answers are moved into the entry, so that it reflects what the caller
    // passed.
    const bool anyAnswers = anyInfoAnswers.has_value() || rumorsAnswers.has_value();
    info.anyInfoAnswers = std::move(anyInfoAnswers);
    info.rumorsAnswers = std::move(rumorsAnswers);
    info.resourceType = resourceType;
    info.questResource = std::move(questResource);
    // Raised but not lowered here: a resource that once had answers keeps its entry even if it is
    // refreshed without any.
    if (anyAnswers)
        info.hasEntryInTellMeAbout = true;
    info.hasEntryInWhereIs = resourceType == Type::Location || resourceType == Type::Person;
    // A place of a quest is hidden on the town map again, so that the player has to learn of it
    // through talk or by finding it.
    if (resourceType == Type::Location)
        UndiscoverQuestResidence(questID, resourceName);
    rebuildTopicLists = true;
}

// Looks the place up among the quest's resources by its symbol name and passes its building key
// and name to the GPS. Nothing happens without the quest or the GPS.
void TalkManager::UndiscoverQuestResidence(uint64_t questID, const std::string& symbolName)
{
    ITalkQuests* quests = TalkServices::QuestsOrNone();
    PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
    std::shared_ptr<ITalkQuest> quest = quests ? quests->GetQuest(questID) : nullptr;
    if (!quest || !gps)
        return;
    // dynamic_cast gives null both for an empty pointer and for a resource that is no place, so
    // one test covers both.
    for (const std::shared_ptr<ITalkQuestResource>& resource : quest->GetAllResources())
        if (const auto* place = dynamic_cast<const ITalkPlace*>(resource.get()); place && place->SymbolName() == symbolName)
        {
            const TalkSiteDetails site = place->SiteDetails();
            gps->UndiscoverBuilding(site.buildingKey, true, site.buildingName);
        }
}

// Releases a resource that was held back, so that people may talk about it, and marks the topic
// lists it belongs to. An unknown quest or resource is logged and changes nothing.
void TalkManager::AddDialogForQuestInfoResource(uint64_t questID, const std::string& resourceName,
                                                QuestInfoResourceType resourceType, bool instantRebuildTopicLists)
{
    QuestResources* resources = dictQuestInfo.Find(questID);
    if (!resources)
    {
        Log::Message(fmt::format("AddDialogLinkForQuestInfoResource() could not find quest with questID {0}", questID));
        return;
    }
    // An empty name releases nothing but still leads to the rebuild below.
    if (!resourceName.empty())
    {
        QuestResourceInfo* info = resources->resourceInfo.Find(resourceName);
        if (!info)
        {
            Log::Message(fmt::format(
                "AddDialogLinkForQuestInfoResource() could not find a quest info resource with name {0}", resourceName));
            return;
        }
        info->availableForDialog = true;
        if (info->hasEntryInTellMeAbout)
            instantRebuildTopicListTellMeAbout = true;
        switch (resourceType)
        {
        case Type::Location: instantRebuildTopicListLocation = true; break;
        case Type::Person: instantRebuildTopicListPerson = true; break;
        case Type::Thing: instantRebuildTopicListThing = true; break;
        default: break;
        }
    }
    // Rebuilding at once brings the new topic into the lists now; otherwise the flag leaves the
    // work for later.
    if (instantRebuildTopicLists)
        AssembleTopicLists(true);
    else
        rebuildTopicLists = true;
}

// Links one resource to another and holds both back from dialog until
// AddDialogForQuestInfoResource releases them. Links are stored by name on the first resource, in
// a list for the kind of the second.
void TalkManager::DialogLinkForQuestInfoResource(uint64_t questID, const std::string& resourceName,
                                                 QuestInfoResourceType resourceType,
                                                 const std::string& linkedResourceName,
                                                 QuestInfoResourceType linkedResourceType)
{
    QuestResources* resources = dictQuestInfo.Find(questID);
    if (!resources)
    {
        Log::Message(fmt::format("AddDialogLinkForQuestInfoResource() could not find quest with questID {0}", questID));
        return;
    }
    QuestResourceInfo* info = resources->resourceInfo.Find(resourceName);
    if (!info)
    {
        Log::Message(fmt::format(
            "AddDialogLinkForQuestInfoResource() could not find a quest info resource with name {0}", resourceName));
        return;
    }
    (void)resourceType;
    switch (linkedResourceType)
    {
    // Without a linked type no link is stored, but the resource is still held back below.
    case Type::NotSet: break;
    case Type::Location: AddOnce(info->dialogLinkedLocations, linkedResourceName); break;
    case Type::Person: AddOnce(info->dialogLinkedPersons, linkedResourceName); break;
    case Type::Thing: AddOnce(info->dialogLinkedThings, linkedResourceName); break;
    // Returns before either resource is held back, so an unknown type leaves their release as it
    // was.
    default: Log::Message("AddDialogLinkForQuestInfoResource(): unknown linked quest resource type"); return;
    }
    info->availableForDialog = false;
    if (!linkedResourceName.empty())
    {
        // A name without an entry is just logged; its link is already stored and the first
        // resource is already held back.
        if (QuestResourceInfo* linked = resources->resourceInfo.Find(linkedResourceName))
            linked->availableForDialog = false;
        else
            Log::Message("AddDialogLinkForQuestInfoResource(): linked quest resource not found");
    }
    AssembleTopiclistTellMeAbout();
}

// Drops the quest's resources together with their hints and links. GetPersonResource throws for
// this quest from then on, so topics that still refer to it must go with the rebuild.
void TalkManager::RemoveQuestInfoTopicsForSpecificQuest(uint64_t questID)
{
    dictQuestInfo.Remove(questID);
    rebuildTopicLists = true;
}

// Tells whether a building belongs to an active quest and what the player has learned of it. The
// first match wins, and the name the quest gives the building is returned through
// overrideBuildingName.
bool TalkManager::IsBuildingQuestResource(int32_t mapID, int32_t buildingKey, std::string& overrideBuildingName,
                                          bool& pcLearnedAboutExistence, bool& receivedDirectionalHints,
                                          bool& locationWasMarkedOnMapByNPC)
{
    overrideBuildingName.clear();
    // The outputs are cleared first, so a caller gets defined values when the result is false too.
    pcLearnedAboutExistence = receivedDirectionalHints = locationWasMarkedOnMapByNPC = false;
    ITalkQuests* quests = TalkServices::QuestsOrNone();
    if (!quests)
        return false;
    for (const std::shared_ptr<ITalkQuest>& quest : quests->GetActiveQuests())
    {
        QuestResources* resources = quest ? dictQuestInfo.Find(quest->UID()) : nullptr;
        if (!resources)
            continue;
        for (const std::shared_ptr<ITalkQuestResource>& resource : quest->GetAllResources())
        {
            const auto* place = dynamic_cast<const ITalkPlace*>(resource.get());
            if (!place)
                continue;
            const TalkSiteDetails site = place->SiteDetails();
            const QuestResourceInfo* info = resources->resourceInfo.Find(place->SymbolName());
            // The building key is compared together with the map id, so the same key in another
            // town does not match. A place without a talk entry is passed over.
            if (site.mapId != mapID || site.buildingKey != buildingKey || !info)
                continue;
            pcLearnedAboutExistence = info->availableForDialog;
            // Relies on None being the lowest value of the enum: a place marked on the map counts
            // as having received hints as well.
            receivedDirectionalHints = info->questPlaceResourceHintTypeReceived > QuestResourceHintType::None;
            locationWasMarkedOnMapByNPC =
                info->questPlaceResourceHintTypeReceived == QuestResourceHintType::LocationWasMarkedOnMap;
            overrideBuildingName = site.buildingName;
            return true;
        }
    }
    return false;
}

// Keeps the first variant of the message as the questor's text after the quest. A null message
// throws before anything is stored.
void TalkManager::AddQuestorPostQuestMessage(uint64_t questID, const ITalkMessage* message)
{
    if (!message)
        throw std::invalid_argument("AddQuestorPostQuestMessage(): Message cannot be null.");
    dictQuestorPostQuestMessage.Set(questID, message->GetTextTokensByVariant(0, false));
}

void TalkManager::RemoveQuestorPostQuestMessage(uint64_t questID) { dictQuestorPostQuestMessage.Remove(questID); }

// Returns normally only with a person set; an unknown quest, an empty or unknown name and a
// resource of another kind throw. GetKeySubjectPersonHint relies on this.
void TalkManager::GetPersonResource(uint64_t questID, const std::string& resourceName,
                                    std::shared_ptr<ITalkPerson>& person)
{
    QuestResources* resources = dictQuestInfo.Find(questID);
    if (!resources)
        throw std::runtime_error(
            fmt::format("GetBuildingKeyForPersonResource(): Could not find quest with questID {0}", questID));
    if (resourceName.empty())
        throw std::runtime_error("GetBuildingKeyForPersonResource(): No valid resourceName was provided.");
    QuestResourceInfo* info = resources->resourceInfo.Find(resourceName);
    if (!info)
        throw std::runtime_error(fmt::format(
            "GetBuildingKeyForPersonResource(): Could not find resource with resourceName {1} for quest with questID {0}",
            questID, resourceName));
    // The cast gives null for a resource that is missing or no person, and the test below turns
    // that into the exception.
    person = std::dynamic_pointer_cast<ITalkPerson>(info->questResource);
    if (info->resourceType != Type::Person || !person)
        throw std::runtime_error("GetBuildingKeyForPersonResource(): Resource is not of type Person but was expected to be");
}

// Finds the building where a person can be met. Questors are looked up by their own data and then
// by the name of their home; other persons by the place last assigned to them.
int32_t TalkManager::GetPersonBuildingKey(const ITalkPerson* person)
{
    if (!person)
        throw std::runtime_error("GetBuildingKeyForPersonResource(): Resource is not of type Person but was expected to be");
    if (person->IsQuestor())
    {
        // A key of 0 means that none is recorded, so the search by name takes over.
        const int32_t key = person->QuestorData().buildingKey;
        if (key != 0)
            return key;
        if (!hasBuildingList)
            GetBuildingList();
        const std::string home = person->HomeBuildingName();
        // The name must match exactly, and with several buildings of that name the first one is
        // taken. A return of 0 after the loop means that the town has none.
        for (const BuildingInfo& building : listBuildings)
            if (building.name == home)
                return building.buildingKey;
        return 0;
    }
    return GetPersonSiteDetails(person).buildingKey;
}

// Throws both for a null person and for one without an assigned place, so callers can use the site
// without testing it.
TalkSiteDetails TalkManager::GetPersonSiteDetails(const ITalkPerson* person)
{
    std::optional<TalkSiteDetails> site = person ? person->LastAssignedPlace() : std::nullopt;
    if (!site)
        throw std::runtime_error("GetBuildingKeyForPersonResource(): Resource is not of type Person but was expected to be");
    return *site;
}

// Checks whether the static partner is this quest person. A display name can be shared, so the
// place has to agree as well.
bool TalkManager::IsPartnerQuestPerson(const ITalkPerson& person) const
{
    const StaticNPC* npc = lastTargetStaticNPC.Get();
    if (currentNPCType != NPCType::Static || !npc || npc->GetDisplayName() != person.DisplayName())
        return false;
    PlayerEnterExit* enterExit = GameManager::HasInstance() ? GameManager::Instance()->PlayerEnterExit() : nullptr;
    if (!enterExit)
        return false;
    // In an ordinary building the partner's building key must be that of the building the player
    // is in. Castles are left out here because they are judged by the questor's context instead.
    if (enterExit->IsPlayerInsideBuilding() && !enterExit->IsPlayerInsideDungeonCastle())
        return npc->Data().buildingKey == CurrentBuildingKey();
    // In a castle just a questor whose data was recorded in a dungeon matches. Outside buildings
    // and castles the result is false.
    return enterExit->IsPlayerInsideDungeonCastle() && person.IsQuestor() &&
           person.QuestorData().context == StaticNPC::Context::Dungeon;
}

} // namespace km

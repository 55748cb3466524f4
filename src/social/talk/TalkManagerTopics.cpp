// The talk manager's topic lists: the buildings of the current town, the
// tell-me-about, location, person and thing lists and the regional items.
#include "social/talk/TalkManager.h"

#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "rules/player/PlayerEntity.h"
#include "scene/towns/BuildingNames.h"
#include "scene/towns/BuildingSummary.h"
#include "scene/towns/RMBLayout.h"
#include "social/talk/KorvanmereTalkWindow.h"
#include "text/TextManager.h"
#include "world/buildings/BuildingDirectory.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

namespace {

using BT = KMLocation::BuildingTypes;
using Q = TalkManager::QuestionType;

// Gives null when no GameManager exists, so a caller has to test the result before use. The list
// builders below then fall back to map id 0 or region -1.
PlayerGPS* GPS() { return GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr; }

// Null when there is no game manager, no streaming world or no directory for the current place.
// The result is looked up afresh on each call and is not kept here, because the current town can
// change between calls.
BuildingDirectory* CurrentDirectory()
{
    StreamingWorld* world = GameManager::HasInstance() ? GameManager::Instance()->StreamingWorld() : nullptr;
    return world ? world->GetCurrentBuildingDirectory() : nullptr;
}

// Sets just the type and the caption. The caller fills in the question type and whatever
// identifies the answer, such as a building key, a quest id with its resource key, or an index.
TalkManager::ListItemPtr NewItem(TalkManager::ListItemType type, std::string caption)
{
    auto item = std::make_shared<TalkManager::ListItem>();
    item->type = type;
    item->caption = std::move(caption);
    return item;
}

} // namespace

// The order of the rows carries meaning. Rows 0 to 19 are matched by faction id and rows 20 to 29
// by building type, the other column holding -1 or BT::None. Rows 8 to 17 also name the one region
// they belong to. AddRegionalItems has these limits written into its tests and uses the row number
// as the index into the "buildingNames" text list, so a row that is moved or inserted needs the
// same change there.
const std::array<TalkManager::RegionalRow, 30>& TalkManager::RegionalTable()
{
    static const std::array<RegionalRow, 30> table = {{
        {26, BT::None, -1, 13},  {21, BT::None, -1, 13},  {29, BT::None, -1, 13},  {27, BT::None, -1, 13},
        {35, BT::None, -1, 13},  {24, BT::None, -1, 13},  {33, BT::None, -1, 13},  {22, BT::None, -1, 13},
        {414, BT::None, 5, 25},  {368, BT::None, 17, 26}, {413, BT::None, 18, 27}, {408, BT::None, 20, 29},
        {410, BT::None, 21, 30}, {411, BT::None, 22, 31}, {409, BT::None, 23, 32}, {415, BT::None, 43, 33},
        {416, BT::None, 51, 34}, {417, BT::None, 55, 35}, {40, BT::None, -1, 36},  {41, BT::None, -1, 39},
        {-1, BT::Tavern, -1, 0},       {-1, BT::Library, -1, 11},  {-1, BT::WeaponSmith, -1, 3},
        {-1, BT::Armorer, -1, 4},      {-1, BT::Alchemist, -1, 5}, {-1, BT::Bank, -1, 6},
        {-1, BT::Bookseller, -1, 7},   {-1, BT::ClothingStore, -1, 8}, {-1, BT::GemStore, -1, 10},
        {-1, BT::PawnShop, -1, 12},
    }};
    return table;
}

// The result is a key for InternalText, not the caption itself. AssembleTopicListLocation asks for
// it for the types that CheckBuildingTypeInSkipList lets through, so a type removed from that list
// also needs a key here.
std::string TalkManager::BuildingTypeToGroupString(BT type)
{
    switch (type)
    {
    case BT::Alchemist: return "Alchemists";
    case BT::Armorer: return "Armorers";
    case BT::Bank: return "Banks";
    case BT::Bookseller: return "Bookstores";
    case BT::ClothingStore: return "Clothingstores";
    case BT::GemStore: return "Gemstores";
    case BT::GeneralStore: return "Generalstores";
    case BT::Library: return "Libraries";
    case BT::GuildHall: return "Guilds";
    case BT::PawnShop: return "Pawnshops";
    case BT::WeaponSmith: return "Weaponsmiths";
    case BT::Temple: return "Localtemples";
    case BT::Tavern: return "Taverns";
    default: return {};
    }
}

// True means the type gets no group of its own in the location list. It does not hide the building
// altogether: palaces are listed later under "General", and residences can enter there through a
// quest.
bool TalkManager::CheckBuildingTypeInSkipList(BT type)
{
    switch (type)
    {
    case BT::HouseForSale:
    case BT::Town4:
    case BT::FurnitureStore:
    case BT::Palace:
    case BT::House1:
    case BT::House2:
    case BT::House3:
    case BT::House4:
    case BT::House5:
    case BT::House6:
    case BT::Town23:
    case BT::Ship:
    case BT::Special1:
    case BT::Special2:
    case BT::Special3:
    case BT::Special4:
    case BT::AllValid: return true;
    default: return false;
    }
}

// The question state is reset for each conversation, but the topic lists are rebuilt only if
// rebuildTopicLists was raised. Otherwise the lists of the previous conversation are reused, which
// spares a pass over the town's buildings and the quests.
void TalkManager::StartNewConversation()
{
    numQuestionsAsked = 0;
    questionOpeningText.clear();
    currentQuestionListItem = nullptr;
    if (rebuildTopicLists)
    {
        AssembleTopicLists(false);
        rebuildTopicLists = false;
    }
}

// Has two modes. With false all four lists are rebuilt, whatever the instant flags say, and those
// flags are left as they are. With true only the flagged lists are rebuilt, then the flags are
// cleared and an open talk window is told to refresh.
void TalkManager::AssembleTopicLists(bool isInstantRebuild)
{
    if (!isInstantRebuild)
    {
        AssembleTopiclistTellMeAbout();
        AssembleTopicListLocation();
        AssembleTopicListPerson();
        AssembleTopicListThing();
        return;
    }
    if (instantRebuildTopicListTellMeAbout)
        AssembleTopiclistTellMeAbout();
    if (instantRebuildTopicListLocation)
        AssembleTopicListLocation();
    if (instantRebuildTopicListPerson)
        AssembleTopicListPerson();
    if (instantRebuildTopicListThing)
        AssembleTopicListThing();
    // Cleared together once the flagged builders have run, so that the next instant call does not
    // repeat the work. If a builder throws, this line is not reached and the flags stay raised.
    instantRebuildTopicListTellMeAbout = instantRebuildTopicListLocation = instantRebuildTopicListPerson =
        instantRebuildTopicListThing = false;
    // The builders put new list objects in place of the old ones instead of editing them, so the
    // window is refreshed after the last of them has finished. Without a window the rebuilt lists
    // simply wait in the members.
    if (std::shared_ptr<KorvanmereTalkWindow> window = TalkWindow())
        window->UpdateListboxTopic();
}

// Takes the full mode: all four lists are rebuilt at once, and the window is not asked to refresh.
void TalkManager::ForceTopicListsUpdate() { AssembleTopicLists(false); }

// Fills listBuildings with the name, type, key and map position of the current town's buildings,
// then hands over to PopulateWorkPool, which reads the names from that list.
// AssembleTopicListLocation calls this on every rebuild, while the two lookups by key call it only
// if no list was built before.
void TalkManager::GetBuildingList()
{
    listBuildings.clear();
    // Set before the early return, so a place without a directory counts as built with an empty
    // list, and the lookups by key do not try again.
    hasBuildingList = true;
    const BuildingDirectory* directory = CurrentDirectory();
    const PlayerGPS* gps = GPS();
    if (!directory || !gps)
        return;
    const KMLocation& location = directory->LocationData();
    const std::string locationName = TextManager::HasInstance()
                                         ? TextManager::Instance()->GetLocalizedLocationName(location.MapTableData.MapId,
                                                                                             location.Name)
                                         : location.Name;
    const std::string regionName = gps->CurrentLocalizedRegionName();
    const int32_t width = location.Exterior.ExteriorData.Width;
    const int32_t height = location.Exterior.ExteriorData.Height;
    // The side of one city block in scene units, 4096 * 0.025 = 102.4. Dividing a position by it
    // gives the fraction of the block that lies before the building.
    constexpr float blockUnits = 4096 * 0.025f;
    for (const BuildingSummary& summary : directory->Buildings())
    {
        // Key 0 stands for no building, and AddQuestResidences reads it the same way, so such an
        // entry must not enter the list.
        if (summary.buildingKey == 0)
            continue;
        int32_t layoutX = 0, layoutY = 0, record = 0;
        // The key packs the block's column and row in the town together with the record inside the
        // block. The column and row are needed for the map position below.
        BuildingDirectory::ReverseBuildingKey(summary.buildingKey, layoutX, layoutY, record);
        BuildingInfo info;
        try
        {
            info.name = BuildingNames::GetName(summary.NameSeed, summary.BuildingType, summary.FactionId,
                                               locationName, regionName);
        }
        catch (const std::exception& error)
        {
            Log::Error(fmt::format("exception occured in function BuildingNames.GetName (exception message: {0}) "
                                   "with params: seed: {1}, type: {2}, faction id: {3}, location name: {4}, "
                                   "region name: {5}",
                                   error.what(), summary.NameSeed, static_cast<int32_t>(summary.BuildingType),
                                   summary.FactionId, locationName, regionName));
            // One building whose name cannot be made is left out, and the rest of the town is
            // still listed.
            continue;
        }
        info.buildingType = summary.BuildingType;
        info.buildingKey = summary.buildingKey;
        // Each block covers 64 map units, and the origin is moved to the middle of the town. In a
        // town 3 blocks wide, a building in column 1 at Position.x 51.2 gives 64 + 0.5 * 64 = 96,
        // less 3 * 64 * 0.5 = 96, so x is 0. The cast drops the fraction before the shift.
        info.x = static_cast<float>(static_cast<int32_t>(layoutX * 64 + summary.Position.x / blockUnits * 64)) -
                 width * 64 * 0.5f;
        // The map's y comes from the scene's z, as the height of the building plays no part here.
        info.y = static_cast<float>(static_cast<int32_t>(layoutY * 64 + summary.Position.z / blockUnits * 64)) -
                 height * 64 * 0.5f;
        listBuildings.push_back(std::move(info));
    }
    Log::Message(fmt::format("TalkManager: building list for {0} ({1} buildings)", locationName, listBuildings.size()));
    // Has to come last, since the pool copies building names out of the finished listBuildings.
    PopulateWorkPool();
}

// Strict lookup: it throws both for an unknown key and for a key that occurs twice. It therefore
// walks the whole list instead of stopping at the first match, and a caller such as
// AddQuestResidences has to catch.
BT TalkManager::GetBuildingTypeForBuildingKey(int32_t buildingKey)
{
    if (!hasBuildingList)
        GetBuildingList();
    const BuildingInfo* found = nullptr;
    for (const BuildingInfo& building : listBuildings)
        if (building.buildingKey == buildingKey)
        {
            if (found)
                throw std::runtime_error("GetBuildingTypeForBuildingKey(): More than one building with the queried key found");
            found = &building;
        }
    if (!found)
        throw std::runtime_error("GetBuildingTypeForBuildingKey(): No building with the queried key found");
    return found->buildingType;
}

// Unlike the type lookup, this one does not throw: it takes the first match and gives an empty
// string for an unknown key.
std::string TalkManager::GetBuildingNameForBuildingKey(int32_t buildingKey)
{
    if (!hasBuildingList)
        GetBuildingList();
    for (const BuildingInfo& building : listBuildings)
        if (building.buildingKey == buildingKey)
            return building.name;
    return {};
}

// Builds a flat list in a fixed order: news, where am I, the quest topics, then the organizations.
// The list object must exist before AddQuestTopicsToTellMeAbout runs, because that method appends
// to the member directly.
void TalkManager::AssembleTopiclistTellMeAbout()
{
    listTopicTellMeAbout = std::make_shared<ItemList>();
    ListItemPtr news = NewItem(ListItemType::Item, InternalText("AnyNews"));
    news->questionType = Q::News;
    listTopicTellMeAbout->push_back(news);
    ListItemPtr whereAmI = NewItem(ListItemType::Item, InternalText("WhereAmI"));
    whereAmI->questionType = Q::WhereAmI;
    listTopicTellMeAbout->push_back(whereAmI);
    AddQuestTopicsToTellMeAbout();
    PlayerEntity* player = PlayerEntity::Current();
    for (size_t i = 0; i < infoFactionIDs.size(); ++i)
    {
        FactionFile::FactionData faction;
        if (player)
            player->FactionData().GetFactionData(infoFactionIDs[i], faction);
        ListItemPtr item = NewItem(ListItemType::Item, faction.name);
        item->questionType = Q::OrganizationInfo;
        item->factionID = infoFactionIDs[i];
        // The index counts within infoFactionIDs, not within the displayed list. With one quest
        // topic present, the first organization is the fourth row but has index 0.
        item->index = static_cast<int32_t>(i);
        listTopicTellMeAbout->push_back(item);
    }
}

// Builds a list of groups: one for each building type found in town, then "General" if something
// belongs there, then "Regional". The building list is refreshed first because all the groups and
// the quest lookups depend on it.
void TalkManager::AssembleTopicListLocation()
{
    GetBuildingList();
    listTopicLocation = std::make_shared<ItemList>();
    const ItemListPtr& top = listTopicLocation;
    // Makes a group whose first child is the row leading back to the top list, so a group with
    // three taverns has four rows. The group is not yet part of the top list; the caller adds it
    // and so decides its place.
    const auto newGroup = [&](const std::string& caption) {
        ListItemPtr group = NewItem(ListItemType::ItemGroup, caption);
        group->listChildItems = std::make_shared<ItemList>();
        ListItemPtr back = NewItem(ListItemType::NavigationBack, InternalText("PreviousList"));
        back->listParentItems = top;
        group->listChildItems->push_back(back);
        return group;
    };
    // The numeric order of the building types sets the order of the groups, and Special4 is the
    // last value tried.
    for (int32_t value = 0; value <= static_cast<int32_t>(BT::Special4); ++value)
    {
        const auto type = static_cast<BT>(value);
        if (CheckBuildingTypeInSkipList(type))
            continue;
        ListItemPtr group;
        for (const BuildingInfo& building : listBuildings)
        {
            if (building.buildingType != type)
                continue;
            // The group is made at the first match, so a type with no building in town leaves no
            // group holding just the back row.
            if (!group)
                group = newGroup(InternalText(BuildingTypeToGroupString(type)));
            ListItemPtr item = NewItem(ListItemType::Item, building.name);
            item->questionType = Q::LocalBuilding;
            item->buildingKey = building.buildingKey;
            group->listChildItems->push_back(item);
        }
        if (group)
            top->push_back(group);
    }
    // Quest residences, then the palaces, go to "General".
    ListItemPtr general;
    // Makes and inserts "General" on first use. It therefore stands after the type groups, and is
    // absent when there is neither a quest residence nor a palace.
    const auto generalGroup = [&]() -> ListItemPtr {
        if (!general)
        {
            general = newGroup(InternalText("General"));
            top->push_back(general);
        }
        return general;
    };
    AddQuestResidences(generalGroup);
    for (const BuildingInfo& building : listBuildings)
    {
        if (building.buildingType != BT::Palace)
            continue;
        // Called for its effect: `general` may still be null here, and the push below needs the
        // group to exist.
        generalGroup();
        ListItemPtr item = NewItem(ListItemType::Item, building.name);
        item->questionType = Q::LocalBuilding;
        item->buildingKey = building.buildingKey;
        general->listChildItems->push_back(item);
    }
    // Added in every case, even if AddRegionalItems finds nothing to offer and only the back row
    // is in it.
    ListItemPtr regional = newGroup(InternalText("Regional"));
    AddRegionalItems(*regional->listChildItems);
    top->push_back(regional);
}

// Offers the kinds of place that the current town lacks, so that the player can ask where in the
// region to find one. A row is dropped if it belongs to another region or if a building in town
// already matches it.
void TalkManager::AddRegionalItems(ItemList& group)
{
    const PlayerGPS* gps = GPS();
    const int32_t region = gps ? gps->CurrentRegionIndex() : -1;
    const BuildingDirectory* directory = CurrentDirectory();
    std::vector<std::string> names;
    if (TextManager::HasInstance())
        if (TextManager::TextList list =
                TextManager::Instance()->GetLocalizedTextList("buildingNames", TextCollections::Internal, false))
            names = *list;
    const std::string any = InternalText("any");
    for (size_t i = 0; i < RegionalTable().size(); ++i)
    {
        const RegionalRow& row = RegionalTable()[i];
        // Rows 8 to 17 count only in their own region. In region 17, row 9 is the only one of the
        // ten to pass; with region -1, when there is no GPS, none of them does.
        if (i >= 8 && i <= 17 && row.region != region)
            continue;
        bool inTown = false;
        if (directory)
        {
            for (const BuildingSummary& summary : directory->Buildings())
                if ((i < 20 && summary.FactionId == row.faction) || (i >= 20 && summary.BuildingType == row.buildingType))
                    inTown = true;
        }
        if (inTown)
            continue;
        // Tested only for a row that is about to be shown, so a text list that is too short, or
        // empty because it was not found, throws at the first such row.
        if (i >= names.size())
            throw std::runtime_error("buildingNames array text not found or idex out of range.");
        std::string caption = any;
        if (const size_t at = caption.find("%s"); at != std::string::npos)
            caption.replace(at, 2, names[i]);
        // The caption is the "any" text with its first %s replaced by the name. The item keeps the
        // table row as its index, not its position in the group.
        ListItemPtr item = NewItem(ListItemType::Item, caption);
        item->questionType = Q::Regional;
        item->index = static_cast<int32_t>(i);
        group.push_back(item);
    }
}

void TalkManager::AddQuestTopicsToTellMeAbout()
{
    for (auto& [questID, resources] : dictQuestInfo)
        for (auto& [name, info] : resources.resourceInfo)
        {
            // Both conditions are needed: the resource must be open for dialogue and must have its
            // entry in this list.
            if (!info.availableForDialog || !info.hasEntryInTellMeAbout)
                continue;
            ListItemPtr item = NewItem(ListItemType::Item, "");
            item->questID = questID;
            item->key = name;
            const ITalkQuestResource* resource = info.questResource.get();
            if (const auto* place = dynamic_cast<const ITalkPlace*>(resource))
            {
                const TalkSiteDetails site = place->SiteDetails();
                item->questionType = Q::QuestLocation;
                // A quest place that names no building is shown by the name of its location.
                item->caption = site.buildingName.empty() ? site.locationName : site.buildingName;
            }
            else if (const auto* person = dynamic_cast<const ITalkPerson*>(resource))
            {
                // Leaves the loop before the push at the end, so the item already made is dropped
                // and this person gets no row.
                if (IsPartnerQuestPerson(*person))
                    continue;
                item->questionType = Q::QuestPerson;
                item->caption = person->DisplayName();
            }
            else if (const auto* thing = dynamic_cast<const ITalkItem*>(resource))
            {
                item->questionType = Q::QuestItem;
                item->caption = thing->ItemName().value_or("");
            }
            listTopicTellMeAbout->push_back(item);
        }
}

// Adds the residences that quests have opened for "where is" questions. It takes a function
// instead of a group so that "General" comes into being only when a residence has passed every
// test.
void TalkManager::AddQuestResidences(const std::function<ListItemPtr()>& general)
{
    const PlayerGPS* gps = GPS();
    const int32_t mapId = gps ? gps->CurrentMapID() : 0;
    for (auto& [questID, resources] : dictQuestInfo)
        for (auto& [name, info] : resources.resourceInfo)
        {
            const auto* place = dynamic_cast<const ITalkPlace*>(info.questResource.get());
            if (info.resourceType != QuestInfoResourceType::Location || !place)
                continue;
            const TalkSiteDetails site = place->SiteDetails();
            // Building keys come from the position within a town, so the same key can occur in two
            // towns. A site on another map has to go before the lookup, or it could be taken for
            // an unrelated building here.
            if (site.mapId != mapId || site.buildingKey == 0)
                continue;
            BT type = BT::None;
            try
            {
                type = GetBuildingTypeForBuildingKey(site.buildingKey);
            }
            catch (const std::exception& error)
            {
                Log::Error(fmt::format("Error in TalkManager.GetBuildingTypeForBuildingKey: {0}", error.what()));
                // The lookup throws for an unknown or doubled key. This costs just the one
                // residence, and the remaining quests are still gone through.
                continue;
            }
            // Types other than residences are left out here; those not in the skip list already
            // have their row in a type group.
            if (!RMBLayout::IsResidence(type) || !info.availableForDialog || !info.hasEntryInWhereIs)
                continue;
            ListItemPtr item = NewItem(ListItemType::Item, site.buildingName);
            item->questionType = Q::LocalBuilding;
            item->key = name;
            item->questID = questID;
            item->buildingKey = site.buildingKey;
            general()->listChildItems->push_back(item);
        }
}

// Lists the quest people who can be found on the current map. Their rows carry the quest id and
// the resource key, which together identify the person in dictQuestInfo.
void TalkManager::AssembleTopicListPerson()
{
    listTopicPerson = std::make_shared<ItemList>();
    const PlayerGPS* gps = GPS();
    const int32_t mapId = gps ? gps->CurrentMapID() : 0;
    for (auto& [questID, resources] : dictQuestInfo)
        for (auto& [name, info] : resources.resourceInfo)
        {
            const auto* person = dynamic_cast<const ITalkPerson*>(info.questResource.get());
            if (info.resourceType != QuestInfoResourceType::Person || !person)
                continue;
            bool inMap = false;
            // A questor is placed by the map id of the questor's own record, other people by the
            // place last assigned to them. Someone with no such place counts as elsewhere and is
            // not listed.
            if (person->IsQuestor())
                inMap = person->QuestorData().mapID == mapId;
            else if (const std::optional<TalkSiteDetails> site = person->LastAssignedPlace())
                inMap = site->mapId == mapId;
            if (!inMap || !info.availableForDialog || !info.hasEntryInWhereIs)
                continue;
            // The partner test applies to questors alone here, whereas the tell-me-about list
            // applies it to every person.
            if (person->IsQuestor() && IsPartnerQuestPerson(*person))
                continue;
            ListItemPtr item = NewItem(ListItemType::Item, person->DisplayName());
            item->questionType = Q::Person;
            item->questID = questID;
            item->key = name;
            listTopicPerson->push_back(item);
        }
}

// The list has no entries, but it is replaced by an empty list so that the pointer is not null.
void TalkManager::AssembleTopicListThing() { listTopicThing = std::make_shared<ItemList>(); }

} // namespace km

/*
 * Keeps the list of site links, which tie a quest's Place to a building or dungeon in the world,
 * and answers questions about it. Links are created from a place's site details, found again by
 * type, map, building and index, and removed by quest uid. A link holds just the uid and place
 * symbol, so the quest and its place are looked up anew whenever the marker is needed. Scene code
 * uses this to learn which marker belongs to the player's current interior.
 */
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "player/transitions/PlayerEnterExit.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "rules/player/PlayerEntity.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

#include <algorithm>

#include <stdexcept>

namespace km {

namespace {

// The cast gives null when the symbol names a resource that is not a site, so callers have to test
// the result.
IQuestSite* SiteOf(Quest& quest, const Symbol& placeSymbol)
{
    return dynamic_cast<IQuestSite*>(quest.GetResource(placeSymbol));
}

// Gives 0 when there is no game manager or GPS.
int32_t CurrentMapId()
{
    PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
    return gps ? gps->CurrentMapID() : 0;
}

} // namespace

void QuestMachine::CreateSiteLink(Quest& parentQuest, const Symbol& placeSymbol)
{
    IQuestSite* place = SiteOf(parentQuest, placeSymbol);
    QuestMachine* machine = MachineOf(&parentQuest);
    // Checked before anything is added, so a bad symbol throws and leaves the link list unchanged.
    if (!place || !machine)
        throw std::runtime_error("Attempted to add SiteLink for invalid Place symbol " + placeSymbol.Name());
    const SiteDetails& site = place->GetSiteDetails();
    // The link copies the site values as they are now; later changes to the place's site details
    // don't reach it.
    machine->AddSiteLink(
        {parentQuest.UID(), placeSymbol.Clone(), site.siteType, site.mapId, site.buildingKey, site.magicNumberIndex});
    if (site.siteType == SiteTypes::Building)
        Log(parentQuest, fmt::format("Created Building SiteLink to {0} in {1}/{2}", site.buildingName,
                                     site.regionName, site.locationName));
    else if (site.siteType == SiteTypes::Dungeon && site.magicNumberIndex != 0)
        Log(parentQuest, fmt::format("Created Dungeon SiteLink to {0}/{1}, index {2}", site.regionName,
                                     site.locationName, site.magicNumberIndex));
    else if (site.siteType == SiteTypes::Dungeon)
        Log(parentQuest, fmt::format("Created Dungeon SiteLink to {0}/{1}", site.regionName, site.locationName));
}

bool QuestMachine::HasSiteLink(Quest& parentQuest, const Symbol& placeSymbol)
{
    IQuestSite* place = SiteOf(parentQuest, placeSymbol);
    QuestMachine* machine = MachineOf(&parentQuest);
    // A missing place throws instead of returning false, so a mistyped symbol isn't taken for a
    // place that merely has no link yet.
    if (!place || !machine)
        throw std::runtime_error("HasSiteLink() could not find Place symbol " + placeSymbol.Name());
    const SiteDetails& site = place->GetSiteDetails();
    // Only this quest's own links count: another quest's link to the same
    // building does not place this quest's people and items there.
    for (const SiteLink& link : machine->GetSiteLinks(site.siteType, site.mapId, site.buildingKey, site.magicNumberIndex))
        if (link.questUID == parentQuest.UID())
            return true;
    return false;
}

std::vector<SiteLink> QuestMachine::GetSiteLinks(SiteTypes siteType, int32_t mapId, int32_t buildingKey,
                                                 int32_t magicNumberIndex) const
{
    std::vector<SiteLink> found;
    // Type and map must match exactly, but a building key or index of 0 matches everything. Asking
    // for a dungeon on map 500 with 0 and 0 returns all dungeon links of that map, while index 3
    // narrows it to links with index 3. The results are copies, so changing them doesn't touch the
    // stored links.
    for (const SiteLink& link : siteLinks)
        if (link.siteType == siteType && link.mapId == mapId && (buildingKey == 0 || link.buildingKey == buildingKey) &&
            (magicNumberIndex == 0 || link.magicNumberIndex == magicNumberIndex))
            found.push_back(link);
    return found;
}

void QuestMachine::RemoveAllQuestSiteLinks(uint64_t questUID)
{
    std::erase_if(siteLinks, [&](const SiteLink& link) { return link.questUID == questUID; });
}

void QuestMachine::CullResourceTarget(const QuestResource& resource)
{
    const Quest* owner = resource.ParentQuest();
    if (!owner || !resource.GetSymbol())
        return;
    // Walks a copy of the list, so the loop doesn't depend on the stored links staying put.
    for (const SiteLink& link : std::vector<SiteLink>(siteLinks))
    {
        if (link.questUID != owner->UID())
            continue;
        Quest* quest = GetQuest(link.questUID);
        if (!quest)
        {
            Log::Warning(fmt::format("CullResourceTarget() could not find active quest for UID {0}", link.questUID));
            return;
        }
        IQuestSite* place = SiteOf(*quest, link.placeSymbol);
        if (!place)
        {
            Log::Warning(fmt::format("CullResourceTarget() could not find Place symbol {0} in quest UID {1}",
                                     link.placeSymbol.Name(), link.questUID));
            return;
        }
        // Taken by reference on purpose: the name has to vanish from the place's own marker, not
        // from a copy.
        std::vector<std::string>& targets = place->GetSiteDetails().selectedMarker.targetResources;
        // Targets are stored under the symbol's Name(), while the log shows Original(). One
        // matching entry is removed per link.
        const auto it = std::find(targets.begin(), targets.end(), resource.GetSymbol()->Name());
        if (it != targets.end())
        {
            targets.erase(it);
            Log(*quest, fmt::format("Removed resource {0} from {1}", resource.GetSymbol()->Original(),
                                    link.placeSymbol.Original()));
        }
    }
}

std::vector<SiteDetails> QuestMachine::GetAllActiveQuestSites() const
{
    // Collects the sites of running quests straight from their resources, so a place without a
    // site link is included too. The details are copies.
    std::vector<SiteDetails> sites;
    for (const std::unique_ptr<Quest>& quest : quests)
    {
        if (quest->QuestComplete())
            continue;
        for (QuestResource* resource : quest->GetAllResources())
            if (auto* place = dynamic_cast<IQuestSite*>(resource))
                sites.push_back(place->GetSiteDetails());
    }
    return sites;
}

bool QuestMachine::GetCurrentLocationQuestMarker(QuestMarker& marker, Vector3& buildingOrigin) const
{
    // Both outputs are reset first, so after a false return they hold an empty marker and a zero
    // origin rather than old values.
    marker = QuestMarker();
    buildingOrigin = Vector3::zero();
    const PlayerEnterExit* enterExit = PlayerEnterExit::Current();
    if (!enterExit)
        return false;
    std::vector<SiteLink> links;
    Vector3 origin = Vector3::zero();
    if (enterExit->IsPlayerInsideBuilding())
    {
        const std::vector<StaticDoor> doors = enterExit->ExteriorDoors();
        if (doors.empty())
            return false;
        // The first exterior door supplies the building key; index 0 accepts links with any index.
        links = GetSiteLinks(SiteTypes::Building, CurrentMapId(), doors[0].buildingKey, 0);
        // Column 3 of the matrix is the building's translation. With (10, 0, 5) there and an owner
        // position of (100, 0, 200), the origin is (110, 0, 205). In a dungeon the origin stays
        // zero.
        const Vector4 column = doors[0].buildingMatrix.GetColumn(3);
        origin = Vector3(column.x, column.y, column.z) + doors[0].ownerPosition;
    }
    else if (enterExit->IsPlayerInsideDungeon())
        links = GetSiteLinks(SiteTypes::Dungeon, CurrentMapId(), 0, 0);
    if (links.empty())
        return false;
    // If several links fit this site, the first one in list order decides the marker.
    Quest* quest = GetQuest(links[0].questUID);
    IQuestSite* place = quest ? SiteOf(*quest, links[0].placeSymbol) : nullptr;
    if (!place)
        return false;
    marker = place->GetSiteDetails().selectedMarker;
    buildingOrigin = origin;
    return true;
}

bool QuestMachine::IsIndividualNPC(int32_t factionID)
{
    PlayerEntity* player = PlayerEntity::Current();
    PersistentFactionData::FactionData data;
    // Without a player, or for a faction the player's data doesn't hold, the answer is false.
    return player && player->FactionData().GetFactionData(factionID, data) &&
           data.type == static_cast<int32_t>(FactionFile::FactionTypes::Individual);
}

} // namespace km

/*
 * Turns a place line of a quest script into one concrete site and hands its markers to quest
 * resources. SetResource reads the scope and the numbers p1, p2 and p3 from the places table, and
 * the matching Setup method searches the world and fills siteDetails. AssignQuestResource comes
 * later: it needs a site with markers, settles on one selected marker and adds the names of
 * resources to it. The site and its markers live in siteDetails, which saves copy whole, so a
 * loaded place keeps its site without a new search.
 */
#include "quests/resources/Place.h"

#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "player/transitions/PlayerEnterExit.h"
#include "engine/Random.h"
#include "quests/Parser.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/resources/Foe.h"
#include "quests/resources/Item.h"
#include "quests/resources/Person.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "scene/towns/RMBLayout.h"
#include "social/guilds/SilentBrotherhood.h"
#include "social/guilds/ThievesGuild.h"
#include "text/TextManager.h"
#include "text/TextRegex.h"
#include "text/tables/Table.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace km {

namespace {

// The scene builder's quest people, foes and items of the building or
// dungeon the player is in, under its interior or dungeon object.
void AddQuestObjectsWherePlayerIs(SiteTypes siteType)
{
    GameManager* manager = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    PlayerEnterExit* enterExit = manager ? manager->PlayerEnterExit() : nullptr;
    if (!enterExit)
        return;
    if (siteType == SiteTypes::Building)
    {
        if (KorvanmereInterior* interior = enterExit->Interior())
            SceneObjectHelper::AddQuestResourceObjects(SiteTypes::Building, &interior->transform(),
                                                       interior->EntryDoor().buildingKey, true, true, true);
    }
    else if (siteType == SiteTypes::Dungeon)
    {
        if (KorvanmereDungeon* dungeon = enterExit->Dungeon())
            SceneObjectHelper::AddQuestResourceObjects(SiteTypes::Dungeon, &dungeon->transform(), 0, true, true,
                                                       true);
    }
}

using BuildingTypes = KMLocation::BuildingTypes;

bool InGroup(const std::vector<BuildingTypes>& group, BuildingTypes type)
{
    return std::find(group.begin(), group.end(), type) != group.end();
}

// Whether a building of `type` answers a search for `wanted` (a type or one of the three groups).
bool Matches(BuildingTypes wanted, BuildingTypes type)
{
    switch (wanted)
    {
    case BuildingTypes::AnyShop: return InGroup(Place::validShopTypes(), type);
    case BuildingTypes::AnyHouse: return InGroup(Place::validHouseTypes(), type);
    case BuildingTypes::AllValid: return InGroup(Place::validBuildingTypes(), type);
    default: return type == wanted;
    }
}

// The group of a `p2` of -1 by its `p3`.
BuildingTypes GroupOf(int32_t p3)
{
    // With p2 -1, p3 names a group instead of a guild faction. Unlisted values give None, which
    // Matches compares literally like a single type.
    switch (p3)
    {
    case 2: return BuildingTypes::AnyShop;
    case 1: return BuildingTypes::AnyHouse;
    case 0: return BuildingTypes::AllValid;
    default: return BuildingTypes::None;
    }
}

// The vector must not be empty, since there would be no valid index; callers make sure of that.
// The result refers into the vector and has to be copied before the vector goes.
template <typename T>
const T& Pick(const std::vector<T>& items)
{
    return items[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(items.size())))];
}

bool IsDungeonLocationType(int32_t type)
{
    // The town search skips these location types and the dungeon search accepts no others, so a
    // change here moves locations from one search to the other.
    return type == 4 || type == 7 || type == 10 || type == 12;
}

} // namespace

Place::Place(Quest* quest) : QuestResource(quest) {}

Place::Place(Quest* quest, const std::string& line) : QuestResource(quest)
{
    SetResource(line);
}

// The lists behind the three groups do not nest: Bank and Tavern are in this one but not among the
// shops, while FurnitureStore is a shop type that is absent here. A p2 of -1 with p3 0 therefore
// never leads to a furniture store, but p3 2 can.
const std::vector<BuildingTypes>& Place::validBuildingTypes()
{
    static const std::vector<BuildingTypes> types = {
        BuildingTypes::Alchemist,   BuildingTypes::Armorer,      BuildingTypes::Bank,     BuildingTypes::Bookseller,
        BuildingTypes::ClothingStore, BuildingTypes::GemStore,   BuildingTypes::GeneralStore, BuildingTypes::GuildHall,
        BuildingTypes::PawnShop,    BuildingTypes::WeaponSmith,  BuildingTypes::Temple,   BuildingTypes::Tavern,
        BuildingTypes::House1,      BuildingTypes::House2,       BuildingTypes::House3,   BuildingTypes::House4,
    };
    return types;
}

const std::vector<BuildingTypes>& Place::validHouseTypes()
{
    static const std::vector<BuildingTypes> types = {BuildingTypes::House1, BuildingTypes::House2,
                                                     BuildingTypes::House3, BuildingTypes::House4};
    return types;
}

const std::vector<BuildingTypes>& Place::validShopTypes()
{
    static const std::vector<BuildingTypes> types = {
        BuildingTypes::Alchemist,    BuildingTypes::Armorer,  BuildingTypes::Bookseller,
        BuildingTypes::ClothingStore, BuildingTypes::FurnitureStore, BuildingTypes::GemStore,
        BuildingTypes::GeneralStore, BuildingTypes::PawnShop, BuildingTypes::WeaponSmith,
    };
    return types;
}

int32_t Place::CustomParseInt(std::string_view text)
{
    // A table cell may be hexadecimal: 0xFA01 becomes 64001, which SetupFixedLocation takes apart
    // again. The length test sends a bare "0x" to Parser::ParseInt.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    {
        try
        {
            return static_cast<int32_t>(std::stoul(std::string(text.substr(2)), nullptr, 16));
        }
        catch (const std::exception&)
        {
            throw std::runtime_error(fmt::format("Could not read the number {0}", text));
        }
    }
    return Parser::ParseInt(text);
}

// --- declaration ---

void Place::SetResource(const std::string& line)
{
    QuestResource::SetResource(line);
    // Both alternatives use the group names symbol and siteType, so the code below reads them
    // without knowing which one matched. The second takes a comma-separated list in place of a
    // single name.
    static const TextRegex declaration(
        R"((Place|place) (?<symbol>[a-zA-Z0-9_.-]+) (?<siteType>local|remote|permanent) (?<siteName>\w+)|)"
        R"((Place|place) (?<symbol>[a-zA-Z0-9_.-]+) (?<siteType>randompermanent) (?<siteList>[a-zA-Z0-9_.,]+))");
    if (!declaration.Search(line))
        return;
    symbol = Symbol(std::string(declaration.Group(line, "symbol")));
    std::string siteType(declaration.Group(line, "siteType"));
    std::transform(siteType.begin(), siteType.end(), siteType.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool random = siteType == "randompermanent";
    if (siteType == "local")
        scope = Scopes::Local;
    else if (siteType == "remote")
        scope = Scopes::Remote;
    else if (siteType == "permanent" || random)
        scope = Scopes::Fixed;
    else
        throw std::runtime_error(fmt::format(
            "Place found no site type match found for source: '{0}'. Must be local|remote|permanent.", line));

    if (random)
    {
        std::vector<std::string> names;
        const std::string list(declaration.Group(line, "siteList"));
        // Splits at the commas and drops empty names, so "a,,b" gives a and b. After the last name
        // find returns npos, which min turns into the end of the list; start then lands one past
        // the end and the loop stops.
        for (size_t start = 0; start <= list.size();)
        {
            const size_t comma = std::min(list.find(',', start), list.size());
            if (comma > start)
                names.push_back(list.substr(start, comma - start));
            start = comma + 1;
        }
        if (names.empty())
            throw std::runtime_error(
                fmt::format("Place randompermanent must have at least one site name in source: '{0}'", line));
        name = Pick(names);
    }
    else
        name = std::string(declaration.Group(line, "siteName"));
    if (name.empty())
        throw std::runtime_error(fmt::format("Place site name empty for source: '{0}'", line));

    const Table& table = QuestMachine::TablesOf(parentQuest).PlacesTable();
    if (!table.HasValue(name))
        throw std::runtime_error(fmt::format("Could not find place name in data table: '{0}'", name));
    // How the numbers are read depends on the scope. For a remote place, p1 picks a building, a
    // dungeon or an exterior, p2 its type, and for buildings p3 is a guild faction or a group. For
    // a permanent place p1 is a location id, which has to be above 768, and p2 may carry a magic
    // number.
    p1 = CustomParseInt(table.GetValue("p1", name));
    p2 = CustomParseInt(table.GetValue("p2", name));
    p3 = CustomParseInt(table.GetValue("p3", name));

    if (scope == Scopes::Remote)
        SetupRemoteSite(line);
    else if (scope == Scopes::Local)
        SetupLocalSite(line);
    else if (p1 > 768)
        SetupFixedLocation();
    else
        throw std::runtime_error("Invalid placeType in line: " + line);
}

SiteDetails Place::SiteOf(const IQuestWorld::Location& location, SiteTypes type) const
{
    SiteDetails site;
    site.questUID = parentQuest ? parentQuest->UID() : 0;
    site.siteType = type;
    site.mapId = location.mapId;
    site.locationId = location.locationId;
    site.regionIndex = location.regionIndex;
    site.regionName = location.regionName;
    site.locationName = location.locationName;
    return site;
}

void Place::SetMarkers(SiteDetails& site, const std::vector<QuestMarker>& markers) const
{
    // Works on a copy of each marker, stamps it with quest and place, and clears the targets so
    // that names on the source marker do not carry over. It must run after SiteOf has set questUID
    // and after symbol is known. Markers of other types are dropped.
    for (QuestMarker marker : markers)
    {
        marker.questUID = site.questUID;
        marker.placeSymbol = symbol.value_or(Symbol());
        marker.targetResources.clear();
        if (marker.markerType == QuestMarker::MarkerTypes::QuestSpawn)
            site.questSpawnMarkers.push_back(marker);
        else if (marker.markerType == QuestMarker::MarkerTypes::QuestItem)
            site.questItemMarkers.push_back(marker);
    }
}

// --- local ---

void Place::SetupLocalSite(const std::string& line)
{
    // The search below covers only buildings of the current location, so a local place with p1 1,
    // a dungeon, is sought like a remote one.
    if (p1 == 1)
    {
        SetupRemoteSite(line);
        return;
    }
    IQuestWorld& world = IQuestWorld::Current();
    IQuestWorld::Location location;
    int32_t index = 0;
    if (!world.CurrentLocation(location, index))
        throw std::runtime_error(
            "Tried to setup a local site but player is not in a location (i.e. player in wilderness).");
    // A p2 of -1 asks for a group, so p3 2 becomes AnyShop. The search still gets p3 as the guild
    // faction, which changes nothing: shops and houses include no guild halls, and the 0 of
    // AllValid accepts every faction.
    const BuildingTypes wanted = p2 != -1 ? static_cast<BuildingTypes>(p2) : GroupOf(p3);
    std::vector<SiteDetails> sites = CollectQuestSitesOfBuildingType(location, wanted, p3);
    // When no building of the wanted house type will do, any house type in the same location is
    // taken. p2 becomes -1 and stays so in the saved data, and the error below reports that value.
    if (sites.empty() && IsHouseType(p2))
    {
        p2 = -1;
        sites = CollectQuestSitesOfBuildingType(location, BuildingTypes::AnyHouse, p3);
    }
    if (sites.empty())
        throw std::runtime_error(fmt::format("Could not find local site for {0} with P2={1} in {2}/{3}.",
                                             SymbolText(), p2, location.regionName, location.locationName));
    siteDetails = Pick(sites);
}

std::vector<SiteDetails> Place::CollectQuestSitesOfBuildingType(const IQuestWorld::Location& location,
                                                                BuildingTypes buildingType, int32_t guildHallFaction)
{
    std::vector<SiteDetails> sites;
    IQuestWorld& world = IQuestWorld::Current();
    for (const IQuestWorld::Building& building : world.Buildings(location))
    {
        const bool guildHall = building.buildingType == BuildingTypes::GuildHall;
        if (!Matches(buildingType, building.buildingType) || world.IsHouseOwned(building.buildingKey))
            continue;
        // Faction 0 accepts any hall. With 40, only halls whose factionId is 40 remain; buildings
        // of other types pass whatever their faction.
        if (guildHall && guildHallFaction != 0 && building.factionId != guildHallFaction)
            continue;
        // Buildings of these two guilds are never offered, not even to a place that asks for their
        // faction as guildHallFaction.
        if (building.factionId == SilentBrotherhood::FactionId || building.factionId == ThievesGuild::FactionId)
            continue;
        if (IsBuildingUsed(location.mapId, building.buildingKey, guildHall))
            continue;
        SiteDetails site = SiteOf(location, SiteTypes::Building);
        site.buildingKey = building.buildingKey;
        site.buildingName = building.name;
        SetMarkers(site, building.markers);
        // AssignQuestResource throws on a site that has neither spawn nor item markers, so such a
        // building must not become a candidate.
        if (site.questSpawnMarkers.empty() && site.questItemMarkers.empty())
            continue;
        sites.push_back(std::move(site));
    }
    return sites;
}

bool Place::IsSiteUsed(const std::function<bool(const SiteDetails&)>& same, bool ownQuest) const
{
    // The quest's own places are read from its resources, and the test against this keeps a place
    // from finding its own site taken.
    if (ownQuest && parentQuest)
        for (QuestResource* resource : parentQuest->GetAllResources())
            if (auto* place = dynamic_cast<Place*>(resource); place && place != this && same(place->siteDetails))
                return true;
    // This part runs whatever ownQuest says, so a guild hall among the machine's active sites is
    // still refused.
    if (QuestMachine* machine = QuestMachine::MachineOf(parentQuest))
        for (const SiteDetails& site : machine->GetAllActiveQuestSites())
            if (same(site))
                return true;
    return false;
}

bool Place::IsBuildingUsed(int32_t mapId, int32_t buildingKey, bool guildHall) const
{
    // One quest may use one guild hall for several places.
    return IsSiteUsed(
        [&](const SiteDetails& site) {
            return site.siteType == SiteTypes::Building && site.mapId == mapId && site.buildingKey == buildingKey;
        },
        !guildHall);
}

bool Place::IsDungeonUsed(int32_t mapId) const
{
    return IsSiteUsed(
        [&](const SiteDetails& site) { return site.siteType == SiteTypes::Dungeon && site.mapId == mapId; }, true);
}

std::vector<int32_t> Place::RegionIndexesWhere(const std::function<bool(const IQuestWorld::MapEntry&)>& fits)
{
    IQuestWorld& world = IQuestWorld::Current();
    const int32_t region = world.CurrentRegionIndex();
    std::vector<int32_t> indexes;
    for (int32_t i = 0, count = world.LocationCount(region); i < count; ++i)
        if (fits(world.GetMapEntry(region, i)))
            indexes.push_back(i);
    return indexes;
}

// --- remote ---

void Place::SetupRemoteSite(const std::string& line)
{
    bool found = false;
    switch (p1)
    {
    case 0:
        found = SelectRemoteTownSite(static_cast<BuildingTypes>(p2));
        break;
    case 1:
        // The wanted dungeon type goes first and any type after it: for p2 5 the second call runs
        // only when the first gives false. That also happens when the one dungeon drawn had no
        // markers, so the second call is a fresh draw as well.
        found = SelectRemoteDungeonSite(p2) || SelectRemoteDungeonSite(-1);
        break;
    case 2:
        found = SelectRemoteLocationExteriorSite(p2);
        break;
    default:
        throw std::runtime_error(fmt::format("An unknown P1 value of {0} was encountered for Place {1}", p1,
                                             SymbolText()));
    }
    if (!found)
    {
        IQuestWorld& world = IQuestWorld::Current();
        throw std::runtime_error(
            fmt::format("Search failed to locate matching remote site for Place {0} in region {1}. Resource source: "
                        "'{2}'",
                        SymbolText(), world.RegionName(world.CurrentRegionIndex()), line));
    }
}

bool Place::SelectRemoteTownSite(BuildingTypes requiredBuildingType)
{
    IQuestWorld& world = IQuestWorld::Current();
    const int32_t region = world.CurrentRegionIndex();
    const int32_t count = world.LocationCount(region);
    if (count <= 0)
        return false;
    IQuestWorld::Location current;
    int32_t currentIndex = -1;
    if (!world.CurrentLocation(current, currentIndex))
        currentIndex = -1;
    bool anyHouse = false;
    // Locations are drawn at random and may repeat. A draw that hits the current location or a
    // dungeon type uses up an attempt as well, which keeps the loop finite in a region that has
    // nothing else.
    for (int32_t attempts = 0;;)
    {
        // A house search that found nothing takes any house from here on.
        if (IsHouseType(static_cast<int32_t>(requiredBuildingType)) && attempts == remoteHouseFallbackAttempt)
        {
            // From here on p2 is -1, and GroupOf(p3) with p3 0 would widen the search to AllValid.
            // The anyHouse flag keeps it to houses.
            requiredBuildingType = BuildingTypes::AnyHouse;
            p2 = -1;
            anyHouse = true;
        }
        if (attempts == remoteTownAttempts - 1)
            break;
        ++attempts;
        const int32_t index = Random::Range(0, count);
        if (index == currentIndex || IsDungeonLocationType(world.GetMapEntry(region, index).locationType))
            continue;
        IQuestWorld::Location location;
        if (!world.GetLocation(region, index, location))
            continue;
        std::vector<SiteDetails> sites;
        if (p2 == -1)
            // Any house (also after the house fallback), shop or valid building by the group of p3.
            sites = CollectQuestSitesOfBuildingType(location, anyHouse ? BuildingTypes::AnyHouse : GroupOf(p3), 0);
        else
            sites = CollectQuestSitesOfBuildingType(location, requiredBuildingType, p3);
        if (!sites.empty())
        {
            siteDetails = Pick(sites);
            return true;
        }
    }
    Log::Warning(fmt::format("Could not find remote town site with building type {0} within {1} attempts",
                             RMBLayout::BuildingTypeName(requiredBuildingType), remoteTownAttempts));
    return false;
}

bool Place::SelectRemoteDungeonSite(int32_t dungeonTypeIndex)
{
    IQuestWorld& world = IQuestWorld::Current();
    const int32_t region = world.CurrentRegionIndex();
    const std::vector<int32_t> indexes = RegionIndexesWhere([&](const IQuestWorld::MapEntry& entry) {
        // When any type will do, only dungeon types up to 16 count: an entry of type 17 is found
        // only when 17 itself is asked for. Dungeons that this quest or an active one uses are
        // left out in both cases.
        return IsDungeonLocationType(entry.locationType) && !IsDungeonUsed(entry.mapId) &&
               (dungeonTypeIndex == -1 ? entry.dungeonType <= 16 : entry.dungeonType == dungeonTypeIndex);
    });
    if (indexes.empty())
    {
        QuestMachine::Log(fmt::format("Could not find any random dungeons of type {0} in {1}", dungeonTypeIndex,
                                      world.RegionName(region)));
        return false;
    }
    IQuestWorld::Location location;
    if (!world.GetLocation(region, Pick(indexes), location))
        return false;
    SiteDetails site = SiteOf(location, SiteTypes::Dungeon);
    SetMarkers(site, world.DungeonMarkers(location));
    // Markers can be tested only after the location has been read. A dungeon without them is given
    // up without drawing another, and the caller decides what comes next.
    if (site.questSpawnMarkers.empty() && site.questItemMarkers.empty())
    {
        QuestMachine::Log(fmt::format("Could not find any quest markers in random dungeon {0}", location.locationName));
        return false;
    }
    siteDetails = std::move(site);
    return true;
}

bool Place::SelectRemoteLocationExteriorSite(int32_t locationTypeIndex)
{
    IQuestWorld& world = IQuestWorld::Current();
    const int32_t region = world.CurrentRegionIndex();
    // Neither markers nor use by other quests are looked at here. The site gets no markers, so
    // IsPlayerHere works for it but AssignQuestResource throws.
    const std::vector<int32_t> indexes = RegionIndexesWhere([&](const IQuestWorld::MapEntry& entry) {
        return locationTypeIndex == -1 || entry.locationType == locationTypeIndex;
    });
    if (indexes.empty())
    {
        QuestMachine::Log(fmt::format("Could not find any random location of index {0} in {1}", locationTypeIndex,
                                      world.RegionName(region)));
        return false;
    }
    IQuestWorld::Location location;
    if (!world.GetLocation(region, Pick(indexes), location))
        return false;
    siteDetails = SiteOf(location, SiteTypes::Town);
    return true;
}

// --- fixed ---

void Place::SetupFixedLocation()
{
    constexpr int32_t crux = 50000;
    IQuestWorld& world = IQuestWorld::Current();
    IQuestWorld::Location location;
    bool dungeon = false;
    // An id found as it stands means the location seen from outside. An id one higher means its
    // inside: if there is no location 1001, a p1 of 1001 leads to location 1000, where hasDungeon
    // decides between dungeon and building. The exact id has to be tried first. The crux is the
    // exception, a dungeon found by its exact id.
    if (world.GetQuestLocation(p1, location))
    {
        if (p1 != crux)
        {
            siteDetails = SiteOf(location, SiteTypes::Town);
            return;
        }
        dungeon = true;
    }
    else if (!world.GetQuestLocation(p1 - 1, location))
        throw std::runtime_error(fmt::format("Could not find locationId from p1 using: '{0}' or '{1}'", p1, p1 - 1));
    else
        dungeon = location.hasDungeon;

    if (!dungeon)
    {
        siteDetails = SiteOf(location, SiteTypes::Building);
        IQuestWorld::Building building;
        if (world.FixedBuilding(location, p1, building))
        {
            siteDetails.buildingKey = building.buildingKey;
            siteDetails.buildingName = building.name;
            SetMarkers(siteDetails, building.markers);
        }
        return;
    }
    SiteDetails site = SiteOf(location, SiteTypes::Dungeon);
    SetMarkers(site, world.DungeonMarkers(location));
    if (p1 == crux && site.questSpawnMarkers.empty())
        throw std::runtime_error("Could not find spawn marker in AurelithanCrux");
    if (site.questSpawnMarkers.empty() && site.questItemMarkers.empty())
        throw std::runtime_error(
            fmt::format("Could not find any quest markers in random dungeon {0}", location.locationName));
    // For p2 0xFA01 the shift by 8 leaves 0xFA, and the low byte gives index 1. A p2 with other
    // upper bits, such as 0x0001, gives 0.
    site.magicNumberIndex = (p2 >> 8) == 0xFA ? (p2 & 0xFF) : 0;
    siteDetails = std::move(site);
}

// --- the player's site ---

bool Place::ConfigureFromPlayerLocation(const std::string& symbolName)
{
    // Takes the site from where the player is, with no table row and no search. SetMarkers is not
    // called, so a place set up this way cannot take resources. The symbol is set last, so a
    // failed call leaves it alone.
    IQuestWorld& world = IQuestWorld::Current();
    IQuestWorld::Location location;
    int32_t index = 0;
    if (!world.CurrentLocation(location, index))
        return false;
    IQuestWorld::Building building;
    switch (world.PlayerContext())
    {
    case IQuestWorld::PlayerContexts::Exterior:
        siteDetails = SiteOf(location, SiteTypes::Town);
        break;
    case IQuestWorld::PlayerContexts::Interior:
        siteDetails = SiteOf(location, SiteTypes::Building);
        if (world.EnteredBuilding(building))
        {
            siteDetails.buildingKey = building.buildingKey;
            siteDetails.buildingName = building.name;
        }
        break;
    case IQuestWorld::PlayerContexts::Dungeon:
        siteDetails = SiteOf(location, SiteTypes::Dungeon);
        siteDetails.buildingName = location.locationName;
        break;
    default:
        return false;
    }
    symbol = Symbol(symbolName);
    return true;
}

bool Place::IsPlayerHere() const
{
    IQuestWorld& world = IQuestWorld::Current();
    IQuestWorld::Location location;
    int32_t index = 0;
    const bool loaded = world.CurrentLocation(location, index);
    const IQuestWorld::PlayerContexts context = world.PlayerContext();
    switch (siteDetails.siteType)
    {
    case SiteTypes::Town:
        return context == IQuestWorld::PlayerContexts::Exterior && loaded && world.IsPlayerInLocationRect() &&
               location.mapId == siteDetails.mapId;
    case SiteTypes::Dungeon:
        return context == IQuestWorld::PlayerContexts::Dungeon && loaded && location.mapId == siteDetails.mapId;
    case SiteTypes::Building: {
        // The map is tested before the key because a building key is compared only within one
        // location. In an interior of the right location an unknown key throws, and that exception
        // reaches callers such as Person::Tick.
        if (context != IQuestWorld::PlayerContexts::Interior || !loaded || location.mapId != siteDetails.mapId)
            return false;
        const std::optional<int32_t> key = world.EnteredBuildingKey();
        if (!key)
            throw std::runtime_error(
                "CheckInsideBuilding() could not get at least 1 exterior door from playerEnterExit.ExteriorDoors.");
        return *key == siteDetails.buildingKey;
    }
    default:
        return false;
    }
}

bool Place::IsPlayerAtBuildingType(int32_t p2, int32_t p3)
{
    // Reads p2 and p3 by the rules of the local search, but from the parameters, which hide the
    // fields of the same name. p3 is a faction for a guild hall, where 0 accepts any, and a group
    // when p2 is -1.
    IQuestWorld& world = IQuestWorld::Current();
    IQuestWorld::Building building;
    if (world.PlayerContext() != IQuestWorld::PlayerContexts::Interior || !world.EnteredBuilding(building))
        return false;
    if (p2 == static_cast<int32_t>(BuildingTypes::GuildHall))
        return building.buildingType == BuildingTypes::GuildHall && (p3 == 0 || building.factionId == p3);
    if (p2 != -1)
        return static_cast<int32_t>(building.buildingType) == p2;
    const BuildingTypes group = GroupOf(p3);
    if (group == BuildingTypes::None)
    {
        Log::Warning(fmt::format("Unhandled building type: p1=0, p2={0}, p3={1}", -1, p3));
        return false;
    }
    return Matches(group, building.buildingType);
}

// --- markers ---

void Place::AssignQuestResource(const Symbol& targetSymbol, int32_t markerIndex, MarkerPreference preference,
                                bool cullExisting)
{
    // With this test done first, GetSiteMarker can rely on at least one of the two lists having an
    // entry.
    if (siteDetails.questSpawnMarkers.empty() && siteDetails.questItemMarkers.empty())
        throw std::runtime_error(fmt::format(
            "Tried to assign resource {0} to Place without at least a spawn or item marker.", targetSymbol.Name()));
    QuestResource* resource = parentQuest ? parentQuest->GetResource(targetSymbol) : nullptr;
    if (!resource)
        throw std::runtime_error(
            fmt::format("Could not locate quest resource with symbol {0}", targetSymbol.Name()));
    // Culling has to come before the new assignment, or it could take away the target added below
    // as well. With false the resource keeps its earlier targets.
    if (cullExisting)
        if (QuestMachine* machine = QuestMachine::MachineOf(parentQuest))
            machine->CullResourceTarget(*resource);
    // True means that the name still has to go onto the selected marker. After false it must not
    // be added there, because GetSiteMarker has handled an indexed marker itself and the resource
    // would be listed twice.
    if (GetSiteMarker(resource, markerIndex, preference))
        siteDetails.selectedMarker.targetResources.push_back(targetSymbol.Name());

    const bool dungeon = siteDetails.siteType == SiteTypes::Dungeon;
    const std::string where = dungeon ? siteDetails.locationName : siteDetails.buildingName;
    const std::string index = markerIndex >= 0 ? fmt::format(", index {0}", markerIndex) : std::string();
    const char* kind = dynamic_cast<Foe*>(resource) ? "Foe" : dynamic_cast<Item*>(resource) ? "Item" : nullptr;
    if (preference == MarkerPreference::AnyMarker)
        QuestMachine::Log(*parentQuest, fmt::format("Assigned resource {0} to random quest or item marker",
                                                    targetSymbol.Name()));
    else if (kind)
        QuestMachine::Log(*parentQuest, fmt::format("Assigned {0} _{1}_ to {2} {3}{4}", kind, targetSymbol.Name(),
                                                    dungeon ? "Dungeon" : "Building", where,
                                                    dungeon ? index : std::string()));
    else if (const auto* person = dynamic_cast<const Person*>(resource))
        QuestMachine::Log(*parentQuest, fmt::format("Assigned Person {0} to {1} {2}", person->DisplayName(),
                                                    dungeon ? "Dungeon" : "Building", where));

    // The player at the site sees the resource at once; elsewhere its
    // object, standing where it was before, goes.
    if (IsPlayerHere())
        AddQuestObjectsWherePlayerIs(siteDetails.siteType);
    else if (Component* component = resource->QuestResourceBehaviour())
        Object::Destroy(&component->sceneObject());
}

bool Place::GetSiteMarker(QuestResource* resource, int32_t markerIndex, MarkerPreference preference)
{
    const bool wantsSpawn = resource->Kind() == Kinds::Person || resource->Kind() == Kinds::Foe ||
                            preference == MarkerPreference::UseQuestMarker;
    const bool isItem = resource->Kind() == Kinds::Item;
    // An index past the markers of its kind is the asking action's error, never a crash.
    const auto at = [&](std::vector<QuestMarker>& markers) -> QuestMarker& {
        if (markerIndex < 0 || markerIndex >= static_cast<int32_t>(markers.size()))
            throw std::out_of_range(fmt::format("Marker index {0} is out of range for Place {1} ({2} markers).",
                                                markerIndex, SymbolText(), markers.size()));
        return markers[static_cast<size_t>(markerIndex)];
    };
    // A place has one selected marker, which later resources share. Once it is chosen, only an
    // index of 0 or more leads elsewhere: a foe assigned with index 2 goes onto the third spawn
    // marker, while one with -1 joins the selected marker.
    if (siteDetails.markerSelected)
    {
        if (markerIndex < 0)
            return true;
        if (wantsSpawn)
            at(siteDetails.questSpawnMarkers).targetResources.push_back(resource->GetSymbol()->Name());
        else if (isItem)
            at(siteDetails.questItemMarkers).targetResources.push_back(resource->GetSymbol()->Name());
        return false;
    }
    if (preference == MarkerPreference::AnyMarker)
    {
        // Both kinds go into one list and markerIndex plays no part. With 1 spawn marker and 3
        // item markers, three of the four entries to draw from are item markers.
        std::vector<QuestMarker> all = siteDetails.questSpawnMarkers;
        all.insert(all.end(), siteDetails.questItemMarkers.begin(), siteDetails.questItemMarkers.end());
        if (all.empty())
            return false;
        siteDetails.selectedMarker = Pick(all);
    }
    else
    {
        std::vector<QuestMarker>* wanted = wantsSpawn ? &siteDetails.questSpawnMarkers
                                           : isItem   ? &siteDetails.questItemMarkers
                                                      : nullptr;
        // An index of -1 draws at random and any other picks that entry. If the wanted kind has no
        // markers the index is ignored: a spawn marker serves if there is one, else an item
        // marker, which the test in AssignQuestResource guarantees to exist.
        if (wanted && !wanted->empty())
            siteDetails.selectedMarker = markerIndex == -1 ? Pick(*wanted) : at(*wanted);
        else if (!siteDetails.questSpawnMarkers.empty())
            siteDetails.selectedMarker = Pick(siteDetails.questSpawnMarkers);
        else
            siteDetails.selectedMarker = Pick(siteDetails.questItemMarkers);
    }
    // The selected marker is a copy of its list entry. Targets that came along with the copy are
    // cleared before the first name is added, and names added to it later do not reach the list.
    siteDetails.selectedMarker.targetResources.clear();
    siteDetails.markerSelected = true;
    return true;
}

void Place::ReassignSiteDetailsLegacyMarkers()
{
    // Moves targets kept under the two separate marker indexes over to the single selected marker.
    // If one is selected already there is nothing to move, so a second call changes nothing.
    if (siteDetails.markerSelected)
        return;
    std::vector<std::string> symbols;
    // The names are collected and their lists cleared before anything is assigned; otherwise they
    // would stay on the old marker beside the new one. An index outside the list, such as -1,
    // yields nothing.
    const auto take = [&](std::vector<QuestMarker>& markers, int32_t index) {
        if (index >= 0 && index < static_cast<int32_t>(markers.size()))
        {
            std::vector<std::string>& targets = markers[static_cast<size_t>(index)].targetResources;
            symbols.insert(symbols.end(), targets.begin(), targets.end());
            targets.clear();
        }
    };
    take(siteDetails.questSpawnMarkers, siteDetails.selectedQuestSpawnMarker);
    take(siteDetails.questItemMarkers, siteDetails.selectedQuestItemMarker);
    for (const std::string& name : symbols)
    {
        QuestResource* resource = parentQuest ? parentQuest->GetResource(std::string_view(name)) : nullptr;
        if (!resource)
            continue;
        const int32_t index = resource->Kind() == Kinds::Person || resource->Kind() == Kinds::Foe
                                  ? siteDetails.selectedQuestSpawnMarker
                              : resource->Kind() == Kinds::Item ? siteDetails.selectedQuestItemMarker
                                                                : -1;
        AssignQuestResource(*resource->GetSymbol(), index, MarkerPreference::Default, false);
        QuestMachine::Log(*parentQuest,
                          fmt::format("Reassigned resource {0} to new marker system.", resource->GetSymbol()->Original()));
    }
}

// --- macros and saves ---

bool Place::ExpandMacro(QuestMacroHelper::MacroTypes type, std::string& text)
{
    text.clear();
    // "%di" that follows leads to this place.
    if (parentQuest)
        parentQuest->SetLastPlaceReferenced(this);
    TextManager* texts = TextManager::Instance();
    switch (type)
    {
    case QuestMacroHelper::MacroTypes::NameMacro1:
        text = siteDetails.buildingName;
        return true;
    case QuestMacroHelper::MacroTypes::NameMacro2:
    case QuestMacroHelper::MacroTypes::NameMacro3:
        text = texts ? texts->GetLocalizedLocationName(siteDetails.mapId, siteDetails.locationName)
                     : siteDetails.locationName;
        return true;
    case QuestMacroHelper::MacroTypes::NameMacro4:
        text = texts ? texts->GetLocalizedRegionName(siteDetails.regionIndex) : siteDetails.regionName;
        return true;
    default:
        return false;
    }
}

std::any Place::GetSaveData()
{
    // The values follow the declaration order of SaveData_v1, so a field inserted there must be
    // inserted here too. siteDetails brings the selected marker and its targets along.
    return SaveData_v1{scope, name, p1, p2, p3, siteDetails};
}

void Place::RestoreSaveData(const std::any& dataIn)
{
    // Data of another type gives null and changes nothing. The saved site is taken over without a
    // new search, so what was drawn at random stays the same after loading.
    const auto* data = std::any_cast<SaveData_v1>(&dataIn);
    if (!data)
        return;
    scope = data->scope;
    name = data->name;
    p1 = data->p1;
    p2 = data->p2;
    p3 = data->p3;
    siteDetails = data->siteDetails;
}

} // namespace km

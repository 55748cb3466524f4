/*
 * Derives the player's surroundings from WorldX and WorldZ, which other code writes. Update turns
 * them into a map pixel; when it differs from the last one handled, UpdateWorldInfo reloads the
 * cached climate, politic value, region, location and rectangle, and then the events go out. The
 * order matters, because handlers and the later index and rectangle checks read those cached
 * fields. LateUpdate closes the frame by holding the body inside the world bounds. Links to the
 * rest of the game go through optional function hooks, which are tested before use.
 */
#include "world/streaming/PlayerGPS.h"

#include "classic_data/saves/ClassicSaveServices.h"
#include "classic_data/world/MapsFile.h"
#include "core/content/ContentServices.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/StartGameBehaviour.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/UpdateOrder.h"
#include "engine/time/Time.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/StreamedWorld.h"
#include "terrain/TerrainHelper.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

namespace {

// The world bounds inside which the player may stand; outside them the
// player goes back to where it stood at the end of the last frame.
constexpr int32_t minWorldX = 10000;
// Both upper bounds are inclusive and lie inside the last map pixel: 999 × 32768 = 32735232, so
// 32750000 is 14768 units into the thousandth pixel from the west; 499 × 32768 = 16351232, so
// 16370000 is 18768 units into the five hundredth from the south.
constexpr int32_t maxWorldX = 32750000;
constexpr int32_t minWorldZ = 10000;
constexpr int32_t maxWorldZ = 16370000;

// The entity type of a wandering townsperson (beside the game manager's
// enemy types).
constexpr int32_t CivilianNPCEntityType = 2;

// True when every wanted bit is set, not just one. Wanting Enemy and Undead (1 + 8 = 9) of an
// object with Enemy alone gives 1 & 9 = 1, which is not 9. Wanting None would match everything, so
// GetNearbyObjects turns that request away first.
bool Has(PlayerGPS::NearbyObjectFlags flags, PlayerGPS::NearbyObjectFlags wanted)
{
    return (flags & wanted) == wanted;
}

} // namespace

// Defines one static accessor per event. The event is a local static, built at the first call, so
// handlers can be added from other static initialisers whatever their order. The variadic part may
// be empty, which gives Event<> for OnExitLocationRect.
#define KM_PLAYER_GPS_EVENT(name, ...)                                                                               \
    Event<__VA_ARGS__>& PlayerGPS::name()                                                                            \
    {                                                                                                                \
        static Event<__VA_ARGS__> event;                                                                             \
        return event;                                                                                                \
    }

KM_PLAYER_GPS_EVENT(OnMapPixelChanged, KMPosition)
KM_PLAYER_GPS_EVENT(OnRegionIndexChanged, int32_t)
KM_PLAYER_GPS_EVENT(OnClimateIndexChanged, int32_t)
KM_PLAYER_GPS_EVENT(OnPoliticIndexChanged, int32_t)
KM_PLAYER_GPS_EVENT(OnEnterLocationRect, const KMLocation&)
KM_PLAYER_GPS_EVENT(OnExitLocationRect)

#undef KM_PLAYER_GPS_EVENT

void PlayerGPS::ResetEvents()
{
    // The macro does not enlist its events anywhere, so an event added above needs its own line
    // here or its handlers survive a reset.
    OnMapPixelChanged().Clear();
    OnRegionIndexChanged().Clear();
    OnClimateIndexChanged().Clear();
    OnPoliticIndexChanged().Clear();
    OnEnterLocationRect().Clear();
    OnExitLocationRect().Clear();
}

void PlayerGPS::RegisterWithGame()
{
    GameManager::RegisterPropertyReader(GameManager::Property::PlayerGPS,
                                        [](GameManager& manager) { return manager.PlayerGPS(); });
}

PlayerGPS::~PlayerGPS() = default;

// The result stays within 0 to 61, and the region table lookups below index with it directly. A
// result of 0 is ambiguous: politic 128 gives 128 - 128 = 0, and so does an unlisted value such as
// 190.
int32_t PlayerGPS::RegionIndexOfPolitic(int32_t politicIndex)
{
    if (politicIndex == 64)
        return 31;
    if (politicIndex == 233)
        return 16;
    if (politicIndex >= 128 && politicIndex <= 189)
        return politicIndex - 128;
    return 0;
}

// --- properties ---

KMPosition PlayerGPS::CurrentMapPixel() const
{
    // Worked out afresh from the coordinates, while climate, region and location are as old as the
    // last UpdateWorldInfo. Between a write to WorldX or WorldZ and the next Update the two can
    // disagree.
    return MapsFile::WorldCoordToMapPixel(WorldX, WorldZ);
}

int32_t PlayerGPS::CurrentLocationIndex() const
{
    return hasCurrentLocation ? currentLocation.LocationIndex : -1;
}

int32_t PlayerGPS::CurrentMapID() const
{
    return hasCurrentLocation ? currentLocation.MapTableData.MapId : -1;
}

std::string PlayerGPS::CurrentLocalizedRegionName() const
{
    const int32_t regionIndex = CurrentRegionIndex();
    std::string classicName;
    // Without a content root or reader the classic name stays empty, and the lookup below goes by
    // the region index with that empty name.
    if (const KorvanmereCore* root = kmCore.Get())
        if (IContentReader* reader = root->ContentReader())
            classicName = reader->MapFileReader().GetRegionName(regionIndex);
    return ContentServices::LocalizedRegionName(regionIndex, classicName);
}

std::string PlayerGPS::CurrentLocalizedLocationName() const
{
    return ContentServices::LocalizedLocationName(CurrentMapID(), currentLocation.Name);
}

PlayerGPS::WorldRect PlayerGPS::LocationRect() const
{
    // The smaller Z goes into top and the larger into bottom. With no location on the pixel all
    // four are -1.
    return WorldRect{locationWorldRectMinX, locationWorldRectMaxX, locationWorldRectMinZ, locationWorldRectMaxZ};
}

// --- lifecycle ---

void PlayerGPS::Awake()
{
    UpdateOrder::Set<PlayerGPS>(updateOrder);
    if (KorvanmereCore::HasInstance())
        kmCore = KorvanmereCore::Instance();
    // Gives LateUpdate a real position to fall back on in the very first frame.
    lastFramePosition = transform().position();

    // Arriving at a location after a new game, a load or a journey enters
    // its rectangle again.
    const auto leaveRect = [this] { isPlayerInLocationRect = false; };
    // The lambda captures the bare this pointer, so these connections must not outlive the
    // component; OnDestroy drops them.
    connections.push_back(StartGameBehaviour::OnNewGame().Add(leaveRect));
    connections.push_back(StreamingWorldServices::OnStartLoad().Add(leaveRect));
    connections.push_back(StreamingWorldServices::OnPostFastTravel().Add(leaveRect));
    RegisterServices();
}

void PlayerGPS::RegisterServices()
{
    // The hooks hold a handle rather than this, and each tests it. They can stay installed after
    // the tracker is destroyed: the getter then gives null and the other two do nothing. A tracker
    // that awakes later replaces them with its own.
    const Handle<PlayerGPS> self(this);
    StreamedWorld::GetPositionTracker = [self]() -> IPositionTracker* { return self.Get(); };
    ClassicSaveServices::ClearDiscoveryData = [self] {
        if (PlayerGPS* tracker = self.Get())
            tracker->ClearDiscoveryData();
    };
    // A classic save may name a location this world map lacks: that one is
    // said and skipped, and the rest of the save still comes in.
    ClassicSaveServices::DiscoverLocation = [self](const std::string& region, const std::string& location) {
        PlayerGPS* tracker = self.Get();
        if (!tracker)
            return;
        try
        {
            tracker->DiscoverLocation(region, location);
        }
        catch (const std::runtime_error& e)
        {
            // Only std::runtime_error and types derived from it are turned into a warning; other
            // exceptions still reach the caller.
            Log::Warning(fmt::format("{0}; the discovery of the classic save was skipped.", e.what()));
        }
    };
}

void PlayerGPS::OnDestroy()
{
    connections.clear();
}

void PlayerGPS::Start()
{
    // Takes the present values as already known, so that the first RaiseIndexEvents reports only
    // what has changed since.
    lastRegionIndex = CurrentRegionIndex();
    lastClimateIndex = currentClimateIndex;
    lastPoliticIndex = currentPoliticIndex;
}

bool PlayerGPS::ReadyCheck()
{
    if (!kmCore)
        kmCore = KorvanmereCore::Instance();
    if (!kmCore->IsReady())
        return false;
    // An absent hook means there are no mods to wait for.
    return !StreamingWorldServices::ModsInitStarted || StreamingWorldServices::ModsInitStarted();
}

bool PlayerGPS::CanUpdate()
{
    // Each reason to wait is said once, when the waiting for it begins.
    const auto wait = [this](const char* message) {
        // Compares pointers, not text. That works because callers pass the class's message
        // constants; a message built at run time would be logged in every frame.
        if (message && message != waitingFor)
            KorvanmereCore::LogMessage(message);
        waitingFor = message;
        return false;
    };
    // The other causes, such as mods that have not begun to initialise, wait silently. The null
    // also clears waitingFor, so a later wait for a named reason is logged again.
    if (!ReadyCheck())
        return wait(kmCore && !kmCore->IsReady() ? notReadyMessage : nullptr);
    // Without a world map every map pixel would be taken as handled with
    // nothing known of it; waiting keeps the coordinates for when it comes.
    IContentReader* reader = kmCore->ContentReader();
    if (!reader || !reader->MapFileReader().Ready())
        return wait(noWorldMapMessage);
    waitingFor = nullptr;
    return true;
}

void PlayerGPS::Update()
{
    if (!Placed() || !CanUpdate())
        return;

    const KMPosition pixel = CurrentMapPixel();
    // The last pixel starts at -1, -1, so the first frame with a placed player and a readable map
    // counts as a change and loads the world information.
    if (pixel.X != lastMapPixelX || pixel.Y != lastMapPixelY)
    {
        UpdateWorldInfo(pixel.X, pixel.Y);
        RaiseOnMapPixelChangedEvent(pixel);
        // Stepping onto or off the ship keeps the cached scenes (the ship's
        // interior among them).
        const KMPosition previous(lastMapPixelX, lastMapPixelY);
        // Without the hook, or when it gives no coordinates, there is no ship pixel to spare and
        // the cache is cleared on each pixel change.
        const std::optional<KMPosition> ship =
            StreamingWorldServices::GetShipCoords ? StreamingWorldServices::GetShipCoords() : std::nullopt;
        if (!(ship && (pixel == *ship || previous == *ship)) && StreamingWorldServices::ClearSceneCache)
            StreamingWorldServices::ClearSceneCache(false);
        // Stored only now because the ship test above needs the pixel the player came from.
        lastMapPixelX = pixel.X;
        lastMapPixelY = pixel.Y;
    }

    RaiseIndexEvents();
    CheckLocationRect();

    nearbyObjectsUpdateTimer += Time::deltaTime();
    // The distances in the list are therefore up to about a third of a second old, plus the length
    // of a frame.
    if (nearbyObjectsUpdateTimer > refreshNearbyObjectsInterval)
    {
        UpdateNearbyObjects();
        nearbyObjectsUpdateTimer = 0.0f;
    }
}

void PlayerGPS::LateUpdate()
{
    Transform& body = transform();
    // Only the body is moved back; WorldX and WorldZ are left as they are. Since lastFramePosition
    // is then read from the restored body, a player who stays outside keeps being returned to the
    // same spot.
    if (WorldX < minWorldX || WorldX > maxWorldX || WorldZ < minWorldZ || WorldZ > maxWorldZ)
        body.SetPosition(lastFramePosition);
    lastFramePosition = body.position();
}

void PlayerGPS::RaiseIndexEvents()
{
    // Region and politic value are compared separately because they need not change together.
    // Politic 130 to 64 moves the region from 2 to 31 and raises both events; politic 10 to 128
    // leaves the region at 0 and raises only the politic one.
    const int32_t regionIndex = CurrentRegionIndex();
    if (regionIndex != lastRegionIndex)
    {
        RaiseOnRegionIndexChangedEvent(regionIndex);
        lastRegionIndex = regionIndex;
    }
    if (currentClimateIndex != lastClimateIndex)
    {
        RaiseOnClimateIndexChangedEvent(currentClimateIndex);
        lastClimateIndex = currentClimateIndex;
    }
    if (currentPoliticIndex != lastPoliticIndex)
    {
        RaiseOnPoliticIndexChangedEvent(currentPoliticIndex);
        lastPoliticIndex = currentPoliticIndex;
    }
}

void PlayerGPS::CheckLocationRect()
{
    // Must come before the rectangle test: the -1 bounds of a pixel without a location, widened by
    // the margin of 4096, would still cover -4097 to 4095.
    if (!hasCurrentLocation)
    {
        if (isPlayerInLocationRect)
            RaiseOnExitLocationRectEvent();
        isPlayerInLocationRect = false;
        return;
    }
    // The margin widens all four sides and the edges count as inside. With a MinX of 100000 the
    // player enters at 95904.
    const bool inside = locationWorldRectMinX - locationRectMargin <= WorldX &&
                        WorldX <= locationWorldRectMaxX + locationRectMargin &&
                        locationWorldRectMinZ - locationRectMargin <= WorldZ &&
                        WorldZ <= locationWorldRectMaxZ + locationRectMargin;
    if (inside && !isPlayerInLocationRect)
    {
        DiscoverCurrentLocation();
        // Set before the event, so handlers that ask IsPlayerInLocationRect already get true.
        isPlayerInLocationRect = true;
        // Handlers get a copy, because one that causes UpdateWorldInfo to run would otherwise see
        // the location replaced under its reference.
        const KMLocation location = currentLocation;
        RaiseOnEnterLocationRectEvent(location);
    }
    else if (!inside && isPlayerInLocationRect)
    {
        isPlayerInLocationRect = false;
        RaiseOnExitLocationRectEvent();
    }
}

// --- world information ---

void PlayerGPS::UpdateWorldInfo()
{
    // Leaves the last handled pixel alone, so after a teleport to another pixel the next Update
    // still sees the change and raises OnMapPixelChanged.
    const KMPosition pixel = CurrentMapPixel();
    UpdateWorldInfo(pixel.X, pixel.Y);
}

void PlayerGPS::UpdateWorldInfo(int32_t x, int32_t y)
{
    // When the content root or the world map is not ready, the method returns silently and all
    // cached values stay as they were.
    if (!ReadyCheck())
        return;
    IContentReader* reader = kmCore->ContentReader();
    if (!reader || !reader->MapFileReader().Ready())
        return;
    MapsFile& maps = reader->MapFileReader();

    currentClimateIndex = maps.GetClimateIndex(x, y);
    currentPoliticIndex = maps.GetPoliticIndex(x, y);
    climateSettings = MapsFile::GetWorldClimateSettings(currentClimateIndex);
    if (currentPoliticIndex >= 128)
        regionName = maps.GetRegionName(currentPoliticIndex - 128);
    else
        regionName = ContentServices::LocalizedText(currentPoliticIndex == 64 ? "ocean" : "unknownUpper");
    // The region has to be fetched before the location part, which reads the location type from
    // this region's MapTable.
    currentRegion = maps.GetRegion(CurrentRegionIndex());

    IContentReader::MapSummary summary;
    if (!reader->HasLocation(x, y, summary))
    {
        currentLocation = KMLocation();
        hasCurrentLocation = false;
        locationWorldRectMinX = locationWorldRectMaxX = locationWorldRectMinZ = locationWorldRectMaxZ = -1;
        return;
    }

    currentLocation = maps.GetLocation(summary.RegionIndex, summary.MapIndex);
    hasCurrentLocation = true;
    ComputeLocationRect();
    if (summary.MapIndex >= 0 && static_cast<size_t>(summary.MapIndex) < currentRegion.MapTable.size())
        currentLocationType = currentRegion.MapTable[static_cast<size_t>(summary.MapIndex)].LocationType;
    else
        KorvanmereCore::LogMessage(fmt::format("PlayerGPS: Location {0} in region{1} has a null MapTable.",
                                               currentLocation.Name, currentRegion.Name));
}

void PlayerGPS::ComputeLocationRect()
{
    const KMPosition pixel = CurrentMapPixel();
    const KMPosition world = MapsFile::MapPixelToWorldCoord(pixel.X, pixel.Y);
    // The origin is in terrain tiles of 256 world units, 128 to a map pixel of 32768. A town that
    // starts at tile 48 begins 48 × 256 = 12288 units from the pixel's edge. The Y of these
    // positions holds world Z.
    const KMPosition origin = TerrainHelper::GetLocationTerrainTileOrigin(currentLocation);
    const auto& exterior = currentLocation.Exterior.ExteriorData;
    locationWorldRectMinX = world.X + origin.X * 256;
    locationWorldRectMaxX = locationWorldRectMinX + exterior.Width * MapsFile::WorldMapRMBDim;
    locationWorldRectMinZ = world.Y + origin.Y * 256;
    locationWorldRectMaxZ = locationWorldRectMinZ + exterior.Height * MapsFile::WorldMapRMBDim;
}

bool PlayerGPS::IsPlayerInTown(bool mustBeInLocationRect, bool mustBeOutside) const
{
    using Types = KMRegion::LocationTypes;
    switch (currentLocationType)
    {
    case Types::TownCity:
    case Types::TownHamlet:
    case Types::TownVillage:
    case Types::HomeFarms:
    case Types::ReligionTemple:
    case Types::Tavern:
    case Types::HomeWealthy:
        break;
    default:
        return false;
    }
    if (mustBeInLocationRect && !isPlayerInLocationRect)
        return false;
    // Without a game manager the player counts as outside.
    if (mustBeOutside && GameManager::HasInstance() && GameManager::Instance()->IsPlayerInside())
        return false;
    return true;
}

// --- nearby objects ---

void PlayerGPS::UpdateNearbyObjects()
{
    // Rebuilt from nothing each time. Objects whose flags come out as None are listed too, but no
    // query can return them.
    nearbyObjects.clear();
    const Vector3 position = transform().position();
    const auto add = [&](SceneObject* object, NearbyObjectFlags flags) {
        nearbyObjects.push_back(
            NearbyObject{Handle<SceneObject>(object), flags, Vector3::Distance(position, object->transform().position())});
    };
    for (SceneObject* enemy : ActiveSceneObjectDatabase::GetActiveEnemyObjects(false))
        add(enemy, GetEntityFlags(enemy));
    for (SceneObject* civilian : ActiveSceneObjectDatabase::GetActiveCivilianMobileObjects(false))
        add(civilian, GetEntityFlags(civilian));
    for (SceneObject* loot : ActiveSceneObjectDatabase::GetActiveLootObjects(false))
        add(loot, GetLootFlags(loot));
}

std::optional<std::vector<PlayerGPS::NearbyObject>> PlayerGPS::GetNearbyObjects(NearbyObjectFlags flags,
                                                                              float maxRange,
                                                                              bool activeInHierarchy) const
{
    // No value means that nothing was asked for; an empty list means that nothing matched.
    if (flags == NearbyObjectFlags::None)
        return std::nullopt;
    std::vector<NearbyObject> result;
    for (const NearbyObject& nearby : nearbyObjects)
    {
        // An object may have been destroyed since the list was built. The active state is read
        // now, whereas the flags and the distance date from the rebuild.
        const SceneObject* object = nearby.sceneObject.Get();
        if (object && Has(nearby.flags, flags) && nearby.distance < maxRange &&
            object->activeInHierarchy() == activeInHierarchy)
            result.push_back(nearby);
    }
    return result;
}

PlayerGPS::NearbyObjectFlags PlayerGPS::GetEntityFlags(SceneObject* entity)
{
    if (!entity || !StreamingWorldServices::DescribeEntity)
        return NearbyObjectFlags::None;
    return GetEntityFlags(StreamingWorldServices::DescribeEntity(*entity));
}

PlayerGPS::NearbyObjectFlags PlayerGPS::GetEntityFlags(
    const std::optional<StreamingWorldServices::EntityDescription>& entity)
{
    using Group = StreamingWorldServices::EnemyGroup;
    if (!entity)
        return NearbyObjectFlags::None;
    // Flags add up: an undead enemy with a live effect bundle gets 1 + 8 + 4 = 13. A townsperson
    // gets Humanoid without Enemy, so a query for Humanoid finds townspeople and humanoid enemies
    // alike, and adding Enemy (1 + 32 = 33) keeps only the latter.
    NearbyObjectFlags flags = NearbyObjectFlags::None;
    if (entity->entityType == GameManager::EnemyMonsterEntityType ||
        entity->entityType == GameManager::EnemyClassEntityType)
    {
        flags = NearbyObjectFlags::Enemy;
        switch (entity->enemyGroup)
        {
        case Group::Undead: flags = flags | NearbyObjectFlags::Undead; break;
        case Group::Vorai: flags = flags | NearbyObjectFlags::Vorai; break;
        case Group::Humanoid: flags = flags | NearbyObjectFlags::Humanoid; break;
        case Group::Animals: flags = flags | NearbyObjectFlags::Animal; break;
        case Group::Other: break;
        }
    }
    else if (entity->entityType == CivilianNPCEntityType)
    {
        flags = NearbyObjectFlags::Humanoid;
    }
    if (entity->liveEffectBundles > 0)
        flags = flags | NearbyObjectFlags::Magic;
    return flags;
}

PlayerGPS::NearbyObjectFlags PlayerGPS::GetLootFlags(SceneObject* loot)
{
    if (!loot || !StreamingWorldServices::LootItemCount)
        return NearbyObjectFlags::None;
    const std::optional<int32_t> items = StreamingWorldServices::LootItemCount(*loot);
    // An emptied container loses the Treasure flag at the next rebuild.
    return items && *items > 0 ? NearbyObjectFlags::Treasure : NearbyObjectFlags::None;
}

// --- region queries ---

NameHelper::BankTypes PlayerGPS::GetNameBankOfCurrentRegion() const
{
    return static_cast<NameHelper::BankTypes>(MapsFile::RegionRaces()[static_cast<size_t>(CurrentRegionIndex())]);
}

Races PlayerGPS::GetRaceOfCurrentRegion() const
{
    // Reads the same table as the name bank, but races are numbered one higher: an entry of 2 is
    // bank 2 and race 3.
    return static_cast<Races>(MapsFile::RegionRaces()[static_cast<size_t>(CurrentRegionIndex())] + 1);
}

int32_t PlayerGPS::GetTempleOfCurrentRegion() const
{
    return MapsFile::RegionTemples()[static_cast<size_t>(CurrentRegionIndex())];
}

// Shared by the people and court queries. The query name serves only the error text. Without the
// hook the list stays empty, so the call throws just as it does for two or more matches.
int32_t PlayerGPS::FindSingleFaction(int32_t type, int32_t socialGroup, int32_t guildGroup, const char* query) const
{
    std::vector<FactionFile::FactionData> found;
    if (StreamingWorldServices::FindFactions)
        found = StreamingWorldServices::FindFactions(type, socialGroup, guildGroup, CurrentRegionIndex());
    if (found.size() != 1)
        throw std::runtime_error(fmt::format("{0}() did not find exactly 1 match.", query));
    return found.front().id;
}

int32_t PlayerGPS::GetPeopleOfCurrentRegion() const
{
    return FindSingleFaction(15, 0, 4, "GetPeopleOfCurrentRegion");
}

int32_t PlayerGPS::GetCourtOfCurrentRegion() const
{
    return FindSingleFaction(14, 3, 15, "GetCourtOfCurrentRegion");
}

FactionFile::FactionData PlayerGPS::RegionFaction() const
{
    // Without the hook the caller gets a default record, so the faction and vampire clan queries
    // return its default values instead of throwing.
    FactionFile::FactionData data;
    if (StreamingWorldServices::GetRegionFaction)
        StreamingWorldServices::GetRegionFaction(CurrentRegionIndex(), data, true);
    return data;
}

int32_t PlayerGPS::GetCurrentRegionFaction() const
{
    return RegionFaction().id;
}

int32_t PlayerGPS::GetCurrentRegionVampireClan() const
{
    return RegionFaction().vam;
}

// --- events ---

void PlayerGPS::RaiseOnMapPixelChangedEvent(KMPosition mapPixel)
{
    // This and the five raise methods below are virtual and are called whether or not handlers
    // exist, so an override sees each change even when nobody listens.
    if (OnMapPixelChanged().Count() > 0)
        OnMapPixelChanged().Raise(mapPixel);
}

void PlayerGPS::RaiseOnRegionIndexChangedEvent(int32_t regionIndex)
{
    if (OnRegionIndexChanged().Count() > 0)
        OnRegionIndexChanged().Raise(regionIndex);
}

void PlayerGPS::RaiseOnClimateIndexChangedEvent(int32_t climateIndex)
{
    if (OnClimateIndexChanged().Count() > 0)
        OnClimateIndexChanged().Raise(climateIndex);
}

void PlayerGPS::RaiseOnPoliticIndexChangedEvent(int32_t politicIndex)
{
    if (OnPoliticIndexChanged().Count() > 0)
        OnPoliticIndexChanged().Raise(politicIndex);
}

void PlayerGPS::RaiseOnEnterLocationRectEvent(const KMLocation& location)
{
    // The reference from CheckLocationRect is to a local copy that ends with that call; a handler
    // that needs the location later must copy it.
    if (OnEnterLocationRect().Count() > 0)
        OnEnterLocationRect().Raise(location);
}

void PlayerGPS::RaiseOnExitLocationRectEvent()
{
    if (OnExitLocationRect().Count() > 0)
        OnExitLocationRect().Raise();
}

} // namespace km

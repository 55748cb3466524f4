/*
 * Builds a whole dungeon under one component and then answers questions about it. SetDungeon
 * copies the location into the summary, picks a texture table, lays out the blocks and raises the
 * event once everything is in place. The layout writes water level and castle flag back into the
 * summary's blocks, so GetBlockData returns more than the location supplied. Door clean-up comes
 * after the block loop because it compares doors across blocks. The position and block queries
 * read the summary, so they have nothing to find until SetDungeon has run.
 */
#include "scene/dungeons/KorvanmereDungeon.h"

#include "classic_data/world/WorldMapServices.h"
#include "core/content/IContentReader.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Random.h"
#include "engine/scene/SceneObject.h"
#include "scene/Billboard.h"
#include "scene/RootReady.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/dungeons/KorvanmereRDBBlock.h"
#include "scene/dungeons/RDBLayout.h"
#include "scene/factory/KorvanmereMesh.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/readers/MeshReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <stdexcept>

namespace km {

namespace {

constexpr const char* notReadyMessage =
    "KorvanmereDungeon: KorvanmereCore component is not ready. Have you set your Vessa2 path?";
constexpr std::array<int32_t, 14> mainStoryDungeons = {1001,      2352284,   6634853,   9570447,   19021260,
                                                       43196334,  83032363,  187853213, 207828842, 336619236,
                                                       630439035, 701948302, 728811286, 1291010263};
constexpr float overlapDistance = 1.4f;
constexpr int16_t noWater = 10000;

// The local time as 100 ns ticks since year 1, as the classic seed uses it.
int64_t ClockTicks()
{
    // One tick is 100 ns, so one second after the start of 1970 gives 621355968010000000.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    constexpr int64_t ticksTo1970 = 621355968000000000LL;
    return ticksTo1970 + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

Event<KorvanmereDungeon*>& SetDungeonEvent()
{
    // Built on first use, so a handler can be added even during static initialization elsewhere.
    static Event<KorvanmereDungeon*> event;
    return event;
}

} // namespace

// While this is empty the system clock is used; a function that returns a fixed value makes the
// block seeds repeatable.
std::function<int64_t()> KorvanmereDungeon::LocalTimeTicks;

std::string KorvanmereDungeon::GetSceneName(const KMLocation& location)
{
    return fmt::format("KorvanmereDungeon [Region={0}, Name={1}]", location.RegionName, location.Name);
}

Event<KorvanmereDungeon*>& KorvanmereDungeon::OnSetDungeon() { return SetDungeonEvent(); }

void KorvanmereDungeon::Register() { WorldMapServices::IsMainStoryDungeon = &KorvanmereDungeon::IsMainStoryDungeon; }

// The hook set by Register stays in place.
void KorvanmereDungeon::ResetStatics()
{
    SetDungeonEvent().Clear();
    LocalTimeTicks = nullptr;
}

// The km:: prefix reaches the free function; without it the name would find this member, which
// takes no arguments.
bool KorvanmereDungeon::RootReady() { return km::RootReady(kmCore, notReadyMessage); }

// Looks at direct children only, which is where LayoutDungeon parents its blocks.
std::vector<KorvanmereStaticDoors*> KorvanmereDungeon::StaticDoorCollections() const
{
    std::vector<KorvanmereStaticDoors*> collections;
    for (Transform* child : transform().children())
    {
        SceneObject& block = child->sceneObject();
        if (block.IsDestroyed() || !block.activeInHierarchy())
            continue;
        if (auto* doors = block.GetComponent<KorvanmereStaticDoors>())
            collections.push_back(doors);
    }
    return collections;
}

// Without a ready core this returns before the other checks, with no exception and nothing set.
// isSet turns true only after the layout finishes, so an exception on the way leaves the component
// unset.
void KorvanmereDungeon::SetDungeon(const KMLocation& location, bool importEnemies)
{
    if (!RootReady())
        return;
    if (isSet)
        throw std::runtime_error("This location has already been set.");
    if (!location.Loaded)
        throw std::runtime_error("KMLocation not loaded.");
    if (!location.HasDungeon)
        throw std::runtime_error("KMLocation does not contain a dungeon.");

    // The layout works on this copy, so the marker and water results do not reach the caller's
    // location.
    summary = DungeonSummary{};
    summary.ID = location.MapTableData.MapId;
    summary.RegionName = location.RegionName;
    summary.LocationName = location.Name;
    summary.LocationData = location;
    summary.LocationType = location.MapTableData.LocationType;
    summary.DungeonType = location.MapTableData.DungeonType;

    // Disabled and Custom keep whatever DungeonTextureTable already holds. The choice must come
    // before the layout, which hands the table to each block as it is created.
    if (DungeonTextureUse == km::DungeonTextureUse::UseLocation_PartiallyImplemented)
        ChooseTextureTable(location);

    startMarker.Reset();
    LayoutDungeon(summary.LocationData, importEnemies);
    isSet = true;
    OnSetDungeon().Raise(this);
}

// A main-story dungeon gets the classic draw with 0 unless the setting is 2 or 4. Otherwise 0, 1
// and 2 go to the classic draw unchanged and other values use the alternate one, so at setting 3 a
// main-story dungeon is classic and the rest are alternate. The seeds are ids of the location, so
// a dungeon draws the same table again under the same setting and climate.
void KorvanmereDungeon::ChooseTextureTable(const KMLocation& location)
{
    const int32_t setting = KorvanmereCore::Settings().RandomDungeonTextures();
    const auto locationId = static_cast<int32_t>(location.Dungeon.RecordElement.Header.LocationId);
    if (IsMainStoryDungeon(summary.ID) && setting != 2 && setting != 4)
        DungeonTextureTable = DungeonTextureTables::RandomTextureTableClassic(locationId, 0);
    else if (setting == 0 || setting == 1 || setting == 2)
        DungeonTextureTable = DungeonTextureTables::RandomTextureTableClassic(locationId, setting);
    else
        DungeonTextureTable = DungeonTextureTables::RandomTextureTableAlternate(summary.ID);
    ApplyDungeonTextureTable();
}

// Retextures only meshes that already exist under the dungeon; blocks built later get the table
// from LayoutDungeon.
void KorvanmereDungeon::ApplyDungeonTextureTable()
{
    if (!RootReady())
        return;
    for (KorvanmereMesh* mesh : sceneObject().AllInDescendants<KorvanmereMesh>(true))
        mesh->SetDungeonTextures(DungeonTextureTable);
}

void KorvanmereDungeon::ResetDungeonTextureTable()
{
    DungeonTextureTable = DungeonTextureTables::DefaultTextureTable;
    ApplyDungeonTextureTable();
}

void KorvanmereDungeon::RandomiseDungeonTextureTable()
{
    // The alternate draw puts the engine generator back to where it stood after this seed was
    // taken, so repeated calls move on to further seeds instead of replaying one.
    const int32_t seed = Random::Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    DungeonTextureTable = DungeonTextureTables::RandomTextureTableAlternate(seed);
    ApplyDungeonTextureTable();
}

bool KorvanmereDungeon::IsMainStoryDungeon(int32_t mapId)
{
    return std::find(mainStoryDungeons.begin(), mainStoryDungeons.end(), mapId) != mainStoryDungeons.end();
}

void KorvanmereDungeon::LayoutDungeon(const KMLocation& location, bool importEnemies)
{
    (void)location;
    // Level 5 gives 0.25; level 20 and above give 1.
    const float monsterPower = std::clamp(static_cast<float>(DungeonServices::Level()) / 20.0f, 0.0f, 1.0f);
    // kmCore is used unchecked here and relies on the RootReady test in SetDungeon.
    const std::string& blockTemplate = kmCore->Option_DungeonBlockTemplate;
    // Taken by reference, because the water level and castle flag are stored in the block.
    for (KMLocation::DungeonBlock& block : summary.LocationData.Dungeon.Blocks)
    {
        const int64_t ticks = LocalTimeTicks ? LocalTimeTicks() : ClockTicks();
        // Only the low 32 bits are kept, so the seed can be negative: low bits of 0xFFFFFFFF
        // become -1.
        const auto seed = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ticks) & 0xFFFFFFFFu));
        SceneObject* root = SceneObjectHelper::CreateRDBBlockSceneObject(
            block.BlockName, DungeonTextureTable, block.IsStartingBlock, summary.DungeonType, monsterPower,
            RandomMonsterVariance, seed, blockTemplate, importEnemies);
        // A block that fails leaves its own cell empty; the others are still built.
        if (!root)
        {
            KorvanmereCore::LogMessage(fmt::format("KorvanmereDungeon: block {0} could not be laid out; skipped.",
                                                   block.BlockName));
            continue;
        }
        root->transform().SetParent(&transform());
        root->transform().SetPosition(Vector3(block.X * RDBLayout::RDBSide, 0.0f, block.Z * RDBLayout::RDBSide));
        if (!root->GetComponent<KorvanmereRDBBlock>())
        {
            // Without its block component the block has no markers and no water.
            KorvanmereCore::LogMessage(fmt::format("KorvanmereDungeon: kmBlock cannot be null. Block {0} has no "
                                                   "markers or water.",
                                                   block.BlockName));
            // FindMarkers throws without the component, so the no-water value is written here and
            // the block is passed over.
            block.WaterLevel = noWater;
            continue;
        }
        // Markers come first, because they set the WaterLevel that AddWater is given.
        FindMarkers(*root, block, block.IsStartingBlock);
        RDBLayout::AddWater(*root, root->transform().position(), block.WaterLevel);
    }
    RemoveOverlappingDoors();
}

// Water level and castle flag come from the billboard of the first start marker, whether or not
// this is the starting block. With no start marker, or one without a billboard, they stay at 10000
// and false. The assign flag only decides whether the markers also become the dungeon's own.
void KorvanmereDungeon::FindMarkers(SceneObject& blockRoot, KMLocation::DungeonBlock& block, bool assign)
{
    auto* kmBlock = blockRoot.GetComponent<KorvanmereRDBBlock>();
    if (!kmBlock)
        throw std::runtime_error("KorvanmereDungeon: kmBlock cannot be null.");
    const auto& starts = kmBlock->StartMarkers();
    const auto& enters = kmBlock->EnterMarkers();
    block.WaterLevel = noWater;
    block.CastleBlock = false;
    if (!starts.empty())
    {
        if (starts.size() > 1)
            KorvanmereCore::LogMessage("KorvanmereDungeon: Multiple 'Start' markers found. Using first marker.");
        if (assign)
            startMarker = starts.front();
        if (starts.front())
            if (const auto* sprite = starts.front()->GetComponent<Billboard>())
            {
                block.WaterLevel = sprite->Summary().WaterLevel;
                block.CastleBlock = sprite->Summary().CastleBlock;
            }
    }
    if (!enters.empty())
    {
        if (enters.size() > 1)
            KorvanmereCore::LogMessage("KorvanmereDungeon: Multiple 'Enter' markers found. Using first marker.");
        if (assign)
            enterMarker = enters.front();
    }
}

void KorvanmereDungeon::RemoveOverlappingDoors()
{
    // Holds the first exit door of each active block, then grows with each action door that is
    // kept. The door met first survives, and a removed door no longer counts: with doors met in
    // order at 0, 1 and 2 units along a line, the second goes (1 < 1.4) and the third stays, being
    // 2 from the first.
    std::vector<Vector3> points;
    for (KorvanmereStaticDoors* collection : StaticDoorCollections())
        for (size_t i = 0; i < collection->Doors.size(); ++i)
            if (collection->Doors[i].doorType == DoorTypes::DungeonExit)
            {
                // The door as its block holds it, so a starting block away
                // from the grid's origin is measured where it stands.
                points.push_back(collection->GetDoorPosition(static_cast<int32_t>(i)));
                break;
            }
    for (KorvanmereActionDoor* door : sceneObject().AllInDescendants<KorvanmereActionDoor>(true))
    {
        const Vector3 position = door->transform().position();
        const bool overlaps = std::any_of(points.begin(), points.end(), [&position](const Vector3& point) {
            return Vector3::Distance(point, position) < overlapDistance;
        });
        if (overlaps)
        {
            Object::Destroy(&door->sceneObject());
            KorvanmereCore::LogMessage(">Disabled overlapping action door");
        }
        else
        {
            points.push_back(position);
        }
    }
}

// Height is ignored. A cell includes its low edge but not its high one, so a point on a shared
// border belongs to one block. With the dungeon at the origin, a block at X = -1 covers x from
// -51.2 up to but not including 0.
int32_t KorvanmereDungeon::GetPlayerBlockIndex(const Vector3& position) const
{
    if (!summary.LocationData.Loaded)
        return -1;
    const Vector3 d = transform().position();
    const auto& blocks = summary.LocationData.Dungeon.Blocks;
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        const float x0 = blocks[i].X * RDBLayout::RDBSide + d.x;
        const float z0 = blocks[i].Z * RDBLayout::RDBSide + d.z;
        if (position.x >= x0 && position.x < x0 + RDBLayout::RDBSide && position.z >= z0 &&
            position.z < z0 + RDBLayout::RDBSide)
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool KorvanmereDungeon::GetBlockData(int32_t index, KMLocation::DungeonBlock& blockOut) const
{
    // Cleared first, so a false result leaves a default block. The -1 of GetPlayerBlockIndex can
    // be passed straight in and gives false.
    blockOut = KMLocation::DungeonBlock{};
    const auto& blocks = summary.LocationData.Dungeon.Blocks;
    if (!summary.LocationData.Loaded || index < 0 || index >= static_cast<int32_t>(blocks.size()))
        return false;
    blockOut = blocks[static_cast<size_t>(index)];
    return true;
}

// Region and location must both match, so a place of the same name in another region keeps its
// location name. Without a text provider the castles keep theirs too.
std::string KorvanmereDungeon::GetSpecialDungeonName() const
{
    std::string result = summary.LocationName;
    int32_t textId = 0;
    if (summary.RegionName == "Korvanmere" && summary.LocationName == "Korvanmere")
        textId = 475;
    else if (summary.RegionName == "Dererud" && summary.LocationName == "Dererud")
        textId = 476;
    else if (summary.RegionName == "Vivoruze" && summary.LocationName == "Vivoruze")
        textId = 477;
    if (textId != 0)
        if (const auto& provider = KorvanmereCore::Instance()->TextProvider())
            result = provider->GetText(textId);
    // Trailing dots go from either source: "Name.." becomes "Name".
    while (!result.empty() && result.back() == '.')
        result.pop_back();
    return result;
}

std::optional<std::vector<Vector3>> KorvanmereDungeon::GetAllDebuggerMarkerPositions()
{
    // The scan runs once and its result is kept, even an empty one, so the first call belongs
    // after SetDungeon.
    if (!debuggerMarkerPositions)
    {
        debuggerMarkerPositions.emplace();
        IContentReader* reader = KorvanmereCore::Instance()->ContentReader();
        constexpr float scale = MeshReader::GlobalScale;
        for (const KMLocation::DungeonBlock& block : summary.LocationData.Dungeon.Blocks)
        {
            KMBlock blockData;
            // A block whose record cannot be read adds no markers and does not stop the scan.
            if (!reader || !reader->GetBlock(block.BlockName, blockData))
                continue;
            for (const KMBlock::RdbObjectRoot& root : blockData.RdbBlock.ObjectRootList)
                for (const KMBlock::RdbObject& obj : root.RdbObjects)
                {
                    const auto& flat = obj.Resources.FlatResource;
                    if (obj.Type != KMBlock::RdbResourceTypes::Flat ||
                        flat.TextureArchive != SceneObjectHelper::EditorFlatArchive)
                        continue;
                    // Matching flats are placed on the block grid with Y negated; the dungeon's
                    // own position is not added.
                    const int32_t r = flat.TextureRecord;
                    if (r == 8 || r == 10 || r == 11 || r == 18)
                        debuggerMarkerPositions->push_back(Vector3(block.X * RDBLayout::RDBSide + obj.XPos * scale,
                                                                   -obj.YPos * scale,
                                                                   block.Z * RDBLayout::RDBSide + obj.ZPos * scale));
                }
        }
    }
    if (debuggerMarkerPositions->empty())
        return std::nullopt;
    return debuggerMarkerPositions;
}

} // namespace km

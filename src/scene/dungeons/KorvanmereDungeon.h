#pragma once

#include "classic_data/world/KMLocation.h"
#include "classic_data/world/KMRegion.h"
#include "engine/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "scene/dungeons/DungeonTextureTables.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class KorvanmereCore;
class KorvanmereStaticDoors;
class SceneObject;

// How a dungeon picks its texture table.
enum class DungeonTextureUse : int32_t
{
    Disabled = 0,
    UseLocation_PartiallyImplemented = 1,
    Custom = 2,
};

// At the root of a laid-out dungeon: keeps the dungeon's summary, chooses
// its texture table, lays out every block on a grid of 51.2-unit cells,
// finds the start and enter markers, floods the blocks that have water,
// removes action doors that overlap exit doors or each other, and answers
// which block holds a position. Set once.
class KorvanmereDungeon : public Component
{
public:
    struct DungeonSummary
    {
        int32_t ID = 0;
        std::string RegionName;
        std::string LocationName;
        KMLocation LocationData;
        KMRegion::LocationTypes LocationType = KMRegion::LocationTypes::TownCity;
        KMRegion::DungeonTypes DungeonType = KMRegion::DungeonTypes::NoDungeon;
    };

    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereDungeon>(*this); }

    km::DungeonTextureUse DungeonTextureUse = km::DungeonTextureUse::UseLocation_PartiallyImplemented;
    DungeonTextureTables::TextureTable DungeonTextureTable = DungeonTextureTables::DefaultTextureTable;
    int32_t RandomMonsterVariance = 4;

    // "KorvanmereDungeon [Region={0}, Name={1}]".
    static std::string GetSceneName(const KMLocation& location);
    // Raised after each SetDungeon with the component.
    static Event<KorvanmereDungeon*>& OnSetDungeon();
    // The seed of each block's random draws: the local time in 100 ns ticks
    // (replaceable for tests).
    static std::function<int64_t()> LocalTimeTicks;
    // Registers the main-story test with the world map reader.
    static void Register();
    // Forgets the event's handlers and the clock (used between tests).
    static void ResetStatics();

    const DungeonSummary& Summary() const { return summary; }
    SceneObject* StartMarker() const { return startMarker.Get(); }
    SceneObject* EnterMarker() const { return enterMarker.Get(); }
    // The exit-door components of the dungeon's active blocks.
    std::vector<KorvanmereStaticDoors*> StaticDoorCollections() const;

    // Lays the dungeon out. Throws std::runtime_error for a second set, a
    // location not loaded or one without a dungeon.
    void SetDungeon(const KMLocation& location, bool importEnemies);

    void ApplyDungeonTextureTable();
    void ResetDungeonTextureTable();
    void RandomiseDungeonTextureTable();

    static bool IsMainStoryDungeon(int32_t mapId);

    // The block whose cell holds the position, or -1.
    int32_t GetPlayerBlockIndex(const Vector3& position) const;
    bool GetBlockData(int32_t index, KMLocation::DungeonBlock& blockOut) const;
    // The display name of the three castles; the location name otherwise.
    std::string GetSpecialDungeonName() const;
    // Where the enter, start and quest markers of every block stand, from
    // the block records; none when there are none.
    std::optional<std::vector<Vector3>> GetAllDebuggerMarkerPositions();

private:
    bool RootReady();
    void ChooseTextureTable(const KMLocation& location);
    void LayoutDungeon(const KMLocation& location, bool importEnemies);
    void FindMarkers(SceneObject& blockRoot, KMLocation::DungeonBlock& block, bool assign);
    void RemoveOverlappingDoors();

    bool isSet = false;
    Handle<KorvanmereCore> kmCore;
    DungeonSummary summary;
    Handle<SceneObject> startMarker;
    Handle<SceneObject> enterMarker;
    std::optional<std::vector<Vector3>> debuggerMarkerPositions;
};

} // namespace km

#pragma once

#include "classic_data/tables/MobileTypes.h"
#include "engine/math/Vector3.h"
#include "scene/Symbol.h"
#include "scene/mobiles/ActorServices.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace km {

class HookLedger;

class SceneObject;

// Where quest resources may be placed.
enum class SiteTypes : int32_t
{
    None = 0,
    Town = 1,
    Dungeon = 2,
    Building = 3,
};

// A spot of a quest place: a flat position inside a dungeon block cell
// (dungeon blocks are 51.2 units apart) and the resources meant for it.
struct QuestMarker
{
    enum class MarkerTypes : int32_t
    {
        None = -1,
        QuestSpawn = 11,
        QuestItem = 18,
    };

    uint64_t questUID = 0;
    Symbol placeSymbol;
    MarkerTypes markerType = MarkerTypes::None;
    int32_t buildingKey = 0;
    Vector3 flatPosition;
    int32_t dungeonX = 0;
    int32_t dungeonZ = 0;
    uint64_t markerID = 0;
    std::vector<std::string> targetResources;

    // The marker's position inside its parent.
    Vector3 Position() const
    {
        return Vector3(static_cast<float>(dungeonX) * 51.2f + flatPosition.x, flatPosition.y,
                       static_cast<float>(dungeonZ) * 51.2f + flatPosition.z);
    }
};

// A quest's link to a site where it put people, items or foes: the quest,
// its place's symbol, and the site (a building of a location or one of its
// dungeons). Saved with the quests.
struct SiteLink
{
    uint64_t questUID = 0;
    Symbol placeSymbol;
    SiteTypes siteType = SiteTypes::None;
    int32_t mapId = 0;
    // The building key of a building site; 0 for dungeons.
    int32_t buildingKey = 0;
    // The dungeon's index in its location when the place chose one; else 0.
    int32_t magicNumberIndex = 0;
};

// A resource of a quest that the factory places, as the scene reads it: a
// person, a foe or an item, with what placing it reads (the quest engine's
// resource answers from its own fields). Attaching it (IQuestResourceLink)
// adds the quest's resource component to the object and links the resource back.
class IPlacedQuestResource : public IQuestResourceLink
{
public:
    enum class Kinds : int32_t
    {
        Other = 0,
        Person = 1,
        Foe = 2,
        Item = 3,
    };

    virtual Kinds PlacedKind() const = 0;

    // Person: an individual NPC, a questor (with its own sprite), or another
    // person drawn from its faction's flats (archive << 7 | record).
    virtual bool IsIndividualNPC() const = 0;
    virtual bool IsQuestor() const = 0;
    virtual int32_t QuestorArchive() const = 0;
    virtual int32_t QuestorRecord() const = 0;
    virtual bool IsFemale() const = 0;
    virtual int32_t FactionFlat1() const = 0;
    virtual int32_t FactionFlat2() const = 0;
    virtual int32_t FactionFlags() const = 0;
    virtual int32_t FactionIndex() const = 0;
    virtual const std::string& DisplayName() const = 0;

    // Foe.
    virtual MobileTypes FoeType() const = 0;
    virtual int32_t KillCount() const = 0;
    virtual int32_t SpawnCount() const = 0;

    // Item: its sprite in the world, its name, and its symbol as written.
    virtual int32_t WorldTextureArchive() const = 0;
    virtual int32_t WorldTextureRecord() const = 0;
    virtual const std::string& LongName() const = 0;
    virtual const std::string& SymbolText() const = 0;

    // Person: adds its static townsperson component with layout data from
    // the marker's flat position.
    virtual void AddStaticNPC(SceneObject& object, int32_t x, int32_t y, int32_t z) = 0;
    // Foe: re-arms its injured trigger.
    virtual void RearmInjured() = 0;
};

// A place of a quest: its selected marker and its quest spawn markers.
class IQuestPlace
{
public:
    virtual ~IQuestPlace() = default;
    virtual const QuestMarker& SelectedMarker() const = 0;
    virtual const std::vector<QuestMarker>& QuestSpawnMarkers() const = 0;
};

class IQuest
{
public:
    virtual ~IQuest() = default;
    virtual IQuestPlace* GetPlace(const std::string& symbol) = 0;
    virtual IPlacedQuestResource* GetPlacedResource(const std::string& symbol) = 0;
};

// What scene code asks of the quest machine and the save system above it.
// With nothing registered there are no site links and no quests, every
// quest counts as running (so quest foes' corpses stay) and no load is in
// progress.
struct QuestServices
{
    // The quest exists in the quest machine and is not tombstoned.
    static std::function<bool(uint64_t questUID)> IsQuestActive;
    static std::function<std::vector<SiteLink>(SiteTypes siteType, int32_t mapId, int32_t buildingKey)> GetSiteLinks;
    static std::function<IQuest*(uint64_t questUID)> GetQuest;
    // The resources that quest resource components in the scene (inactive
    // ones too) already stand for.
    static std::function<std::vector<const IPlacedQuestResource*>()> CollectPlacedResources;
    // A saved game is being loaded.
    static std::function<bool()> LoadInProgress;

    static bool QuestActive(uint64_t questUID) { return !IsQuestActive || IsQuestActive(questUID); }

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km

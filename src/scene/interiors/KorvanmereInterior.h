#pragma once

#include "classic_data/blocks/KMBlock.h"
#include "classic_data/world/KMLocation.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "scene/DiscoveredBuilding.h"
#include "scene/doors/StaticDoor.h"
#include "scene/readers/ClimateSwaps.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace km {

class KorvanmereCore;
class KorvanmereStaticDoors;
class ModelCombiner;
class SceneObject;
class Transform;

// At the root of a building interior: finds the building's interior
// records in its town block and lays out the models (merged where allowed,
// with ladders, shop shelves, bookshelves and house containers), the flats
// (lights, editor markers, treasure), the people, the inner doors and the
// spawn points; then answers where the doors and markers are. Built once
// per entry.
class KorvanmereInterior : public Component
{
public:
    // The editor flat record numbers with a meaning (any may occur).
    enum class InteriorMarkerTypes : int32_t
    {
        Rest = 4,
        Enter = 8,
        Treasure = 19,
        LadderBottom = 21,
        LadderTop = 22,
    };

    struct InteriorEditorMarker
    {
        InteriorMarkerTypes type = InteriorMarkerTypes::Enter;
        Handle<SceneObject> sceneObject;
    };

    static constexpr uint32_t ladderModelId = 41409;
    static constexpr uint8_t propModelType = 3;
    static constexpr const char* peopleFlats = "People Flats";
    static constexpr int32_t houseContainerObjectGroup = 418;
    static constexpr int32_t containerObjectGroupOffset = 41000;

    KorvanmereInterior();
    ~KorvanmereInterior() override;
    KorvanmereInterior(const KorvanmereInterior& other);
    KorvanmereInterior& operator=(const KorvanmereInterior&) = delete;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereInterior>(*this); }

    // "KorvanmereInterior [MapID={0}, BuildingKey={1}]".
    static std::string GetSceneName(const KMLocation& location, const StaticDoor& door);
    static std::string GetSceneName(int32_t mapID, int32_t buildingKey);

    // Lays the interior out. Throws std::runtime_error when the door's block
    // is not a town block of the current location or the building has no
    // interior models; nothing is laid out then.
    bool DoLayout(Transform* doorOwner, const StaticDoor& door, ClimateBases climateBase,
                  const DiscoveredBuilding& buildingData);
    // Only the models, for the automap's copy.
    bool DoLayoutAutomap(Transform* doorOwner, const StaticDoor& door, ClimateBases climateBase);

    Transform* DoorOwner() const { return doorOwner; }
    const StaticDoor& EntryDoor() const { return entryDoor; }
    // The block's building data of the entry door's record.
    KMLocation::BuildingData BuildingData() const;
    KorvanmereStaticDoors* ExteriorDoors() const;
    std::vector<InteriorEditorMarker> Markers() const { return markers; }
    std::vector<Vector3> SpawnPoints() const { return spawnPoints; }

    bool FindClosestInteriorDoor(const Vector3& position, Vector3& positionOut, Vector3& normalOut) const;
    bool FindLowestOuterInteriorDoor(Vector3& positionOut, Vector3& normalOut) const;
    bool FindClosestEnterMarker(const Vector3& position, Vector3& positionOut) const;
    // The first marker of the type, or with `random` each one by a coin
    // toss; the last one met when every toss failed.
    bool FindMarker(Vector3& positionOut, InteriorMarkerTypes type, bool random = false) const;
    std::vector<Vector3> FindMarkers(InteriorMarkerTypes type) const;
    bool FindClosestMarker(Vector3& positionOut, InteriorMarkerTypes type, const Vector3& position) const;

    // After resting: shows the people of a building that has opened meanwhile.
    void UpdateNpcPresence();
    bool GetRandomSpawnPoint(Vector3& localPositionOut) const;

private:
    void FindBlockData(const StaticDoor& door);
    void LayoutModels(const DiscoveredBuilding& buildingData, bool isAutomapRun);
    void AddFurnitureAction(SceneObject& object, const KMBlock::RmbBlock3dObjectRecord& obj,
                            const DiscoveredBuilding& buildingData);
    void LayoutFlats(const DiscoveredBuilding& buildingData);
    void LayoutPeople(const DiscoveredBuilding& buildingData);
    void LayoutActionDoors();
    void LayoutSpawnPoints();
    SceneObject* AddLight(const KMBlock::RmbBlockFlatObjectRecord& obj, Transform* parent);
    // The furniture load identity of a position, raised past ids already
    // taken in this interior.
    uint64_t FurnitureLoadID(int32_t buildingKey, int32_t x, int32_t y, int32_t z);
    bool MarkerPositions(InteriorMarkerTypes type, std::vector<Vector3>& out) const;

    Handle<KorvanmereCore> kmCore;
    KMBlock blockData;
    KMBlock::RmbSubRecord recordData;
    std::unique_ptr<ModelCombiner> combiner;
    ClimateBases climateBase = ClimateBases::Temperate;
    ClimateSeason climateSeason = ClimateSeason::Summer;
    std::vector<InteriorEditorMarker> markers;
    std::vector<Vector3> spawnPoints;
    StaticDoor entryDoor;
    Transform* doorOwner = nullptr;
    std::set<uint64_t> usedLoadIDs;
};

} // namespace km

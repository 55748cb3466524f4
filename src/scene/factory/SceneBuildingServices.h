#pragma once

#include "classic_data/blocks/KMBlock.h"
#include "classic_data/world/KMLocation.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "scene/doors/StaticDoor.h"
#include "scene/factory/MobileEnemy.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>

namespace km {

class HookLedger;

class SceneObject;
class Transform;
struct BuildingSummary;

// What the scene factory and the layouts ask of the subsystems above them:
// the player's custom activations and quest buildings, the rules' building
// names, the creatures' enemy records, the static townspeople and their
// quests, and the mods' replacement models, flats and doors. Each registers
// its part at start-up; with nothing registered: no custom activation, no
// quest building, empty building names, no enemy records, people flats stay
// plain sprites (with their people data, shown), and no replacement or
// custom door.
struct SceneBuildingServices
{
    // --- player activation ---
    // Whether a mod registered a custom activation for the model (under its
    // model object name) or for an object name.
    static std::function<bool(uint32_t modelId)> HasCustomModelActivation;
    static std::function<bool(const std::string& objectName)> HasCustomObjectActivation;
    // Whether an active quest site of the current map is the building (with
    // residencesOnly only building types 17-22 count).
    static std::function<bool(const BuildingSummary& building, bool residencesOnly)> IsActiveQuestBuilding;

    // --- rules ---
    // The display name of a building.
    static std::function<std::string(int32_t seed, KMLocation::BuildingTypes type, int32_t factionId,
                                     const std::string& locationName, const std::string& regionName)>
        GenerateBuildingName;

    // --- creatures ---
    // Every enemy record by id.
    static std::function<std::unordered_map<int32_t, MobileEnemy>()> BuildEnemyDict;

    // --- townspeople and quests ---
    // Makes the flat object a static townsperson (its layout data from the
    // flat, the map id and the location index), then lets the quest machine
    // link it to a quest person of its faction or hide it.
    static std::function<void(SceneObject& flat, const KMBlock::RmbBlockFlatObjectRecord& record, int32_t mapId,
                              int32_t locationIndex)>
        SetupStaticNPC;

    // --- mod replacement ---
    // A mod's replacement of a model placed by the matrix under the parent
    // (named "KorvanmereMesh [ID={0}] [Replacement]"); nullptr for none.
    static std::function<SceneObject*(uint32_t modelId, Transform* parent, const Matrix4x4& matrix)>
        ImportCustomSceneObject;
    // A mod's replacement of a flat standing at the position; nullptr for none.
    static std::function<SceneObject*(int32_t archive, int32_t record, const Vector3& position, Transform* parent,
                                      bool inDungeon)>
        ImportCustomFlatSceneObject;
    // Keeps (placed again at the position) or makes the replacement of a
    // flat among the parent's children, destroying replacements of other
    // flats there; nullptr when no mod replaces it (a restored loot pile's
    // picture).
    static std::function<SceneObject*(int32_t archive, int32_t record, Transform* parent, const Vector3& position,
                                      bool inDungeon)>
        SwapCustomFlatSceneObject;
    // Hands the classic doors to the custom doors of a replacement building;
    // true when they ask that the classic doors be left out.
    static std::function<bool(SceneObject& building, std::span<const StaticDoor> doors, int32_t buildingKey)>
        InitCustomDoors;

    // The registered answers, or the defaults above.
    static bool HasCustomActivation(uint32_t modelId);
    static bool HasCustomActivation(const std::string& objectName);
    static bool IsQuestBuilding(const BuildingSummary& building, bool residencesOnly);
    static SceneObject* ImportModel(uint32_t modelId, Transform* parent, const Matrix4x4& matrix);
    static SceneObject* ImportFlat(int32_t archive, int32_t record, const Vector3& position, Transform* parent,
                                   bool inDungeon);
    static SceneObject* SwapFlat(int32_t archive, int32_t record, Transform* parent, const Vector3& position,
                                 bool inDungeon);

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km

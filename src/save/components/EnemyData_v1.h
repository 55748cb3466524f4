#pragma once

#include "engine/json/JsonRecord.h"
#include "rules/entity/EntityTypes.h"
#include "rules/items/ItemData_v1.h"
#include "scene/factory/MobileEnemy.h"
#include "save/components/PlayerData_v1.h"

#include <string>
#include <vector>

namespace km {

std::span<const JsonEnumName<EntityTypes>> JsonEnumNames(EntityTypes);
std::span<const JsonEnumName<MobileEnemy::MobileGender>> JsonEnumNames(MobileEnemy::MobileGender);

// The saved state of an enemy, from which a new enemy object is made on load.
struct EnemyData_v1
{
    static constexpr const char* Version = "v1";
    uint64_t loadID = 0;
    std::string sceneObjectName;
    Vector3 currentPosition;
    Vector3 localPosition;
    Quaternion currentRotation;
    WorldContext worldContext = WorldContext::Nothing;
    Vector3 worldCompensation;
    bool isDead = false;
    int32_t startingHealth = 0;
    int32_t currentHealth = 0;
    int32_t currentFatigue = 0;
    int32_t currentMagicka = 0;
    EntityTypes entityType = EntityTypes::None;
    std::string careerName;
    int32_t careerIndex = 0;
    bool isHostile = false;
    bool hasEncounteredPlayer = false;
    bool questSpawn = false;
    MobileEnemy::MobileGender mobileGender = MobileEnemy::MobileGender::Unspecified;
    std::vector<ItemData_v1> items;
    std::vector<uint64_t> equipTable;
    // The quest link's typed record (quest uid, symbol, foe state); null
    // for an enemy without one.
    JsonText::Json questResource;
    bool alliedToPlayer = false;
    int32_t questFoeSpellQueueIndex = 0;
    int32_t questFoeItemQueueIndex = 0;
    bool dorezovovActive = false;
    int32_t team = 0;
    bool specialTransformationCompleted = false;
    // The live effect bundles, in order of assignment.
    std::vector<EffectBundleSaveData_v1> instancedEffectBundles;

    bool operator==(const EnemyData_v1&) const = default;
};

void WriteJson(JsonText::Json& json, const EnemyData_v1& record);
void ReadJson(const JsonText::Json& json, EnemyData_v1& record);

} // namespace km

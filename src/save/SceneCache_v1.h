#pragma once

#include "save/components/ActionDoorData_v1.h"
#include "save/components/LootContainerData_v1.h"

#include <string>
#include <vector>

namespace km {

// The cached state of one place the player left.
struct SceneCacheEntry_v1
{
    static constexpr const char* Version = "v1";
    std::string sceneName;
    std::vector<LootContainerData_v1> lootContainers;
    std::vector<ActionDoorData_v1> actionDoors;

    bool operator==(const SceneCacheEntry_v1&) const = default;
};

// The scene cache as saved: every cached place and the permanent scenes
// (rented rooms, owned houses and ship) whose entries outlive a move.
struct SceneCache_v1
{
    static constexpr const char* Version = "v1";
    std::vector<SceneCacheEntry_v1> sceneCache;
    std::vector<std::string> permanentScenes;

    bool operator==(const SceneCache_v1&) const = default;
};

void WriteJson(JsonText::Json& json, const SceneCacheEntry_v1& record);
void ReadJson(const JsonText::Json& json, SceneCacheEntry_v1& record);
void WriteJson(JsonText::Json& json, const SceneCache_v1& record);
void ReadJson(const JsonText::Json& json, SceneCache_v1& record);

} // namespace km

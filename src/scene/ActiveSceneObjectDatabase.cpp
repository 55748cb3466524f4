/*
 * Keeps one SceneObjectCache per kind of scene object and routes each registration or query to the
 * list of its kind. The array of lists is a single static, built on first use and reached through
 * Cache, so the named functions hold no state of their own. An object therefore shows up only in
 * queries for the kind it was registered under.
 */
#include "scene/ActiveSceneObjectDatabase.h"

#include <memory>

namespace km {

namespace {

// Indexed by Kind, so the names must stand in the order of the enum: Kind::Loot is 2 and takes the
// third name. A kind added without a name still compiles, but leaves a null pointer at the end of
// the array.
constexpr std::array<const char*, ActiveSceneObjectDatabase::KindCount> kCacheNames{
    "Enemy", "Civilian Mobile", "Loot", "Foe Spawner", "Static NPC", "Action Door", "RDB", "Billboard"};

using Caches = std::array<std::unique_ptr<SceneObjectCache>, ActiveSceneObjectDatabase::KindCount>;

Caches MakeCaches()
{
    Caches caches;
    for (size_t i = 0; i < caches.size(); ++i)
        caches[i] = std::make_unique<SceneObjectCache>(kCacheNames[i]);
    return caches;
}

// The function-local static is built at the first call, so objects may register during start-up
// without depending on the order in which other statics are initialised.
Caches& AllCaches()
{
    static Caches caches = MakeCaches();
    return caches;
}

} // namespace

SceneObjectCache& ActiveSceneObjectDatabase::Cache(Kind kind) { return *AllCaches()[static_cast<size_t>(kind)]; }

// Replaces the lists themselves instead of emptying them, so a reference obtained from Cache
// before this call is dangling afterwards and must be fetched again.
void ActiveSceneObjectDatabase::Reset() { AllCaches() = MakeCaches(); }

void ActiveSceneObjectDatabase::RegisterEnemy(SceneObject* enemy) { Cache(Kind::Enemy).AddObject(enemy); }
std::vector<SceneObject*> ActiveSceneObjectDatabase::GetActiveEnemyObjects(bool includeInactive)
{
    return Cache(Kind::Enemy).GetActiveObjects(includeInactive);
}

void ActiveSceneObjectDatabase::RegisterCivilianMobile(SceneObject* civilian)
{
    Cache(Kind::CivilianMobile).AddObject(civilian);
}
std::vector<SceneObject*> ActiveSceneObjectDatabase::GetActiveCivilianMobileObjects(bool includeInactive)
{
    return Cache(Kind::CivilianMobile).GetActiveObjects(includeInactive);
}

void ActiveSceneObjectDatabase::RegisterLoot(SceneObject* loot) { Cache(Kind::Loot).AddObject(loot); }
std::vector<SceneObject*> ActiveSceneObjectDatabase::GetActiveLootObjects(bool includeInactive)
{
    return Cache(Kind::Loot).GetActiveObjects(includeInactive);
}

void ActiveSceneObjectDatabase::RegisterFoeSpawner(SceneObject* spawner) { Cache(Kind::FoeSpawner).AddObject(spawner); }
std::vector<SceneObject*> ActiveSceneObjectDatabase::GetActiveFoeSpawnerObjects(bool includeInactive)
{
    return Cache(Kind::FoeSpawner).GetActiveObjects(includeInactive);
}

void ActiveSceneObjectDatabase::RegisterStaticNPC(SceneObject* npc) { Cache(Kind::StaticNPC).AddObject(npc); }
std::vector<SceneObject*> ActiveSceneObjectDatabase::GetActiveStaticNPCObjects(bool includeInactive)
{
    return Cache(Kind::StaticNPC).GetActiveObjects(includeInactive);
}

void ActiveSceneObjectDatabase::RegisterActionDoor(SceneObject* door) { Cache(Kind::ActionDoor).AddObject(door); }
std::vector<SceneObject*> ActiveSceneObjectDatabase::GetActiveActionDoorObjects(bool includeInactive)
{
    return Cache(Kind::ActionDoor).GetActiveObjects(includeInactive);
}

void ActiveSceneObjectDatabase::RegisterRDB(SceneObject* block) { Cache(Kind::RDB).AddObject(block); }
std::vector<SceneObject*> ActiveSceneObjectDatabase::GetActiveRDBObjects(bool includeInactive)
{
    return Cache(Kind::RDB).GetActiveObjects(includeInactive);
}

void ActiveSceneObjectDatabase::RegisterBillboard(SceneObject* billboard)
{
    Cache(Kind::Billboard).AddObject(billboard);
}
std::vector<SceneObject*> ActiveSceneObjectDatabase::GetActiveBillboardObjects(bool includeInactive)
{
    return Cache(Kind::Billboard).GetActiveObjects(includeInactive);
}

} // namespace km

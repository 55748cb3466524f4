#pragma once

#include "scene/SceneObjectCache.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace km {

class EnemyMotor;
class FoeSpawner;
class KorvanmereActionDoor;
class KorvanmereBillboard;
class KorvanmereEnemy;
class KorvanmereEntityBehaviour;
class KorvanmereLoot;
class KorvanmereStaticDoors;
class QuestResourceBehaviour;
class StaticNPC;

// The live scene objects of eight kinds, found without searching the
// scene. Objects register themselves when they are made; nothing
// unregisters: a destroyed object stops being returned and is purged at the
// next registration of its kind. Process-wide, made on first use and never
// cleared, also not across scene loads. Main thread callers; each list
// guards itself.
//
// Object queries return snapshots. Component queries are lazy sequences
// over the objects active in the hierarchy (disabled components included
// only with includeInactive). Each named component query is a template
// whose component type defaults to the kind's own type, so it compiles
// where that type is known; GetActiveComponents<T>(kind) asks for any
// other component type.
class ActiveSceneObjectDatabase
{
public:
    // In the order of the debug lines.
    enum class Kind : int32_t
    {
        Enemy,
        CivilianMobile,
        Loot,
        FoeSpawner,
        StaticNPC,
        ActionDoor,
        RDB,
        Billboard,
    };
    static constexpr size_t KindCount = 8;

    template <class T>
    using Components = SceneObjectCache::ComponentSequence<T>;

    // The list of a kind ("Enemy", "Civilian Mobile", "Loot", "Foe Spawner",
    // "Static NPC", "Action Door", "RDB", "Billboard").
    static SceneObjectCache& Cache(Kind kind);

    template <class T>
    static Components<T> GetActiveComponents(Kind kind, bool includeInactive)
    {
        return Cache(kind).GetActiveComponents<T>(includeInactive);
    }

    // --- enemies ---
    static void RegisterEnemy(SceneObject* enemy);
    static std::vector<SceneObject*> GetActiveEnemyObjects(bool includeInactive);
    template <class T = KorvanmereEntityBehaviour>
    static Components<T> GetActiveEnemyBehaviours(bool includeInactive)
    {
        return GetActiveComponents<T>(Kind::Enemy, includeInactive);
    }
    template <class T = KorvanmereEnemy>
    static Components<T> GetActiveEnemyEntities(bool includeInactive)
    {
        return GetActiveComponents<T>(Kind::Enemy, includeInactive);
    }
    template <class T = QuestResourceBehaviour>
    static Components<T> GetActiveEnemyQuestResourceBehaviours(bool includeInactive)
    {
        return GetActiveComponents<T>(Kind::Enemy, includeInactive);
    }
    template <class T = EnemyMotor>
    static Components<T> GetActiveEnemyMotors(bool includeInactive)
    {
        return GetActiveComponents<T>(Kind::Enemy, includeInactive);
    }

    // --- wandering townspeople ---
    static void RegisterCivilianMobile(SceneObject* civilian);
    static std::vector<SceneObject*> GetActiveCivilianMobileObjects(bool includeInactive);
    template <class T = KorvanmereEntityBehaviour>
    static Components<T> GetActiveCivilianMobileBehaviours(bool includeInactive)
    {
        return GetActiveComponents<T>(Kind::CivilianMobile, includeInactive);
    }

    // --- loot ---
    static void RegisterLoot(SceneObject* loot);
    static std::vector<SceneObject*> GetActiveLootObjects(bool includeInactive);
    template <class T = KorvanmereLoot>
    static Components<T> GetActiveLoot(bool includeInactive)
    {
        return GetActiveComponents<T>(Kind::Loot, includeInactive);
    }

    // --- foe spawners ---
    static void RegisterFoeSpawner(SceneObject* spawner);
    static std::vector<SceneObject*> GetActiveFoeSpawnerObjects(bool includeInactive);
    template <class T = FoeSpawner>
    static Components<T> GetActiveFoeSpawners(bool includeInactive)
    {
        return GetActiveComponents<T>(Kind::FoeSpawner, includeInactive);
    }

    // --- placed NPCs ---
    static void RegisterStaticNPC(SceneObject* npc);
    static std::vector<SceneObject*> GetActiveStaticNPCObjects(bool includeInactive);
    template <class T = StaticNPC>
    static Components<T> GetActiveStaticNPCs(bool includeInactive)
    {
        return GetActiveComponents<T>(Kind::StaticNPC, includeInactive);
    }
    template <class T = QuestResourceBehaviour>
    static Components<T> GetActiveStaticNPCQuestResourceBehaviours(bool includeInactive)
    {
        return GetActiveComponents<T>(Kind::StaticNPC, includeInactive);
    }

    // --- action doors ---
    static void RegisterActionDoor(SceneObject* door);
    static std::vector<SceneObject*> GetActiveActionDoorObjects(bool includeInactive);
    template <class T = KorvanmereActionDoor>
    static Components<T> GetActiveActionDoors(bool includeInactive)
    {
        return GetActiveComponents<T>(Kind::ActionDoor, includeInactive);
    }

    // --- dungeon blocks ---
    static void RegisterRDB(SceneObject* block);
    static std::vector<SceneObject*> GetActiveRDBObjects(bool includeInactive);
    template <class T = KorvanmereStaticDoors>
    static Components<T> GetActiveRDBStaticDoors(bool includeInactive)
    {
        return GetActiveComponents<T>(Kind::RDB, includeInactive);
    }

    // --- sprites ---
    static void RegisterBillboard(SceneObject* billboard);
    static std::vector<SceneObject*> GetActiveBillboardObjects(bool includeInactive);
    template <class T = KorvanmereBillboard>
    static Components<T> GetActiveBillboards(bool includeInactive)
    {
        return GetActiveComponents<T>(Kind::Billboard, includeInactive);
    }

    // The debug line of each list, enemies first, each computed when the
    // enumeration reaches it.
    class DebugLines
    {
    public:
        class iterator
        {
        public:
            using value_type = std::string;
            using difference_type = std::ptrdiff_t;

            iterator() = default;
            explicit iterator(size_t index) : index_(index) {}
            std::string operator*() const { return Cache(static_cast<Kind>(index_)).GetDebugString(); }
            iterator& operator++()
            {
                ++index_;
                return *this;
            }
            void operator++(int) { ++index_; }
            friend bool operator==(const iterator& it, std::default_sentinel_t) { return it.index_ >= KindCount; }

        private:
            size_t index_ = KindCount;
        };

        iterator begin() const { return iterator(0); }
        std::default_sentinel_t end() const { return {}; }
    };
    static DebugLines GetCacheDebugLines() { return {}; }

    // Empty lists again (used between tests; the game never clears them).
    static void Reset();
};

} // namespace km

#pragma once

#include "engine/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "scene/Symbol.h"

#include <cstdint>

namespace km {

class Foe;
class KorvanmereEntityBehaviour;
class Quest;
class QuestResource;

// Ties a scene object to a quest resource: a quest person's sprite, each
// enemy of a quest foe, a quest item lying in the world, a town or dungeon
// NPC that is an individual questor. It keeps only the quest's uid and the
// resource's symbol and finds the resource when needed, so it survives the
// quest being saved and loaded. It passes the player's clicks on, and on a
// foe's enemy carries out each frame what the quest asked of the foe
// (hidden, spells and items queued, restrained, injured, killed).
class QuestResourceBehaviour : public Component
{
public:
    static constexpr const char* className = "QuestResourceBehaviour";

    // Saved with the enemy that carries the component.
    struct QuestResourceSaveData_v1
    {
        uint64_t questUID = 0;
        Symbol targetSymbol;
        bool isFoeDead = false;
        int32_t foeSpellQueuePosition = 0;
        int32_t foeItemQueuePosition = 0;
        bool isAttackableByAI = true;

        bool operator==(const QuestResourceSaveData_v1&) const = default;
    };
    using SaveData_v1 = QuestResourceSaveData_v1;

    uint64_t QuestUID() const { return questUID; }
    const Symbol& TargetSymbol() const { return targetSymbol; }
    bool IsFoeDead() const { return isFoeDead; }
    bool IsAttackableByAI() const { return isAttackableByAI; }
    void SetIsAttackableByAI(bool value) { isAttackableByAI = value; }
    // The cached quest and resource; nullptr until found, and once the
    // quest has left the quest machine.
    Quest* TargetQuest() const;
    QuestResource* TargetResource() const;
    KorvanmereEntityBehaviour* EnemyEntityBehaviour() const { return enemyEntityBehaviour.Get(); }

    // Stores the resource's quest uid and symbol; nothing for none. The
    // caller links the resource back to this component.
    void AssignResource(QuestResource* resource);
    // Finds the quest by uid and the resource by symbol; false while either
    // is missing.
    bool CacheTarget();
    // The player clicked the object: true when a quest resource took it.
    bool DoClick();

    QuestResourceSaveData_v1 GetSaveData() const;
    void RestoreSaveData(const QuestResourceSaveData_v1& data);

    Event<QuestResourceBehaviour*>& OnSceneObjectDestroy() { return onSceneObjectDestroy; }
    void RaiseOnSceneObjectDestroyEvent();

    // --- steps of the click and of the foe's frame ---
    // Puts the clicked item into the player's items and hides it.
    void TransferWorldItemToPlayer();
    // Marks clicked every person of an active quest that is the individual
    // NPC of the faction; true when one was.
    bool ClickAllIndividualNPCs(int32_t factionID);
    void CastSpellQueue(Foe& foe, KorvanmereEntityBehaviour& behaviour);
    // Gives this enemy its copies of the items queued since the last call.
    void AddItemQueue(Foe& foe, KorvanmereEntityBehaviour& behaviour);

    // One frame's work (what Update runs), for callers that drive it.
    void RunFrame();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateFoe(Foe& foe, KorvanmereEntityBehaviour& behaviour);
    // Drops the cache when its quest has left the quest machine.
    void ValidateCache();

    uint64_t questUID = 0;
    Symbol targetSymbol;
    bool isFoeDead = false;
    bool restraintApplied = false;
    int32_t foeSpellQueuePosition = 0;
    int32_t foeItemQueuePosition = 0;
    bool isAttackableByAI = true;
    Quest* targetQuest = nullptr;
    QuestResource* targetResource = nullptr;
    Handle<KorvanmereEntityBehaviour> enemyEntityBehaviour;
    Event<QuestResourceBehaviour*> onSceneObjectDestroy;
};

} // namespace km

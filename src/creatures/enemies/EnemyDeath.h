#pragma once

#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>

namespace km {

class EnemyEntity;
class KorvanmereEntity;
class KorvanmereEntityBehaviour;
class MobileUnit;

// Turns a slain enemy into a lootable corpse. When the enemy's entity dies
// the death completes on the first frame the quest side allows it (a quest
// foe waits until its quest marks it dead): the enemy is switched off, the
// HUD names it, a corpse takes its unequipped armour and clothing and all
// its items, the body falls with a thud, and OnEnemyDeath is raised once.
// A corpse the factory refuses is logged; the death still completes and
// the items stay with the entity. Main thread only.
class EnemyDeath : public Component
{
public:
    static constexpr int32_t bodyFallSound = 15;

    // Raised once per completed death with the component as sender.
    static Event<EnemyDeath&>& OnEnemyDeath();

    std::unique_ptr<Component> Clone() const override { return std::make_unique<EnemyDeath>(); }

    // Completes the death now (or waits, for a quest foe not yet dead).
    void CompleteDeath();
    bool PerformDeath() const { return performDeath; }

    void EntityBehaviour_OnSetEntity(KorvanmereEntity* oldEntity, KorvanmereEntity* newEntity);
    void EnemyEntity_OnDeath(KorvanmereEntity& entity);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Handle<MobileUnit> mobile;
    Handle<KorvanmereEntityBehaviour> entityBehaviour;
    EnemyEntity* enemyEntity = nullptr;
    bool performDeath = false;
    Connection onSetEntity;
    Connection onDeath;
};

} // namespace km

#pragma once

#include "engine/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "rules/entity/EntityTypes.h"

#include <cstdint>
#include <memory>

namespace km {

class KorvanmereEntity;
class SceneObject;

// Puts a rules entity into the world: it makes the entity of its type
// (a player or a civilian; enemies are given theirs), runs the entity's
// frame and fixed-step work, announces every replacement of its entity
// (OnSetEntity, before the new one is stored) and is the one door through
// which effects and other sources deal health, fatigue and magicka damage.
// After each such hit it reacts to the attack: an attacker's normal-power
// concealment breaks, and an attack by the player records crimes against
// townsfolk and the city watch, traps souls in Derur's Star and turns
// enemies hostile.
class KorvanmereEntityBehaviour : public Component
{
public:
    // The wanted entity type (set on the template or by the enemy set-up).
    EntityTypes EntityType = EntityTypes::None;

    KorvanmereEntityBehaviour() = default;
    ~KorvanmereEntityBehaviour() override;

    const std::shared_ptr<KorvanmereEntity>& Entity() const { return entity; }
    // Raises OnSetEntity(old, new) when it has handlers, then stores the new entity.
    void SetEntity(std::shared_ptr<KorvanmereEntity> value);
    // The loot container the entity's corpse left (set by enemy death).
    SceneObject* CorpseLootContainer() const { return corpseLootContainer; }
    void SetCorpseLootContainer(SceneObject* value) { corpseLootContainer = value; }
    EntityTypes LastEntityType() const { return lastEntityType; }

    // None drops the entity, CivilianNPC and Player make a new one, the
    // other types keep the current one; then the type is the last applied
    // and a remaining entity takes its defaults.
    void SetEntityType(EntityTypes type);

    // The object has an enemy motor that is hostile.
    bool IsHostileEnemy() const;

    // Health damage: the entity loses it, the attack is handled, and blood
    // shows at the position when asked and the object can bleed.
    void DamageHealthFromSource(KorvanmereEntityBehaviour* sourceEntityBehaviour, int32_t amount, bool showBlood,
                                const Vector3& bloodPosition);
    // Fatigue damage from an effect reaches only hostile enemies and the
    // player; with `assignMultiplier` the amount is in whole points.
    void DamageFatigueFromEffect(KorvanmereEntityBehaviour* caster, int32_t amount, bool assignMultiplier);
    void DamageFatigueFromSource(KorvanmereEntityBehaviour* sourceEntityBehaviour, int32_t amount,
                                 bool assignMultiplier);
    void DamageMagickaFromSource(KorvanmereEntityBehaviour* sourceEntityBehaviour, int32_t amount);
    // The consequences of an attack by the source on this entity.
    void HandleAttackFromSource(KorvanmereEntityBehaviour* sourceEntityBehaviour);

    Event<KorvanmereEntity*, KorvanmereEntity*>& OnSetEntity() { return onSetEntity; }
    void RaiseOnSetEntityHandler(KorvanmereEntity* oldEntity, KorvanmereEntity* newEntity);

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    EntityTypes lastEntityType = EntityTypes::None;
    std::shared_ptr<KorvanmereEntity> entity;
    SceneObject* corpseLootContainer = nullptr;
    Event<KorvanmereEntity*, KorvanmereEntity*> onSetEntity;
};

} // namespace km

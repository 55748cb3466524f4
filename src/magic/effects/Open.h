#pragma once

#include "magic/effects/DescribedEffect.h"
#include "magic/effects/DoorSpellEffect.h"

#include <cstdint>

namespace km {

// Waits for the next door the player activates: unlocks it when the
// entity's level reaches its lock (any lock when cast from the skeleton
// key) and swings it open. Also answers a town building's locked front
// door. The open spell's only chance roll is made as it starts waiting
// (and again after a load); one cast from an item never fails.
class Open : public DescribedEffect<Open, DoorSpellEffect>
{
public:
    static constexpr const char* EffectKey = "Open";
    static VitalEffectTexts Texts() { return {"open", nullptr, 1565, 1265}; }
    // The skeleton key's world picture.
    static constexpr int32_t skeletonKeyArchive = 432;
    static constexpr int32_t skeletonKeyRecord = 20;

    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    void Resume(const EffectSaveData_v1& effectData, EntityEffectManager* manager,
                KorvanmereEntityBehaviour* caster) override;
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void TriggerOpenEffect(KorvanmereActionDoor& actionDoor);
    // Whether the player's level reaches the building's lock; spends the
    // effect either way. A spent effect still answers until it is removed.
    bool TriggerExteriorOpenEffect(int32_t buildingLockValue);
    bool CastByItem() const { return castByItem; }
    bool CastBySkeletonKey() const { return castBySkeletonKey; }

protected:
    void SetProperties() override;
    void StartWaitingForDoor();
    void CheckCastByItem();

private:
    bool castByItem = false;
    bool castBySkeletonKey = false;
};

} // namespace km

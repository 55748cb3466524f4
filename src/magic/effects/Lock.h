#pragma once

#include "magic/effects/DescribedEffect.h"
#include "magic/effects/DoorSpellEffect.h"

namespace km {

// Waits for the next door the player activates and locks it at the
// caster's level (closing it when open); an already locked door is left
// as it is. Either way the spell is spent.
class Lock : public DescribedEffect<Lock, DoorSpellEffect>
{
public:
    static constexpr const char* EffectKey = "Lock";
    static VitalEffectTexts Texts() { return {"lock", nullptr, 1564, 1264}; }

    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    void Resume(const EffectSaveData_v1& effectData, EntityEffectManager* manager,
                KorvanmereEntityBehaviour* caster) override;
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void TriggerLockEffect(KorvanmereActionDoor& actionDoor);

protected:
    void SetProperties() override;
    void StartWaitingForDoor();
};

} // namespace km

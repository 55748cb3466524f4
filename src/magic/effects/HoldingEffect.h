#pragma once

#include "magic/EntityEffectManager.h"
#include "magic/IncumbentEffect.h"
#include "magic/effects/DescribedEffect.h"
#include "rules/entity/KorvanmereEntity.h"

namespace km {

// An effect that holds one of its entity's per-frame states on for its
// rounds (paralysed, silenced): set again every frame, as the entity clears
// it before the constant effects run, and cleared at the end. The player is
// told once per effect (and once more after a load); a target the player
// holds reacts as to the player's attack, every frame. A second cast of the
// same kind adds its rounds to the incumbent. Derived gives the state's
// setter (SetHeld) and shows the player's line (ShowHeldLine).
template <class Derived>
class HoldingEffect : public DescribedEffect<Derived, IncumbentEffect>
{
public:
    void Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster) override
    {
        IncumbentEffect::Start(newManager, newCaster);
        this->PlayerAggro();
    }
    void Resume(const EffectSaveData_v1& effectData, EntityEffectManager* newManager,
                KorvanmereEntityBehaviour* newCaster) override
    {
        IncumbentEffect::Resume(effectData, newManager, newCaster);
        Hold();
    }
    void ConstantEffect() override
    {
        IncumbentEffect::ConstantEffect();
        Hold();
    }
    void End() override
    {
        IncumbentEffect::End();
        if (KorvanmereEntity* entity = this->manager ? this->manager->Entity() : nullptr)
            Derived::SetHeld(*entity, false);
    }
    bool IsLikeKind(const IncumbentEffect& other) const override
    {
        return dynamic_cast<const Derived*>(&other) != nullptr;
    }
    void AddState(IncumbentEffect& incumbent) override
    {
        incumbent.SetRoundsRemaining(incumbent.RoundsRemaining() + this->RoundsRemaining());
    }

private:
    void Hold()
    {
        KorvanmereEntity* entity = this->manager ? this->manager->Entity() : nullptr;
        if (!entity)
            return;
        Derived::SetHeld(*entity, true);
        this->PlayerAggro();
        if (awakeAlert && this->manager->IsPlayerEntity())
        {
            Derived::ShowHeldLine();
            awakeAlert = false;
        }
    }

    bool awakeAlert = true;
};

} // namespace km

/*
 * Declares a healing effect that builds on the shared vital effect base and overrides how it
 * starts, recognizes and merges with a like casting, and acts each round.
 */
#pragma once

#include "magic/effects/VitalEffect.h"
#include "magic/IncumbentEffect.h"

namespace km {

// Health restored each round (one incumbent per equal settings).
class Regenerate : public VitalEffect<Regenerate, IncumbentEffect>
{
public:
    static constexpr const char* EffectKey = "Regenerate";
    static VitalEffectTexts Texts() { return {"regenerate", nullptr, 1566, 1266}; }
    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void AddState(IncumbentEffect& incumbent) override;
    void MagicRound() override;

protected:
    void SetProperties() override;
};

} // namespace km

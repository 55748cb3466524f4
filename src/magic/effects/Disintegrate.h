/*
 * Declares an effect that takes all of its target's health in a magic round.
 */
#pragma once

#include "magic/effects/VitalEffect.h"

namespace km {

// Death outright, on a chance.
class Disintegrate : public VitalEffect<Disintegrate, BaseEntityEffect>
{
public:
    static constexpr const char* EffectKey = "Disintegrate";
    // The subgroup is nullptr because this effect has none.
    static VitalEffectTexts Texts() { return {"disintegrate", nullptr, 1515, 1215}; }
    void MagicRound() override;

protected:
    void SetProperties() override;
};

} // namespace km

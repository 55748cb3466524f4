#pragma once

#include "magic/effects/DescribedEffect.h"

namespace km {

// The classic shape-change effect the lycanthrope's spell carries: as it
// is cast (its first round runs at once) a lycanthrope player changes to
// the beast or back, within the curse's daily limit; anyone else sees
// nothing happen. The effect then leaves at the next round.
class MorphSelf : public DescribedEffect<MorphSelf, BaseEntityEffect>
{
public:
    static constexpr const char* EffectKey = "MorphSelf";
    static VitalEffectTexts Texts() { return {"morphSelf", nullptr, 1579, 1279}; }

    void MagicRound() override;

protected:
    void SetProperties() override;
};

} // namespace km

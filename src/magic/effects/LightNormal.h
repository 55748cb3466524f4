#pragma once

#include "engine/scene/Handle.h"
#include "magic/IncumbentEffect.h"
#include "magic/MagicCandleBehaviour.h"
#include "magic/effects/DescribedEffect.h"

namespace km {

// The light spell: a magic candle floats before the player while it runs
// (a light on anyone else makes none). One candle per entity: a second
// cast only lengthens the first; a load makes a new one (the old one
// removes itself as the load starts).
class LightNormal : public DescribedEffect<LightNormal, IncumbentEffect>
{
public:
    static constexpr const char* EffectKey = "Light";
    static VitalEffectTexts Texts() { return {"light", nullptr, 1563, 1263}; }
    static constexpr float candleDistance = 1.4f;
    static constexpr float candleHeightFactor = 0.25f;

    void Resume(const EffectSaveData_v1& effectData, EntityEffectManager* manager,
                KorvanmereEntityBehaviour* caster) override;
    void End() override;
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void AddState(IncumbentEffect& incumbent) override;

    // The candle of this effect; nullptr when it has none (or it is gone).
    MagicCandleBehaviour* Candle() const { return magicCandle.Get(); }

protected:
    void SetProperties() override;
    // The candle is made once the effect holds the incumbent role, so that
    // a cast that merges into a running light makes none.
    void BecomeIncumbent() override { StartLight(); }

private:
    void StartLight();
    void StartMagicCandle();
    void EndLight();

    bool lightStarted = false;
    Handle<MagicCandleBehaviour> magicCandle;
};

} // namespace km

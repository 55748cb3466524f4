#pragma once

#include "magic/IncumbentEffect.h"
#include "magic/effects/DescribedEffect.h"

namespace km {

// Keeps the entity from readying or casting spells for its rounds; the
// player is told once. A target the player silences reacts as to the
// player's attack, every frame, as a paralysed one does.
class Silence : public DescribedEffect<Silence, IncumbentEffect>
{
public:
    static constexpr const char* EffectKey = "Silence";
    static VitalEffectTexts Texts() { return {"silence", nullptr, 1567, 1267}; }

    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    void Resume(const EffectSaveData_v1& effectData, EntityEffectManager* manager,
                KorvanmereEntityBehaviour* caster) override;
    void End() override;
    void ConstantEffect() override;
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void AddState(IncumbentEffect& incumbent) override;

protected:
    void SetProperties() override;

private:
    void StartSilence();
    void EndSilence();

    bool awakeAlert = true;
};

} // namespace km

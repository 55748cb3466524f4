#pragma once

#include "magic/IncumbentEffect.h"
#include "magic/effects/DescribedEffect.h"

namespace km {

// Points that soak up damage before it reaches health. A recast tops the
// live shield up to at most its first size and adds its rounds; a shield
// that breaks gives up its place, so the next cast starts a new one.
class Shield : public DescribedEffect<Shield, IncumbentEffect>
{
public:
    static constexpr const char* EffectKey = "Shield";
    static VitalEffectTexts Texts() { return {"shield", nullptr, 1590, 1290}; }

    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void AddState(IncumbentEffect& incumbent) override;
    // Takes the damage; answers the part that still reaches health.
    int32_t DamageShield(int32_t amount);
    int32_t StartingShield() const { return startingShield; }
    int32_t ShieldRemaining() const { return shieldRemaining; }

    nlohmann::json GetSaveData() const override;
    void RestoreSaveData(const nlohmann::json& dataIn) override;

protected:
    void SetProperties() override;

private:
    int32_t startingShield = 0;
    int32_t shieldRemaining = 0;
};

} // namespace km

#pragma once

#include "magic/IncumbentEffect.h"
#include "magic/effects/DescribedEffect.h"

namespace km {

enum class MobileTypes : int32_t;

// Marks a monster so that its soul goes into an empty soul gem (or an empty
// Derur's Star) when it dies. The chance is rolled at the death, not at the
// cast. On anything but a monster the mark does not hold.
class SoulTrap : public DescribedEffect<SoulTrap, IncumbentEffect>
{
public:
    static constexpr const char* EffectKey = "SoulTrap";
    static VitalEffectTexts Texts() { return {"soulTrap", nullptr, 1603, 1303}; }

    bool ChanceSuccess() const override { return true; }
    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    void Resume(const EffectSaveData_v1& effectData, EntityEffectManager* manager,
                KorvanmereEntityBehaviour* caster) override;
    void ConstantEffect() override;
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void AddState(IncumbentEffect& incumbent) override;

    // The effect's own chance, rolled when the marked monster dies.
    bool RollTrapChance();
    // Stores the soul in the player's first empty Derur's Star, else (unless
    // `derursStarOnly`) in the first empty soul gem; true when stored.
    static bool FillEmptyTrapItem(MobileTypes soulType, bool derursStarOnly);

protected:
    void SetProperties() override;
    void BecomeIncumbent() override;
};

} // namespace km

#pragma once

#include "magic/IncumbentEffect.h"
#include "magic/effects/DescribedEffect.h"
#include "magic/effects/HoldingEffect.h"

namespace km {

// Holds the entity still for its rounds; the player is told once. A target
// the player paralyses reacts as to the player's attack, every frame.
class Paralyze : public HoldingEffect<Paralyze>
{
public:
    static constexpr const char* EffectKey = "Paralyze";
    static VitalEffectTexts Texts() { return {"paralyze", nullptr, 1502, 1202}; }
    static void SetHeld(KorvanmereEntity& entity, bool held) { entity.SetIsParalyzed(held); }
    static void ShowHeldLine();

protected:
    void SetProperties() override;
};

// Makes the entity immune to paralysis while it runs, which also lifts a
// running paralysis.
class FreeAction : public DescribedEffect<FreeAction, IncumbentEffect>
{
public:
    static constexpr const char* EffectKey = "FreeAction";
    static VitalEffectTexts Texts() { return {"freeAction", nullptr, 1576, 1276}; }

    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    void Resume(const EffectSaveData_v1& effectData, EntityEffectManager* manager,
                KorvanmereEntityBehaviour* caster) override;
    void End() override;
    void ConstantEffect() override;
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void AddState(IncumbentEffect& incumbent) override;

protected:
    void SetProperties() override;
    void SetPotionProperties() override;

private:
    void SetImmune(bool value);
};

// Ends the entity's first live paralysis in each of its rounds.
class CureParalyzation : public DescribedEffect<CureParalyzation, BaseEntityEffect>
{
public:
    static constexpr const char* EffectKey = "Cure-Paralyzation";
    static VitalEffectTexts Texts() { return {"cure", "paralyzation", 1511, 1211}; }

    void MagicRound() override;

protected:
    void SetProperties() override;
};

} // namespace km

#pragma once

#include "creatures/enemies/EnemyMotor.h"
#include "engine/scene/Handle.h"
#include "magic/IncumbentEffect.h"
#include "magic/effects/DescribedEffect.h"
#include "player/motor/LevitateMotor.h"

namespace km {

class KorvanmereEntity;

// What one movement effect offers and costs.
struct MovementEffectTraits
{
    uint8_t classicGroup = 0;
    int32_t targets = effectmasks::allTargets;
    MagicCraftingStations stations = MagicCraftingStations::SpellMaker;
    KMCareer::MagicSkills skill = KMCareer::MagicSkills::Alteration;
    float costA = 0, costB = 0;
};

// Sets the movement effect's properties: duration only, magic alone.
void SetMovementProperties(EffectProperties& properties, const char* key, const MovementEffectTraits& traits);
// The entity the manager runs on; nullptr without one.
KorvanmereEntity* MovementTargetEntity(EntityEffectManager* manager);

// A movement ability that holds while one of its effects runs: the entity
// clears its flag every frame and the live effect sets it again, from its
// start (or its resume after a load) until it ends. A second cast of the
// same class in a bundle of the same type lengthens the live one.
// Derived names its key, texts, traits and flag (Derived::SetFlag).
template <class Derived>
class MovementFlagEffect : public DescribedEffect<Derived, IncumbentEffect>
{
public:
    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override
    {
        IncumbentEffect::Start(manager, caster);
        StartState();
    }
    void Resume(const EffectSaveData_v1& effectData, EntityEffectManager* manager,
                KorvanmereEntityBehaviour* caster) override
    {
        IncumbentEffect::Resume(effectData, manager, caster);
        StartState();
    }
    void ConstantEffect() override { StartState(); }
    void End() override
    {
        IncumbentEffect::End();
        if (KorvanmereEntity* entity = TargetEntity())
            Derived::SetFlag(*entity, false);
    }
    bool IsLikeKind(const IncumbentEffect& other) const override
    {
        return dynamic_cast<const Derived*>(&other) != nullptr;
    }
    void AddState(IncumbentEffect& incumbent) override
    {
        incumbent.SetRoundsRemaining(incumbent.RoundsRemaining() + this->RoundsRemaining());
    }

protected:
    void SetProperties() override { SetMovementProperties(this->properties, Derived::EffectKey, Derived::Traits()); }
    virtual void StartState()
    {
        if (KorvanmereEntity* entity = TargetEntity())
            Derived::SetFlag(*entity, true);
    }
    KorvanmereEntity* TargetEntity() const { return MovementTargetEntity(this->manager); }
};

class Climbing : public MovementFlagEffect<Climbing>
{
public:
    static constexpr const char* EffectKey = "Climbing";
    static VitalEffectTexts Texts() { return {"climbing", nullptr, 1578, 1278}; }
    static MovementEffectTraits Traits()
    {
        return {28, effectmasks::allTargets, vital::spellMaker, KMCareer::MagicSkills::Alteration, 20, 20};
    }
    static void SetFlag(KorvanmereEntity& entity, bool value);
};

class Jumping : public MovementFlagEffect<Jumping>
{
public:
    static constexpr const char* EffectKey = "Jumping";
    static VitalEffectTexts Texts() { return {"jumping", nullptr, 1577, 1277}; }
    static MovementEffectTraits Traits()
    {
        return {27, effectmasks::allTargets, vital::spellMaker, KMCareer::MagicSkills::Alteration, 20, 8};
    }
    static void SetFlag(KorvanmereEntity& entity, bool value);
};

// Its flag is first set by the first frame after the cast (it has no start
// of its own); the player is told once per effect and once more after a load.
class Slowfall : public MovementFlagEffect<Slowfall>
{
public:
    static constexpr const char* EffectKey = "Slowfall";
    static VitalEffectTexts Texts() { return {"slowfall", nullptr, 1575, 1275}; }
    static MovementEffectTraits Traits()
    {
        return {25, vital::casterOnly, vital::bothMakers, KMCareer::MagicSkills::Alteration, 20, 100};
    }
    static void SetFlag(KorvanmereEntity& entity, bool value);

    // The incumbent start alone: the flag waits for the first frame.
    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override
    {
        IncumbentEffect::Start(manager, caster);
    }

protected:
    void SetPotionProperties() override;
    void StartState() override;

private:
    bool awakeAlert = true;
};

class WaterBreathing : public MovementFlagEffect<WaterBreathing>
{
public:
    static constexpr const char* EffectKey = "WaterBreathing";
    static VitalEffectTexts Texts() { return {"waterBreathing", nullptr, 1582, 1282}; }
    static MovementEffectTraits Traits()
    {
        return {30, effectmasks::allTargets, vital::bothMakers, KMCareer::MagicSkills::Alteration, 20, 8};
    }
    static void SetFlag(KorvanmereEntity& entity, bool value);

protected:
    void SetPotionProperties() override;
};

class WaterWalking : public MovementFlagEffect<WaterWalking>
{
public:
    static constexpr const char* EffectKey = "WaterWalking";
    static VitalEffectTexts Texts() { return {"waterWalking", nullptr, 1583, 1283}; }
    static MovementEffectTraits Traits()
    {
        return {31, effectmasks::allTargets, vital::bothMakers, KMCareer::MagicSkills::Thaumaturgy, 20, 8};
    }
    static void SetFlag(KorvanmereEntity& entity, bool value);

protected:
    void SetPotionProperties() override;
};

// Lifts the player (through his levitation motor) or an enemy (through its
// motor) while it runs; on anyone else it does nothing. The player in
// no-clip mode keeps levitating when it ends.
class Levitate : public DescribedEffect<Levitate, IncumbentEffect>
{
public:
    static constexpr const char* EffectKey = "Levitate";
    static VitalEffectTexts Texts() { return {"levitate", nullptr, 1562, 1262}; }
    static MovementEffectTraits Traits()
    {
        return {14, vital::casterOnly, vital::bothMakers, KMCareer::MagicSkills::Thaumaturgy, 60, 100};
    }

    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    void Resume(const EffectSaveData_v1& effectData, EntityEffectManager* manager,
                KorvanmereEntityBehaviour* caster) override;
    void ConstantEffect() override { StartLevitating(); }
    void End() override;
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void AddState(IncumbentEffect& incumbent) override;

protected:
    void SetProperties() override;
    void SetPotionProperties() override;

private:
    void StartLevitating();
    void StopLevitating();
    void SetLevitateMotor(bool state);
    void SetEnemyMotor(bool state);

    Handle<LevitateMotor> levitateMotor;
    Handle<EnemyMotor> enemyMotor;
};

} // namespace km

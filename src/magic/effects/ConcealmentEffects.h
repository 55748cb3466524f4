#pragma once

#include "magic/IncumbentEffect.h"
#include "magic/effects/DescribedEffect.h"
#include "rules/entity/KorvanmereEntity.h"

namespace km {

// Hides its entity while it runs: it sets one bit of the entity's magical
// concealment flags every frame (the entity clears them all every frame).
// The player is told once, when the concealment takes hold and again after
// a load. A normal power ends when its entity attacks
// (EntityEffectManager::BreakNormalPowerConcealmentEffects).
class ConcealmentEffect : public IncumbentEffect
{
public:
    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    void Resume(const EffectSaveData_v1& effectData, EntityEffectManager* manager,
                KorvanmereEntityBehaviour* caster) override;
    void End() override;
    void ConstantEffect() override;
    void AddState(IncumbentEffect& incumbent) override;

    MagicalConcealmentFlags ConcealmentFlag() const { return concealmentFlag; }

protected:
    // The line shows only once the effect holds the incumbent role.
    void BecomeIncumbent() override { StartConcealment(); }
    virtual void StartConcealment();
    virtual void StopConcealment();

    MagicalConcealmentFlags concealmentFlag = MagicalConcealmentFlags::None;
    std::string startConcealmentMessageKey;
    bool awakeAlert = true;
};

// What one concealment class sets, shows, offers and costs.
struct ConcealmentTraits
{
    const char* groupKey;
    const char* subGroupKey;
    uint8_t classicGroup, classicSubgroup;
    MagicalConcealmentFlags flag;
    const char* messageKey;
    int32_t spellMakerId, spellBookId;
    bool brewable;
    float costA, costB;
};

// One concealment class: Derived::Traits() names it; "{group} ({subgroup})".
template <class Derived>
class Concealment : public EntityEffect<Derived, ConcealmentEffect>
{
public:
    std::string GroupName() const override;
    std::string SubGroupName() const override;
    std::string DisplayName() const override;
    std::vector<TextFile::Token> SpellMakerDescription() const override;
    std::vector<TextFile::Token> SpellBookDescription() const override;
    bool IsLikeKind(const IncumbentEffect& other) const override
    {
        return dynamic_cast<const Derived*>(&other) != nullptr;
    }

protected:
    void SetProperties() override;
};

class ChameleonNormal : public Concealment<ChameleonNormal>
{
public:
    static constexpr const char* EffectKey = "Chameleon-Normal";
    static ConcealmentTraits Traits();

protected:
    void SetPotionProperties() override;
};

class ChameleonTrue : public Concealment<ChameleonTrue>
{
public:
    static constexpr const char* EffectKey = "Chameleon-True";
    static ConcealmentTraits Traits();
};

class InvisibilityNormal : public Concealment<InvisibilityNormal>
{
public:
    static constexpr const char* EffectKey = "Invisibility-Normal";
    static ConcealmentTraits Traits();

protected:
    void SetPotionProperties() override;
};

class InvisibilityTrue : public Concealment<InvisibilityTrue>
{
public:
    static constexpr const char* EffectKey = "Invisibility-True";
    static ConcealmentTraits Traits();
};

class ShadowNormal : public Concealment<ShadowNormal>
{
public:
    static constexpr const char* EffectKey = "Shadow-Normal";
    static ConcealmentTraits Traits();

protected:
    void SetPotionProperties() override;
};

class ShadowTrue : public Concealment<ShadowTrue>
{
public:
    static constexpr const char* EffectKey = "Shadow-True";
    static ConcealmentTraits Traits();
};

} // namespace km

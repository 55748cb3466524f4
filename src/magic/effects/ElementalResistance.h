#pragma once

#include "magic/IncumbentEffect.h"
#include "magic/effects/DescribedEffect.h"

#include <array>

namespace km {

// Resistance to one element (a variant each: fire, frost, poison, shock,
// magicka): every frame it sets the entity's resistance flag of the element
// and adds its chance to the entity's resistance chance, which the saving
// throw reads. Its chance is never rolled at assignment.
class ElementalResistance : public EntityEffect<ElementalResistance, IncumbentEffect>
{
public:
    static constexpr int32_t totalVariants = 5;
    struct VariantProperties
    {
        KMCareer::Elements elementResisted = KMCareer::Elements::None;
        EffectProperties effectProperties;
        km::PotionProperties potionProperties;
    };

    // "ElementalResistance-Fire" and so on, by element.
    static std::string KeyOf(KMCareer::Elements element);

    const EffectProperties& Properties() const override;
    const km::PotionProperties& PotionProperties() const override;
    bool ChanceSuccess() const override { return true; }
    KMCareer::Elements ElementResisted() const;
    std::string GroupName() const override;
    std::string SubGroupName() const override;
    std::vector<TextFile::Token> SpellMakerDescription() const override;
    std::vector<TextFile::Token> SpellBookDescription() const override;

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
    void StartResisting();
    const VariantProperties& Variant() const { return variantProperties[static_cast<size_t>(currentVariant)]; }

    std::array<VariantProperties, totalVariants> variantProperties;
};

} // namespace km

/*
 * Declares two effects that end enemy hostility from their MagicRound. They differ in how they
 * describe themselves: one hands a single set of texts to its DescribedEffect base, the other
 * overrides the text methods itself and keeps a record of group and properties for each variant.
 */
#pragma once

#include "magic/BaseEntityEffect.h"
#include "magic/effects/DescribedEffect.h"

#include <array>

namespace km {

class KorvanmereEntity;

// Makes a character-class enemy non-hostile; monsters are not affected.
class CharmEffect : public DescribedEffect<CharmEffect, BaseEntityEffect>
{
public:
    static constexpr const char* EffectKey = "Charm";
    static VitalEffectTexts Texts() { return {"charm", nullptr, 1589, 1289}; }

    void MagicRound() override;

protected:
    void SetProperties() override;
};

// Makes an enemy of one enemy group non-hostile (a variant each: animals,
// undead, humanoids, vorai).
class PacifyEffect : public EntityEffect<PacifyEffect, BaseEntityEffect>
{
public:
    // Sizes variantProperties, so valid variant indexes run from 0 to 3, and one more group needs
    // this raised first.
    static constexpr int32_t totalVariants = 4;
    struct VariantProperties
    {
        // Stays None until a variant is filled in.
        KMCareer::EnemyGroups targetGroup = KMCareer::EnemyGroups::None;
        EffectProperties effectProperties;
    };

    const EffectProperties& Properties() const override;
    KMCareer::EnemyGroups TargetGroup() const;
    std::string GroupName() const override;
    std::string SubGroupName() const override;
    std::vector<TextFile::Token> SpellMakerDescription() const override;
    std::vector<TextFile::Token> SpellBookDescription() const override;
    void MagicRound() override;

protected:
    void SetProperties() override;

private:
    void SetVariantProperties(KMCareer::EnemyGroups targetGroup, int32_t variantIndex);
    bool IsGroupMatch(KorvanmereEntity& entity);

    std::array<VariantProperties, totalVariants> variantProperties;
};

} // namespace km

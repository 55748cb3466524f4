/*
 * Gives an entity resistance to one element, chosen by the current variant. SetProperties and
 * SetPotionProperties fill one entry per variant, and the getters answer from the entry of
 * currentVariant. While the effect runs, Start, Resume and ConstantEffect all go through
 * StartResisting, which sets the flag and raises the chance on the entity; End clears the flag. A
 * repeated cast for the same element only lengthens the effect already running.
 */
#include "magic/effects/ElementalResistance.h"

#include "magic/EntityEffectManager.h"
#include "magic/PotionRecipe.h"
#include "rules/entity/KorvanmereEntity.h"

namespace km {

using namespace effectmasks;

namespace {

// Indexed both by element and by variant number, so the order must match KMCareer::Elements. The
// strings are text keys and also the endings of the effect keys, so changing one changes both.
constexpr std::array<const char*, ElementalResistance::totalVariants> subGroupTextKeys{"Fire", "Frost", "Poison",
                                                                                       "Shock", "Magicka"};

PotionRecipe ResistRecipe(const char* nameKey, int32_t price, int32_t chanceBase, int32_t chancePlus,
                          std::vector<int32_t> ids, int32_t texture)
{
    PotionRecipe recipe(nameKey, price,
                        BaseEntityEffect::SetEffectChance(BaseEntityEffect::DefaultEffectSettings(), chanceBase,
                                                          chancePlus, 1),
                        ids);
    recipe.TextureRecord = texture;
    return recipe;
}

} // namespace

// The element must be one of the five, as the index is not checked.
std::string ElementalResistance::KeyOf(KMCareer::Elements element)
{
    return std::string("ElementalResistance-") + subGroupTextKeys[static_cast<size_t>(element)];
}

void ElementalResistance::SetProperties()
{
    variantCount = totalVariants;
    SetVitalProperties(properties, "ElementalResistance", 0, true, true, false, allTargets, magicOnly,
                       MagicCraftingStations::SpellMaker | MagicCraftingStations::PotionMaker,
                       KMCareer::MagicSkills::Alteration);
    properties.DurationCosts = MakeEffectCosts(100, 100);
    properties.ChanceCosts = MakeEffectCosts(8, 100);
    // Each variant starts as a copy of the shared properties, so the costs have to be set before
    // this loop and the keys after the copy. Variant 1 becomes "ElementalResistance-Frost" with
    // classic key (8, 1), replacing the shared key and the 0.
    for (int32_t i = 0; i < totalVariants; ++i)
    {
        VariantProperties& variant = variantProperties[static_cast<size_t>(i)];
        variant.elementResisted = static_cast<KMCareer::Elements>(i);
        variant.effectProperties = properties;
        variant.effectProperties.Key = KeyOf(variant.elementResisted);
        variant.effectProperties.ClassicKey = MakeClassicKey(8, static_cast<uint8_t>(i));
    }
    // Magicka has no potion.
    variantProperties[static_cast<size_t>(KMCareer::Elements::Magic)].effectProperties.AllowedCraftingStations =
        MagicCraftingStations::SpellMaker;
}

void ElementalResistance::SetPotionProperties()
{
    // Returns a reference, so the assignments below write straight into the variant's own recipe
    // list.
    auto recipes = [this](KMCareer::Elements element) -> std::vector<PotionRecipe>& {
        return variantProperties[static_cast<size_t>(element)].potionProperties.Recipes;
    };
    recipes(KMCareer::Elements::Fire) = {ResistRecipe("resistFire", 75, 100, 1, {64, 7, 10, 35, 32}, 34)};
    recipes(KMCareer::Elements::Frost) = {ResistRecipe("resistFrost", 75, 100, 1, {64, 5, 14, 22}, 34)};
    recipes(KMCareer::Elements::Shock) = {ResistRecipe("resistShock", 75, 100, 1, {64, 68, 16}, 34)};
    recipes(KMCareer::Elements::DiseaseOrPoison) = {ResistRecipe("resistPoison", 125, 5, 19, {64, 43, 25}, 14)};
}

const EffectProperties& ElementalResistance::Properties() const { return Variant().effectProperties; }

const km::PotionProperties& ElementalResistance::PotionProperties() const { return Variant().potionProperties; }

KMCareer::Elements ElementalResistance::ElementResisted() const { return Variant().elementResisted; }

std::string ElementalResistance::GroupName() const { return LocalizedText("elementalResistance"); }

std::string ElementalResistance::SubGroupName() const
{
    return LocalizedText(subGroupTextKeys[static_cast<size_t>(currentVariant)]);
}

// The records of the variants follow one another: frost, variant 1, reads 1528 here and 1228 for
// the spell book.
std::vector<TextFile::Token> ElementalResistance::SpellMakerDescription() const
{
    return RSCTokens(1527 + currentVariant);
}

std::vector<TextFile::Token> ElementalResistance::SpellBookDescription() const
{
    return RSCTokens(1227 + currentVariant);
}

void ElementalResistance::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    IncumbentEffect::Start(newManager, newCaster);
    StartResisting();
}

void ElementalResistance::Resume(const EffectSaveData_v1& effectData, EntityEffectManager* newManager,
                                 KorvanmereEntityBehaviour* newCaster)
{
    IncumbentEffect::Resume(effectData, newManager, newCaster);
    StartResisting();
}

void ElementalResistance::ConstantEffect()
{
    IncumbentEffect::ConstantEffect();
    StartResisting();
}

// Another effect that resists the same element sets the flag again at its next ConstantEffect.
void ElementalResistance::End()
{
    IncumbentEffect::End();
    if (KorvanmereEntity* entity = manager ? manager->Entity() : nullptr)
        entity->SetResistanceFlag(ElementResisted(), false);
}

void ElementalResistance::StartResisting()
{
    if (KorvanmereEntity* entity = manager ? manager->Entity() : nullptr)
    {
        entity->SetResistanceFlag(ElementResisted(), true);
        // ChanceSuccess is always true for this class, so the chance has its effect here, as a
        // value handed to the entity.
        entity->RaiseResistanceChance(ElementResisted(), ChanceValue());
    }
}

// The class alone is not enough: fire and frost resistance are different kinds and do not merge,
// while two fire resistances do.
bool ElementalResistance::IsLikeKind(const IncumbentEffect& other) const
{
    const auto* resistance = dynamic_cast<const ElementalResistance*>(&other);
    return resistance && resistance->ElementResisted() == ElementResisted();
}

// Only rounds are passed on: an incumbent with 5 left and a new cast of 8 give 13. The incumbent
// keeps its own chance, even when the new cast has a higher one.
void ElementalResistance::AddState(IncumbentEffect& incumbent)
{
    incumbent.SetRoundsRemaining(incumbent.RoundsRemaining() + RoundsRemaining());
}

} // namespace km

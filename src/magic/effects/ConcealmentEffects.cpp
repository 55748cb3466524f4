/*
 * Runs the concealment effects, which hold one flag on their entity for as long as they last.
 * Start, Resume and each ConstantEffect call all lead to StartConcealment, which sets the flag and
 * may show the player a line; End clears the flag again. The six concrete classes differ only in
 * the data returned by Traits() and, for the normal forms, a potion recipe. The Concealment
 * template reads that data for its texts and properties.
 */
#include "magic/effects/ConcealmentEffects.h"

#include "magic/EntityEffectManager.h"
#include "magic/PotionRecipe.h"
#include "magic/effects/AfflictionSupport.h"
#include "magic/effects/VitalEffect.h"

#include <fmt/format.h>

namespace km {

namespace {

using Flags = MagicalConcealmentFlags;

// A null manager gives a null entity, so one test covers both.
KorvanmereEntity* EntityOn(EntityEffectManager* manager) { return manager ? manager->Entity() : nullptr; }

// A recipe of default settings on the potion picture 33.
PotionRecipe ConcealmentRecipe(const char* nameKey, int32_t price, std::vector<int32_t> ids)
{
    PotionRecipe recipe(nameKey, price, BaseEntityEffect::DefaultEffectSettings(), ids);
    recipe.TextureRecord = 33;
    return recipe;
}

} // namespace

// --- ConcealmentEffect ---

void ConcealmentEffect::StartConcealment()
{
    // A non-null entity also proves that manager is non-null, which the message code below relies
    // on.
    KorvanmereEntity* entity = EntityOn(manager);
    if (!entity)
        return;
    // Setting a bit that is already set changes nothing, so this can run any number of times.
    entity->SetMagicalConcealmentFlags(entity->MagicalConcealmentFlags() | concealmentFlag);
    // The alert is spent only when the line is really shown. An effect that starts before it is
    // incumbent keeps its alert, and a later call shows the line once the role is held.
    if (!startConcealmentMessageKey.empty() && IsIncumbent() && awakeAlert && manager->IsPlayerEntity())
    {
        AfflictionSupport::ShowHUDText(startConcealmentMessageKey, 1.5f);
        awakeAlert = false;
    }
}

void ConcealmentEffect::StopConcealment()
{
    // Clears this effect's own bit and leaves those of other concealments alone. If another
    // running effect holds the same bit, its next ConstantEffect call sets it again.
    if (KorvanmereEntity* entity = EntityOn(manager))
        entity->SetMagicalConcealmentFlags(static_cast<Flags>(static_cast<int32_t>(entity->MagicalConcealmentFlags()) &
                                                              ~static_cast<int32_t>(concealmentFlag)));
}

void ConcealmentEffect::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    IncumbentEffect::Start(newManager, newCaster);
    StartConcealment();
}

void ConcealmentEffect::Resume(const EffectSaveData_v1& effectData, EntityEffectManager* newManager,
                               KorvanmereEntityBehaviour* newCaster)
{
    IncumbentEffect::Resume(effectData, newManager, newCaster);
    StartConcealment();
}

// The flag has to be set again here each time; with Start alone the entity would be visible after
// its next clearing of the flags.
void ConcealmentEffect::ConstantEffect()
{
    IncumbentEffect::ConstantEffect();
    StartConcealment();
}

void ConcealmentEffect::End()
{
    IncumbentEffect::End();
    StopConcealment();
}

// Extends the running effect by this one's rounds: an incumbent with 5 rounds left that receives 3
// more ends up with 8.
void ConcealmentEffect::AddState(IncumbentEffect& incumbent)
{
    incumbent.SetRoundsRemaining(incumbent.RoundsRemaining() + RoundsRemaining());
}

// --- the six classes ---

template <class Derived>
std::string Concealment<Derived>::GroupName() const
{
    return LocalizedText(Derived::Traits().groupKey);
}

template <class Derived>
std::string Concealment<Derived>::SubGroupName() const
{
    return LocalizedText(Derived::Traits().subGroupKey);
}

template <class Derived>
std::string Concealment<Derived>::DisplayName() const
{
    return fmt::format("{0} ({1})", GroupName(), SubGroupName());
}

template <class Derived>
std::vector<TextFile::Token> Concealment<Derived>::SpellMakerDescription() const
{
    return RSCTokens(Derived::Traits().spellMakerId);
}

template <class Derived>
std::vector<TextFile::Token> Concealment<Derived>::SpellBookDescription() const
{
    return RSCTokens(Derived::Traits().spellBookId);
}

// Copies the traits into the effect. Both the flag and the message key must be set before the
// effect starts: with the flag still at None, StartConcealment would hide nothing.
template <class Derived>
void Concealment<Derived>::SetProperties()
{
    // Derived is named explicitly because Traits() is static and cannot be virtual; a class
    // without it fails to compile.
    const ConcealmentTraits traits = Derived::Traits();
    const MagicCraftingStations stations = traits.brewable ? vital::bothMakers : vital::spellMaker;
    SetVitalProperties(this->properties, Derived::EffectKey,
                       BaseEntityEffect::MakeClassicKey(traits.classicGroup, traits.classicSubgroup), true, false,
                       false, effectmasks::allTargets, effectmasks::magicOnly, stations,
                       KMCareer::MagicSkills::Illusion);
    // Duration is the only cost set, since concealment has no strength to pay for.
    this->properties.DurationCosts = BaseEntityEffect::MakeEffectCosts(traits.costA, traits.costB);
    this->concealmentFlag = traits.flag;
    this->startConcealmentMessageKey = traits.messageKey;
}

// The values are matched to ConcealmentTraits by position. Here 23 and 0 form the classic key,
// 1571 is the spell maker text, 1271 the spell book text, and 20 and 80 the duration costs.
// Swapping two of the numbers would still compile.
ConcealmentTraits ChameleonNormal::Traits()
{
    return {"chameleon", "normal", 23, 0, Flags::BlendingNormal, "youAreBlending", 1571, 1271, true, 20, 80};
}

ConcealmentTraits ChameleonTrue::Traits()
{
    return {"chameleon", "true", 23, 1, Flags::BlendingTrue, "youAreBlending", 1572, 1272, false, 40, 120};
}

ConcealmentTraits InvisibilityNormal::Traits()
{
    return {"invisibility", "normal", 13, 0, Flags::InvisibleNormal, "youAreInvisible", 1560, 1260, true, 40, 120};
}

ConcealmentTraits InvisibilityTrue::Traits()
{
    return {"invisibility", "true", 13, 1, Flags::InvisibleTrue, "youAreInvisible", 1561, 1261, false, 60, 140};
}

ConcealmentTraits ShadowNormal::Traits()
{
    return {"shadow", "normal", 24, 0, Flags::ShadeNormal, "youAreAShade", 1573, 1273, true, 20, 80};
}

ConcealmentTraits ShadowTrue::Traits()
{
    return {"shadow", "true", 24, 1, Flags::ShadeTrue, "youAreAShade", 1574, 1274, false, 40, 120};
}

// Goes together with the brewable trait: the three classes that set it to true are the three that
// assign a recipe.
void ChameleonNormal::SetPotionProperties()
{
    AssignPotionRecipes({ConcealmentRecipe("chameleonForm", 200, {9, 11, 16, 60, 63})});
}

void InvisibilityNormal::SetPotionProperties()
{
    AssignPotionRecipes({ConcealmentRecipe("invisibility", 250, {3, 39, 60, 63})});
}

void ShadowNormal::SetPotionProperties()
{
    AssignPotionRecipes({ConcealmentRecipe("shadowForm", 200, {6, 21, 60, 63})});
}

// The template's members are defined in this source file, so they are instantiated here for code
// elsewhere to link against. A new concealment class needs its own line.
template class Concealment<ChameleonNormal>;
template class Concealment<ChameleonTrue>;
template class Concealment<InvisibilityNormal>;
template class Concealment<InvisibilityTrue>;
template class Concealment<ShadowNormal>;
template class Concealment<ShadowTrue>;

} // namespace km

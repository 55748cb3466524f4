// The manager's curses: the live racial override's kind and its cures.
#include "magic/EntityEffectManager.h"

#include "magic/effects/LycanthropyEffect.h"
#include "magic/effects/VampirismEffect.h"

namespace km {

// Answers which curse is live and ends it, all from the one racialOverrideEffect pointer. The kind
// is found by dynamic_cast, which gives null for no override or for another class, so queries then
// report no such curse and the End methods do nothing.
bool EntityEffectManager::HasVampirism() const
{
    return dynamic_cast<VampirismEffect*>(racialOverrideEffect) != nullptr;
}

bool EntityEffectManager::HasLycanthropy() const
{
    return dynamic_cast<LycanthropyEffect*>(racialOverrideEffect) != nullptr;
}

LycanthropyTypes EntityEffectManager::LycanthropyType() const
{
    const auto* lycanthropy = dynamic_cast<LycanthropyEffect*>(racialOverrideEffect);
    return lycanthropy ? lycanthropy->InfectionType() : LycanthropyTypes::None;
}

bool EntityEffectManager::IsTransformedLycanthrope() const
{
    const auto* lycanthropy = dynamic_cast<LycanthropyEffect*>(racialOverrideEffect);
    // The null test comes first, so an entity without lycanthropy reads as not transformed.
    return lycanthropy && lycanthropy->IsTransformed();
}

void EntityEffectManager::EndVampirism()
{
    if (auto* vampirism = dynamic_cast<VampirismEffect*>(racialOverrideEffect))
        vampirism->CureVampirism();
}

void EntityEffectManager::EndLycanthropy()
{
    if (auto* lycanthropy = dynamic_cast<LycanthropyEffect*>(racialOverrideEffect))
        lycanthropy->CureLycanthropy();
}

} // namespace km

// The manager's curses: the live racial override's kind and its cures.
#include "magic/EntityEffectManager.h"

#include "magic/effects/VampirismEffect.h"

namespace km {

bool EntityEffectManager::HasVampirism() const
{
    return dynamic_cast<VampirismEffect*>(racialOverrideEffect) != nullptr;
}

bool EntityEffectManager::HasLycanthropy() const { return false; }

LycanthropyTypes EntityEffectManager::LycanthropyType() const { return LycanthropyTypes::None; }

bool EntityEffectManager::IsTransformedLycanthrope() const { return false; }

void EntityEffectManager::EndVampirism()
{
    if (auto* vampirism = dynamic_cast<VampirismEffect*>(racialOverrideEffect))
        vampirism->CureVampirism();
}

void EntityEffectManager::EndLycanthropy() {}

} // namespace km

// A saved effect coming back with a loaded game.
#include "magic/BaseEntityEffect.h"

#include "save/EffectBundleSaveData_v1.h"

#include <algorithm>

namespace km {

namespace {

// The saved modifiers; a missing or short array leaves zeros.
template <size_t N>
void CopyMods(const std::vector<int32_t>& saved, std::array<int32_t, N>& mods)
{
    mods.fill(0);
    std::copy_n(saved.begin(), std::min(saved.size(), N), mods.begin());
}

} // namespace

void BaseEntityEffect::Resume(const EffectSaveData_v1& effectData, EntityEffectManager* newManager,
                              KorvanmereEntityBehaviour* newCaster)
{
    manager = newManager;
    caster = newCaster;
    roundsRemaining = effectData.roundsRemaining;
    chanceSuccess = effectData.chanceSuccess;
    CopyMods(effectData.statMods, statMods);
    CopyMods(effectData.statMaxMods, statMaxMods);
    CopyMods(effectData.skillMods, skillMods);
    // The class sets how many variants it has; the saved variant is kept in range.
    SetCurrentVariant(effectData.currentVariant);
    effectEnded = effectData.effectEnded;
}

} // namespace km

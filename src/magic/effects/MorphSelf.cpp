#include "magic/effects/MorphSelf.h"

#include "core/game/GameManager.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/LycanthropyEffect.h"

namespace km {

using namespace effectmasks;

void MorphSelf::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(29, 255), false, false, false, 1, magicOnly,
                       MagicCraftingStations::None, KMCareer::MagicSkills::Illusion);
    properties.ShowSpellIcon = false;
}

void MorphSelf::MagicRound()
{
    BaseEntityEffect::MagicRound();
    EntityEffectManager* player = manager && manager->IsPlayerEntity() ? manager
                                  : GameManager::HasInstance() ? GameManager::Instance()->PlayerEffectManager()
                                                               : nullptr;
    if (player)
        if (auto* lycanthropy = dynamic_cast<LycanthropyEffect*>(player->GetRacialOverrideEffect()))
            lycanthropy->MorphSelf(false);
    SetRoundsRemaining(0);
}

} // namespace km

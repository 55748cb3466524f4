/*
 * Settles whether a newly attached effect takes the lead for its kind or feeds the one already
 * live, by searching the manager's bundles, while a resumed effect gets its role from the save.
 */
#include "magic/IncumbentEffect.h"

#include "magic/EntityEffectManager.h"
#include "save/EffectBundleSaveData_v1.h"

namespace km {

bool IncumbentEffect::AttachHost()
{
    if (startDeclined)
        return true;
    if (IncumbentEffect* incumbent = FindIncumbent())
    {
        AddState(*incumbent);
        return true;
    }
    isIncumbent = true;
    BecomeIncumbent();
    return false;
}

void IncumbentEffect::Resume(const EffectSaveData_v1& effectData, EntityEffectManager* newManager,
                             KorvanmereEntityBehaviour* newCaster)
{
    BaseEntityEffect::Resume(effectData, newManager, newCaster);
    isIncumbent = effectData.isIncumbent;
}

IncumbentEffect* IncumbentEffect::FindIncumbent() const
{
    // With nothing to search, AttachHost makes the effect the incumbent.
    if (!manager || !parentBundle)
        return nullptr;
    for (LiveEffectBundle* bundle : manager->EffectBundles())
    {
        if (bundle->bundleType != parentBundle->bundleType)
            continue;
        for (const std::unique_ptr<BaseEntityEffect>& effect : bundle->liveEffects)
        {
            const auto* other = dynamic_cast<IncumbentEffect*>(effect.get());
            // The newcomer can't match itself, as its own flag is still false during the search.
            if (other && other->isIncumbent && other->IsLikeKind(*this))
                return const_cast<IncumbentEffect*>(other);
        }
    }
    return nullptr;
}

} // namespace km

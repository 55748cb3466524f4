// The effect manager's end of normal-power concealment when its entity attacks.
#include "magic/EntityEffectManager.h"

#include "magic/effects/ConcealmentEffects.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"

namespace km {

namespace {

// Ends every live effect of the class; one already ended waits for its
// bundle's removal and is left alone, so a potion's concealment beside a
// spell's of the same kind ends too.
template <class T>
void EndLive(EntityEffectManager& manager)
{
    for (T* effect : manager.FindIncumbentEffects<T>())
        if (!effect->HasEnded())
        {
            effect->SetRoundsRemaining(0);
            effect->End();
        }
}

} // namespace

void EntityEffectManager::BreakNormalPowerConcealmentEffects(KorvanmereEntityBehaviour& entityBehaviour)
{
    EntityEffectManager* manager = Of(entityBehaviour);
    const KorvanmereEntity* entity = entityBehaviour.Entity().get();
    if (!manager || !entity)
        return;
    if (entity->HasConcealment(MagicalConcealmentFlags::BlendingNormal))
        EndLive<ChameleonNormal>(*manager);
    if (entity->HasConcealment(MagicalConcealmentFlags::InvisibleNormal))
        EndLive<InvisibilityNormal>(*manager);
    if (entity->HasConcealment(MagicalConcealmentFlags::ShadeNormal))
        EndLive<ShadowNormal>(*manager);
}

} // namespace km

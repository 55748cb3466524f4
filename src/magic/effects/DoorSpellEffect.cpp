/*
 * Supports Lock and Open effects that wait on an entity until a door is handed to them. The static
 * functions look up the waiting effect on a manager and pass the door or building lock on to it.
 * The rounds live in forcedRoundsRemaining, which CancelEffect sets to 0.
 */
#include "magic/effects/DoorSpellEffect.h"

#include "magic/EntityEffectManager.h"
#include "magic/effects/AfflictionSupport.h"
#include "magic/effects/Lock.h"
#include "magic/effects/Open.h"
#include "rules/entity/KorvanmereEntity.h"
#include "save/EffectBundleSaveData_v1.h"

namespace km {

void DoorSpellEffect::Resume(const EffectSaveData_v1& effectData, EntityEffectManager* newManager,
                             KorvanmereEntityBehaviour* newCaster)
{
    IncumbentEffect::Resume(effectData, newManager, newCaster);
    // This class keeps its own round count, so the saved one has to be copied here.
    forcedRoundsRemaining = effectData.roundsRemaining;
}

bool DoorSpellEffect::TriggerDoorEffect(EntityEffectManager& manager, KorvanmereActionDoor& door)
{
    // Lock is asked first: when both effects wait, it takes the door and Open is left untouched.
    if (Lock* lock = manager.FindIncumbentEffect<Lock>())
    {
        lock->TriggerLockEffect(door);
        return true;
    }
    if (Open* open = manager.FindIncumbentEffect<Open>())
    {
        open->TriggerOpenEffect(door);
        return true;
    }
    return false;
}

std::optional<bool> DoorSpellEffect::TriggerExteriorOpenEffect(EntityEffectManager& manager,
                                                               int32_t buildingLockValue)
{
    Open* open = manager.FindIncumbentEffect<Open>();
    // An empty result means no Open effect was waiting, which differs from a false returned by the
    // effect itself.
    if (!open)
        return std::nullopt;
    return open->TriggerExteriorOpenEffect(buildingLockValue);
}

void DoorSpellEffect::CancelEffect()
{
    forcedRoundsRemaining = 0;
    ResignAsIncumbent();
}

void DoorSpellEffect::BecomeIncumbent()
{
    // An effect that is already spent gives up its place at once.
    if (IsSpent())
        ResignAsIncumbent();
}

void DoorSpellEffect::ShowText(const char* key, float delay) const
{
    if (ActivatedByPlayer())
        AfflictionSupport::ShowHUDText(key, delay);
}

void DoorSpellEffect::AlertReady(const char* key)
{
    if (!awakeAlert || !ActivatedByPlayer())
        return;
    AfflictionSupport::ShowHUDText(key, 1.5f);
    // Cleared only after the text was shown, so the alert appears once.
    awakeAlert = false;
}

bool DoorSpellEffect::ActivatedByPlayer() const { return manager && manager->IsPlayerEntity(); }

int32_t DoorSpellEffect::EntityLevel() const
{
    KorvanmereEntity* entity = manager ? manager->Entity() : nullptr;
    // Counts as level 1 when there is no entity.
    return entity ? entity->Level() : 1;
}

} // namespace km

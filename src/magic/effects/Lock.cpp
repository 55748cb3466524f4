/*
 * Holds a lock spell ready until a door is handed to TriggerLockEffect. A new cast and a loaded
 * one both pass through StartWaitingForDoor, where a failed chance cancels the effect before the
 * player is told it is ready. The first door handled cancels it too.
 */
#include "magic/effects/Lock.h"

#include "scene/actions/KorvanmereActionDoor.h"

namespace km {

void Lock::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(16, 255), false, true, false, vital::casterOnly,
                       effectmasks::magicOnly, MagicCraftingStations::SpellMaker, KMCareer::MagicSkills::Mysticism);
    properties.ShowSpellIcon = false;
    properties.ChanceCosts = MakeEffectCosts(28, 120, 120);
}

void Lock::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    DoorSpellEffect::Start(newManager, newCaster);
    StartWaitingForDoor();
}

void Lock::Resume(const EffectSaveData_v1& effectData, EntityEffectManager* newManager,
                  KorvanmereEntityBehaviour* newCaster)
{
    DoorSpellEffect::Resume(effectData, newManager, newCaster);
    StartWaitingForDoor();
}

void Lock::StartWaitingForDoor()
{
    // A failed cast is dropped by the assignment.
    if (!ChanceSuccess())
    {
        CancelEffect();
        return;
    }
    AlertReady("readyToLock");
}

bool Lock::IsLikeKind(const IncumbentEffect& other) const { return dynamic_cast<const Lock*>(&other) != nullptr; }

void Lock::TriggerLockEffect(KorvanmereActionDoor& actionDoor)
{
    // A spent effect must not act on a second door.
    if (IsSpent())
        return;
    if (!actionDoor.IsLocked())
    {
        actionDoor.CurrentLockValue = EntityLevel();
        ShowText("doorLocked");
    }
    else
    {
        ShowText("doorAlreadyLocked");
    }
    // Applies to both branches above: an open door is toggled shut whether it was locked just now
    // or before.
    if (actionDoor.IsOpen())
        actionDoor.ToggleDoor(ActivatedByPlayer());
    CancelEffect();
}

} // namespace km

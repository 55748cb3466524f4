#include "magic/effects/Open.h"

#include "engine/Log.h"
#include "magic/LiveEffectBundle.h"
#include "magic/effects/AfflictionSupport.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "scene/actions/KorvanmereActionDoor.h"

#include <fmt/format.h>

namespace km {

void Open::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(17, 255), false, true, false, vital::casterOnly,
                       effectmasks::magicOnly, MagicCraftingStations::SpellMaker, KMCareer::MagicSkills::Mysticism);
    properties.ShowSpellIcon = false;
    properties.ChanceFunction = ChanceFunction::Custom;
    properties.ChanceCosts = MakeEffectCosts(20, 100, 0);
}

void Open::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    DoorSpellEffect::Start(newManager, newCaster);
    CheckCastByItem();
    StartWaitingForDoor();
}

void Open::Resume(const EffectSaveData_v1& effectData, EntityEffectManager* newManager,
                  KorvanmereEntityBehaviour* newCaster)
{
    DoorSpellEffect::Resume(effectData, newManager, newCaster);
    CheckCastByItem();
    StartWaitingForDoor();
}

void Open::CheckCastByItem()
{
    const KorvanmereCoreItem* item = parentBundle ? parentBundle->castByItem : nullptr;
    castByItem = item != nullptr;
    castBySkeletonKey = item && item->IsArtifact() && item->worldTextureArchive == skeletonKeyArchive &&
                        item->worldTextureRecord == skeletonKeyRecord;
    Log::Message(fmt::format("Open.castBySkeletonKey={0}", castBySkeletonKey));
}

void Open::StartWaitingForDoor()
{
    if (IsSpent())
        return;
    if (!castByItem && !castBySkeletonKey && !RollChance())
    {
        ShowText("spellEffectFailed", 1.0f);
        CancelEffect();
        return;
    }
    AlertReady("readyToOpen");
}

bool Open::IsLikeKind(const IncumbentEffect& other) const { return dynamic_cast<const Open*>(&other) != nullptr; }

void Open::TriggerOpenEffect(KorvanmereActionDoor& actionDoor)
{
    if (IsSpent())
        return;
    if (actionDoor.IsLocked())
    {
        if (castBySkeletonKey || EntityLevel() >= actionDoor.CurrentLockValue)
            actionDoor.CurrentLockValue = 0;
        else
            ShowText("openFailed");
    }
    if (!actionDoor.IsLocked() && actionDoor.IsClosed())
        actionDoor.ToggleDoor(ActivatedByPlayer());
    CancelEffect();
}

bool Open::TriggerExteriorOpenEffect(int32_t buildingLockValue)
{
    // The door hook hands front doors to the player's own effect only.
    const bool result = EntityLevel() >= buildingLockValue;
    if (!result)
        AfflictionSupport::ShowHUDText("openFailed", 1.5f);
    CancelEffect();
    return result;
}

} // namespace km

// The way-through-the-world part of magic's registration: the player's
// waiting lock and open spells answer his door clicks, and the teleport
// spell reads and restores his position through his save component.
#include "magic/MagicRegistration.h"

#include "core/game/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectManager.h"
#include "magic/MagicServices.h"
#include "magic/effects/Lock.h"
#include "magic/effects/Open.h"
#include "player/activation/ActivationServices.h"
#include "save/components/SerializablePlayer.h"

namespace km {

namespace {

EntityEffectManager* PlayerManager()
{
    return GameManager::HasInstance() ? GameManager::Instance()->PlayerEffectManager() : nullptr;
}

SerializablePlayer* PlayerSaveComponent()
{
    SceneObject* player = GameManager::HasInstance() ? GameManager::Instance()->PlayerObject() : nullptr;
    return player ? player->GetComponent<SerializablePlayer>() : nullptr;
}

} // namespace

void MagicRegistration::RegisterDoorsAndTeleport()
{
    // A live lock comes first, spent or not; a spent one swallows the click.
    ActivationServices::TriggerDoorEffect = [](KorvanmereActionDoor& door) {
        EntityEffectManager* manager = PlayerManager();
        if (!manager)
            return false;
        if (Lock* lock = manager->FindIncumbentEffect<Lock>())
        {
            lock->TriggerLockEffect(door);
            return true;
        }
        if (Open* open = manager->FindIncumbentEffect<Open>())
        {
            open->TriggerOpenEffect(door);
            return true;
        }
        return false;
    };
    ActivationServices::TriggerExteriorOpenEffect = [](int32_t lockValue) -> std::optional<bool> {
        EntityEffectManager* manager = PlayerManager();
        Open* open = manager ? manager->FindIncumbentEffect<Open>() : nullptr;
        if (!open)
            return std::nullopt;
        return open->TriggerExteriorOpenEffect(lockValue);
    };
    MagicServices::GetPlayerPositionData = [] {
        SerializablePlayer* player = PlayerSaveComponent();
        return player ? player->GetPlayerPositionData() : PlayerPositionData_v1{};
    };
    MagicServices::RestorePlayerPosition = [](const PlayerPositionData_v1& data) {
        if (SerializablePlayer* player = PlayerSaveComponent())
            player->RestorePosition(data);
    };
}

} // namespace km

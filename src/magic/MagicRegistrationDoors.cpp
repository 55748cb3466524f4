// The way-through-the-world part of magic's registration: the player's
// waiting lock and open spells answer his door clicks, and the teleport
// spell reads and restores his position through his save component.
#include "magic/MagicRegistration.h"

#include "core/game/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectManager.h"
#include "magic/MagicServices.h"
#include "magic/effects/DoorSpellEffect.h"
#include "player/activation/ActivationServices.h"
#include "save/components/SerializablePlayer.h"

namespace km {

namespace {

SerializablePlayer* PlayerSaveComponent()
{
    SceneObject* player = GameManager::HasInstance() ? GameManager::Instance()->PlayerObject() : nullptr;
    return player ? player->GetComponent<SerializablePlayer>() : nullptr;
}

} // namespace

void MagicRegistration::RegisterDoorsAndTeleport()
{
    ActivationServices::TriggerDoorEffect = [](KorvanmereActionDoor& door) {
        EntityEffectManager* manager = EntityEffectManager::OfPlayer();
        return manager && DoorSpellEffect::TriggerDoorEffect(*manager, door);
    };
    ActivationServices::TriggerExteriorOpenEffect = [](int32_t lockValue) -> std::optional<bool> {
        EntityEffectManager* manager = EntityEffectManager::OfPlayer();
        return manager ? DoorSpellEffect::TriggerExteriorOpenEffect(*manager, lockValue) : std::nullopt;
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

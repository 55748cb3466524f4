#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "save/FactionData_v2.h"
#include "save/ISerializableSceneObject.h"
#include "save/components/PlayerData_v1.h"

#include <optional>
#include <string>
#include <vector>

namespace km {

class KorvanmereEntityBehaviour;
class PlayerEnterExit;
class PlayerMotor;
class PlayerMouseLook;
class TransportManager;

// The save component of the player (load ID 1): the player record with its
// position, and the position record that boarding the ship and the recall
// anchor keep too. Registers as the registry's player when it wakes.
class SerializablePlayer : public Component, public ISerializableSceneObject
{
public:
    static constexpr int32_t floatingOriginVersion = 3;

    uint64_t LoadID() const override { return 1; }
    bool ShouldSave() const override { return true; }
    // None while the enter/exit component or the player entity is missing.
    std::optional<PlayerData_v1> GetSaveData() const;
    PlayerPositionData_v1 GetPlayerPositionData() const;
    // Gives the record back in the restore's order: the entity (the
    // character, vitals, skills, items, gold, quest variables, timers,
    // crime, light source, reputations, vampire clan, anchor, rented rooms,
    // regions, armour), the place, weapons and transport, the spellbook item,
    // memberships, one-time quests, the spellbook and last the running
    // effects. Nothing while a component it needs is missing.
    void RestoreSaveData(const PlayerData_v1& data);
    // The nested records the last restored record lacked (an older save),
    // by member name; empty when it was whole.
    const std::vector<std::string>& MissingRecordParts() const { return missingRecordParts; }
    // One log line naming the save when its character record was incomplete.
    void LogMissingRecordParts(const std::string& saveName) const;
    void RestorePosition(PlayerPositionData_v1 data);
    // A copy of the player's faction tables; none without the player entity.
    std::optional<FactionData_v2> GetFactionSaveData() const;
    // The player's faction tables become the record's (a record whose
    // faction 201 lies in region 18 counted its regions from 1 and is moved
    // down by one), then the mods' custom factions are added.
    void RestoreFactionData(const FactionData_v2& data);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<SerializablePlayer>(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Handle<PlayerEnterExit> enterExit;
    Handle<PlayerMouseLook> mouseLook;
    Handle<PlayerMotor> motor;
    Handle<KorvanmereEntityBehaviour> entityBehaviour;
    Handle<TransportManager> transport;
    std::vector<std::string> missingRecordParts;
};

} // namespace km

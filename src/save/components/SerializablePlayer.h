#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "save/FactionData_v2.h"
#include "save/ISerializableSceneObject.h"
#include "save/components/PlayerData_v1.h"

#include <optional>
#include <string>
#include <vector>

namespace km {

class Camera;
class KorvanmereEntityBehaviour;
class PlayerEnterExit;
class PlayerMotor;
class PlayerMouseLook;
class StreamingWorld;
class TransportManager;
class WeaponManager;

// The save component of the player (load ID 1): the player record with its
// position, and the position record that boarding the ship and the recall
// anchor keep too. Registers as the registry's player when it wakes, and
// then finds the player's components: each one missing is logged as an
// error naming it ("PlayerMotor not found."), and the parts of the record
// that need it are left out. The streaming world is found on first use and
// kept ("StreamingWorld not found." while there is none).
class SerializablePlayer : public Component, public ISerializableSceneObject
{
public:
    static constexpr int32_t floatingOriginVersion = 3;

    uint64_t LoadID() const override { return 1; }
    bool ShouldSave() const override { return true; }
    // None while the enter/exit component, the streaming world or the
    // player entity is missing.
    std::optional<PlayerData_v1> GetSaveData() const;
    PlayerPositionData_v1 GetPlayerPositionData() const;
    // Gives the record back in the restore's order: the entity (the
    // character, vitals, skills, items, gold, quest variables, timers,
    // crime, light source, reputations, vampire clan, anchor, rented rooms,
    // regions, armour), the place, weapons and transport, the spellbook item,
    // memberships, one-time quests, the spellbook and last the running
    // effects. Nothing at all while the enter/exit component, the streaming
    // world, the camera, the mouse look or the player entity is missing.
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
    // The scene's streaming world, found once and kept; nullptr (and an
    // error) while there is none.
    StreamingWorld* World() const;
    // The streaming world's offset from the world origin (zero without one).
    Vector3 WorldCompensation() const;

    Handle<PlayerEnterExit> enterExit;
    Handle<Camera> playerCamera;
    Handle<PlayerMouseLook> mouseLook;
    Handle<PlayerMotor> motor;
    Handle<KorvanmereEntityBehaviour> entityBehaviour;
    Handle<WeaponManager> weapons;
    Handle<TransportManager> transport;
    mutable Handle<StreamingWorld> streamingWorld;
    std::vector<std::string> missingRecordParts;
};

} // namespace km

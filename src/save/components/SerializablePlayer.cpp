/*
 * Gathers the player's state from the components on the player object into save records and hands
 * it back to them. Waking finds those components and registers the object; a missing one stops it
 * with an exception before registration. The full record builds on the position record, adding
 * doors, discovery data and weather, while faction tables travel in a record of their own.
 * Restoring follows a fixed order, since later steps work on what earlier ones put in place.
 * Optional services are tested before each call, so an unset one leaves its part out.
 */
#include "save/components/SerializablePlayer.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "player/PlayerMouseLook.h"
#include "player/motor/PlayerMotor.h"
#include "player/transitions/PlayerEnterExit.h"
#include "player/transport/TransportManager.h"
#include "player/weapons/WeaponManager.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/ItemHelper.h"
#include "rules/player/PlayerEntity.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "terrain/ITerrainSampler.h"
#include "text/TextManager.h"
#include "ui/root/KorvanmereUI.h"
#include "save/SaveServices.h"
#include "world/environment/weather/PlayerWeather.h"
#include "world/streaming/PlayerGPS.h"
#include "save/SaveLoadManager.h"
#include "save/components/PlayerEntityRecord.h"
#include "save/components/SavePositions.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

namespace {

// An empty handle, a behaviour without an entity and an entity of another class all give null, so
// callers need just one test.
PlayerEntity* EntityOf(const Handle<KorvanmereEntityBehaviour>& behaviour)
{
    return behaviour ? dynamic_cast<PlayerEntity*>(behaviour->Entity().get()) : nullptr;
}

// The record was written over the terrain the game makes now (no sampler
// counts as an empty name of version 0).
bool TerrainSamplerMatches(const PlayerPositionData_v1& position)
{
    // Both name and version must agree: the same sampler with version 2 in the record and 3 now
    // does not match, as the ground may have another height at the saved spot.
    std::string name;
    int32_t version = 0;
    if (KorvanmereCore::HasInstance())
        if (const std::shared_ptr<ITerrainSampler>& sampler = KorvanmereCore::Instance()->TerrainSampler())
        {
            name = sampler->ToString();
            version = sampler->Version();
        }
    return position.terrainSamplerName == name && position.terrainSamplerVersion == version;
}

// Without a text manager the key itself is returned, so the caller still has something to show.
std::string InternalText(const std::string& key)
{
    if (!TextManager::HasInstance())
        return key;
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

} // namespace

void SerializablePlayer::Awake()
{
    enterExit = sceneObject().GetComponent<PlayerEnterExit>();
    if (!enterExit)
        throw std::runtime_error("PlayerEnterExit not found.");
    // The look component may sit on a child object; the others are sought on the player object
    // itself.
    mouseLook = sceneObject().GetComponentInChildren<PlayerMouseLook>(true);
    if (!mouseLook)
        throw std::runtime_error("PlayerMouseLook not found.");
    motor = sceneObject().GetComponent<PlayerMotor>();
    if (!motor)
        throw std::runtime_error("PlayerMotor not found.");
    entityBehaviour = sceneObject().GetComponent<KorvanmereEntityBehaviour>();
    if (!entityBehaviour)
        throw std::runtime_error("PlayerEntityBehaviour not found.");
    transport = sceneObject().GetComponent<TransportManager>();
    if (!transport)
        throw std::runtime_error("TransportManager not found.");
    // Last, so that the registry gets only a component whose handles are all filled.
    SaveLoadManager::RegisterSerializableSceneObject(*this);
}

void SerializablePlayer::OnDestroy() { SaveLoadManager::DeregisterSerializableSceneObject(*this); }

// Works with whatever components are present: fields whose source is missing keep the record's
// defaults. Exterior doors, discovery data, the teleport flag and weather are not filled here but
// by GetSaveData.
PlayerPositionData_v1 SerializablePlayer::GetPlayerPositionData() const
{
    PlayerPositionData_v1 data;
    data.position = transform().position();
    // The compensation in force when the position was taken is stored beside it, as an exterior
    // restore needs both the old and the new value.
    data.worldCompensation = CurrentWorldCompensation();
    data.worldContext = enterExit ? enterExit->WorldContext() : WorldContext::Nothing;
    data.floatingOriginVersion = floatingOriginVersion;
    if (mouseLook)
    {
        data.yaw = mouseLook->Yaw();
        data.pitch = mouseLook->Pitch();
    }
    data.isCrouching = motor && motor->IsCrouching();
    if (enterExit)
    {
        data.insideDungeon = enterExit->IsPlayerInsideDungeon();
        data.insideBuilding = enterExit->IsPlayerInsideBuilding();
        data.insideOpenShop = enterExit->IsPlayerInsideOpenShop();
        data.insideTavern = enterExit->IsPlayerInsideTavern();
        data.insideResidence = enterExit->IsPlayerInsideResidence();
    }
    if (const PlayerGPS* gps = sceneObject().GetComponent<PlayerGPS>())
    {
        data.worldPosX = gps->WorldX;
        data.worldPosZ = gps->WorldZ;
    }
    if (KorvanmereCore::HasInstance())
    {
        // Stored so that a later load can tell whether the dungeon was laid out at another size.
        data.smallerDungeonsState = KorvanmereCore::Settings().SmallerDungeons() ? QuestSmallerDungeonsState::Enabled
                                                                                  : QuestSmallerDungeonsState::Disabled;
        if (const std::shared_ptr<ITerrainSampler>& sampler = KorvanmereCore::Instance()->TerrainSampler())
        {
            data.terrainSamplerName = sampler->ToString();
            data.terrainSamplerVersion = sampler->Version();
        }
    }
    return data;
}

std::optional<PlayerData_v1> SerializablePlayer::GetSaveData() const
{
    PlayerEntity* entity = EntityOf(entityBehaviour);
    if (!enterExit || !entity)
        return std::nullopt;
    // Whom the save keeps, as a load names whom it brought back.
    Log::Message(fmt::format("Saving {0}, gold {1}", entity->Summary(), entity->GoldPieces()));
    PlayerData_v1 data;
    // Must come before the effect bundles are stored at the end, since they are written into this
    // record.
    data.playerEntity = PlayerEntityRecord::Build(*entity);
    data.playerPosition = GetPlayerPositionData();
    if (enterExit->IsPlayerInsideBuilding())
    {
        // RestoreSaveData looks at these doors: without them the position is not restored while
        // the player is inside a building.
        data.playerPosition->exteriorDoors = enterExit->ExteriorDoors();
        data.playerPosition->buildingDiscoveryData = enterExit->BuildingDiscoveryData();
    }
    if (enterExit->IsPlayerInsideDungeon())
        data.playerPosition->playerTeleportedIntoDungeon = enterExit->PlayerTeleportedIntoDungeon();
    if (const PlayerWeather* weather = sceneObject().GetComponent<PlayerWeather>())
        data.playerPosition->weather = weather->WeatherType;
    if (const WeaponManager* weapons = sceneObject().GetComponent<WeaponManager>())
    {
        data.weaponDrawn = !weapons->Sheathed;
        // The record counts from the left hand and the weapon manager from the right, so the flag
        // is turned round here and again on restore.
        data.usingLeftHand = !weapons->UsingRightHand();
    }
    if (transport)
    {
        data.transportMode = transport->TransportMode();
        data.boardShipPosition = transport->BoardShipPosition();
    }
    if (SaveServices::GetMembershipData)
    {
        data.guildMemberships = SaveServices::GetMembershipData(false);
        data.vampireMemberships = SaveServices::GetMembershipData(true);
    }
    // The service may also return nothing; the record's list then keeps its default.
    if (SaveServices::GetOneTimeQuestsAccepted)
        if (std::optional<std::vector<std::string>> accepted = SaveServices::GetOneTimeQuestsAccepted())
            data.oneTimeQuestsAccepted = std::move(*accepted);
    if (SaveServices::GetInstancedBundlesSaveData)
        data.playerEntity->instancedEffectBundles = SaveServices::GetInstancedBundlesSaveData(sceneObject());
    return data;
}

void SerializablePlayer::RestoreSaveData(const PlayerData_v1& data)
{
    // Cleared before the early return, so a restore that does nothing cannot leave the names from
    // the one before.
    missingRecordParts.clear();
    PlayerEntity* entity = EntityOf(entityBehaviour);
    // The motor and transport are not required here; the steps that use them test for themselves.
    if (!enterExit || !mouseLook || !entity)
        return;
    // Restore returns the names of the nested parts it lacked. If the whole entity record is
    // absent, its own name is the single entry and the other steps still run as far as they can.
    if (data.playerEntity)
        missingRecordParts = PlayerEntityRecord::Restore(*entity, *data.playerEntity);
    else
        missingRecordParts = {"playerEntity"};

    if (data.playerPosition)
    {
        const PlayerPositionData_v1& position = *data.playerPosition;
        // The shop, tavern and residence flags are handed over only for a save made in a building,
        // so other saves leave them as they are.
        if (position.insideBuilding)
        {
            if (position.buildingDiscoveryData)
                enterExit->SetBuildingDiscoveryData(*position.buildingDiscoveryData);
            enterExit->SetIsPlayerInsideOpenShop(position.insideOpenShop);
            enterExit->SetIsPlayerInsideTavern(position.insideTavern);
            enterExit->SetIsPlayerInsideResidence(position.insideResidence);
        }
        if (position.insideDungeon)
            enterExit->SetPlayerTeleportedIntoDungeon(position.playerTeleportedIntoDungeon);
        // Over changed terrain only a dungeon position still fits.
        const bool restorable = position.insideDungeon || TerrainSamplerMatches(position);
        // Two conditions must hold: the ground still fits, and there are saved doors or the player
        // is not in a building now. A building save without doors thus keeps the player where the
        // load has put them.
        if (restorable && (!position.exteriorDoors.empty() || !enterExit->IsPlayerInsideBuilding()))
            RestorePosition(position);
    }
    if (WeaponManager* weapons = sceneObject().GetComponent<WeaponManager>())
    {
        weapons->Sheathed = !data.weaponDrawn;
        weapons->SetUsingRightHand(!data.usingLeftHand);
    }
    if (transport)
    {
        transport->SetTransportMode(data.transportMode);
        transport->SetBoardShipPosition(data.boardShipPosition);
    }
    // An old spellbook among the items is replaced by the current kind.
    KorvanmereCore::ItemHelper().ValidateSpellbookItem(*entity);
    // Guild and vampire memberships share one service; the flag picks the set, as it did when
    // saving.
    if (SaveServices::RestoreMembershipData)
    {
        SaveServices::RestoreMembershipData(data.guildMemberships, false);
        SaveServices::RestoreMembershipData(data.vampireMemberships, true);
    }
    if (SaveServices::RestoreOneTimeQuestsAccepted)
        SaveServices::RestoreOneTimeQuestsAccepted(data.oneTimeQuestsAccepted);
    // The spellbook and the running effects both live in the entity record, so nothing is left to
    // do without it.
    if (!data.playerEntity)
        return;
    // A copy: the spellbook mends the icons of older spells in the array it is given.
    std::optional<std::vector<EffectBundleSettings>> spellbook = data.playerEntity->spellbook;
    // A record without a spellbook passes null, which is not the same as passing an empty list.
    entity->DeserializeSpellbook(spellbook ? &*spellbook : nullptr);
    // Last: held-item bundles find their items by uid, and a teleport
    // effect may set the anchor again.
    if (SaveServices::RestoreInstancedBundleSaveData)
        SaveServices::RestoreInstancedBundleSaveData(sceneObject(), data.playerEntity->instancedEffectBundles);
}

void SerializablePlayer::LogMissingRecordParts(const std::string& saveName) const
{
    if (missingRecordParts.empty())
        return;
    Log::Message(fmt::format("Save '{0}': its character record was incomplete (no {1}); those parts took their "
                             "defaults.",
                             saveName, fmt::join(missingRecordParts, ", ")));
}

void SerializablePlayer::RestorePosition(PlayerPositionData_v1 data)
{
    // The record is taken by value because its context may be replaced below without touching the
    // caller's copy.
    const WorldContext current = enterExit ? enterExit->WorldContext() : WorldContext::Nothing;
    // A version 2 record takes on the context the player is in now. This affects both the exterior
    // test and the dungeon check below.
    if (data.floatingOriginVersion == 2)
        data.worldContext = current;
    // Only outdoors is the position adjusted for compensation; elsewhere the saved coordinates are
    // used as they stand.
    if (current == WorldContext::Exterior)
        transform().SetPosition(ExteriorPosition(data.position, data.worldCompensation, CurrentWorldCompensation(),
                                                 data.worldContext == WorldContext::Exterior));
    else
        transform().SetPosition(data.position);
    // A dungeon laid out at another size than when saved: the saved spot may
    // lie outside it, so the player starts at the dungeon's start.
    if (data.worldContext == WorldContext::Dungeon && enterExit)
        if (const KorvanmereDungeon* dungeon = enterExit->Dungeon())
        {
            const bool savedSmaller = data.smallerDungeonsState == QuestSmallerDungeonsState::Enabled;
            const bool smaller = KorvanmereCore::HasInstance() && KorvanmereCore::Settings().SmallerDungeons();
            // Saved with smaller dungeons on and now off gives true != false, so the player goes
            // to the start and is told why. Any saved state but Enabled counts as off. Main story
            // dungeons are left out of this check. The move must follow SetPosition above, which
            // would otherwise undo it.
            if (savedSmaller != smaller && !KorvanmereDungeon::IsMainStoryDungeon(dungeon->Summary().ID))
            {
                enterExit->MovePlayerToDungeonStart();
                KorvanmereUI::AddHUDText(InternalText("smallerDungeonsChanged"));
            }
        }
    if (mouseLook)
    {
        // The view is set after any move to the dungeon's start, so the saved yaw and pitch hold
        // there too.
        mouseLook->SetYaw(data.yaw);
        mouseLook->SetPitch(data.pitch);
        mouseLook->Init();
    }
    if (motor)
        motor->SetIsCrouching(data.isCrouching);
}

std::optional<FactionData_v2> SerializablePlayer::GetFactionSaveData() const
{
    PlayerEntity* player = EntityOf(entityBehaviour);
    if (!player)
        return std::nullopt;
    FactionData_v2 data;
    data.factionDict = player->FactionData().FactionDict();
    // Copied entry by entry into the record's own map; the restore does the same the other way.
    for (const auto& [name, id] : player->FactionData().FactionNameToIDDict())
        data.factionNameToIDDict.emplace(name, id);
    return data;
}

void SerializablePlayer::RestoreFactionData(const FactionData_v2& data)
{
    PlayerEntity* player = EntityOf(entityBehaviour);
    if (!player)
        return;
    PersistentFactionData& factions = player->FactionData();
    // Faction 201 serves as the probe. After the shift its region reads 17, so tables saved again
    // from here do not match and are not shifted twice. A record without faction 201 is taken as
    // it is.
    const auto found = data.factionDict.find(201);
    if (found != data.factionDict.end() && found->second.region == 18)
    {
        Log::Message("Updating 1-based faction region IDs to 0-based.");
        FactionFile::FactionDictionary table;
        for (auto [id, faction] : data.factionDict)
        {
            // A region of -1 is left alone, or it would become -2; a region of 18 becomes 17, and
            // 1 becomes 0. The loop works on copies, as the record is const.
            if (faction.region != -1)
                faction.region -= 1;
            table.emplace(id, std::move(faction));
        }
        factions.SetFactionDict(std::move(table));
    }
    else
        factions.SetFactionDict(data.factionDict);
    PersistentFactionData::NameDictionary names;
    for (const auto& [name, id] : data.factionNameToIDDict)
        names.emplace(name, id);
    factions.SetFactionNameToIDDict(std::move(names));
    // Must follow both setters, because custom factions added earlier would be lost when the
    // tables are replaced.
    factions.AddCustomFactions();
}

} // namespace km

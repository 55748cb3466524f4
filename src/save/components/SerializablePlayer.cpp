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
#include "rules/player/PlayerEntity.h"
#include "terrain/ITerrainSampler.h"
#include "save/SaveServices.h"
#include "world/environment/weather/PlayerWeather.h"
#include "world/streaming/PlayerGPS.h"
#include "save/SaveLoadManager.h"
#include "save/components/SavePositions.h"

#include <stdexcept>

namespace km {

namespace {

PlayerEntity* EntityOf(const Handle<KorvanmereEntityBehaviour>& behaviour)
{
    return behaviour ? dynamic_cast<PlayerEntity*>(behaviour->Entity().get()) : nullptr;
}

// The record was written over the terrain the game makes now (no sampler
// counts as an empty name of version 0).
bool TerrainSamplerMatches(const PlayerPositionData_v1& position)
{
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

} // namespace

void SerializablePlayer::Awake()
{
    enterExit = sceneObject().GetComponent<PlayerEnterExit>();
    if (!enterExit)
        throw std::runtime_error("PlayerEnterExit not found.");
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
    SaveLoadManager::RegisterSerializableSceneObject(*this);
}

void SerializablePlayer::OnDestroy() { SaveLoadManager::DeregisterSerializableSceneObject(*this); }

PlayerPositionData_v1 SerializablePlayer::GetPlayerPositionData() const
{
    PlayerPositionData_v1 data;
    data.position = transform().position();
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
    PlayerEntityData_v1 e;
    e.gender = entity->Gender();
    e.faceIndex = entity->FaceIndex();
    e.reflexes = entity->Reflexes();
    e.name = entity->Name();
    e.level = entity->Level();
    e.maxHealth = entity->RawMaxHealth();
    e.currentHealth = entity->CurrentHealth();
    e.currentFatigue = entity->CurrentFatigue();
    e.currentMagicka = entity->CurrentMagicka();
    e.currentBreath = entity->CurrentBreath();
    e.skillUses = std::vector<int16_t>(entity->SkillUses().begin(), entity->SkillUses().end());
    e.timeOfLastSkillIncreaseCheck = entity->TimeOfLastSkillIncreaseCheck();
    e.skillsRecentlyRaised =
        std::vector<uint32_t>(entity->SkillsRecentlyRaised().begin(), entity->SkillsRecentlyRaised().end());
    e.startingLevelUpSkillSum = entity->StartingLevelUpSkillSum();
    e.currentLevelUpSkillSum = entity->CurrentLevelUpSkillSum();
    e.equipTable = entity->ItemEquipTable().SerializeEquipTable();
    e.items = entity->Items().SerializeItems();
    e.wagonItems = entity->WagonItems().SerializeItems();
    e.otherItems = entity->OtherItems().SerializeItems();
    e.goldPieces = entity->GoldPieces();
    e.biographyResistDiseaseMod = entity->biographyResistDiseaseMod;
    e.biographyResistMagicMod = entity->biographyResistMagicMod;
    e.biographyAvoidHitMod = entity->biographyAvoidHitMod;
    e.biographyResistPoisonMod = entity->biographyResistPoisonMod;
    e.biographyFatigueMod = entity->biographyFatigueMod;
    e.biographyReactionMod = entity->biographyReactionMod;
    e.timeForThievesGuildLetter = entity->TimeForThievesGuildLetter();
    e.timeForSilentBrotherhoodLetter = entity->TimeForSilentBrotherhoodLetter();
    e.thievesGuildRequirementTally = entity->ThievesGuildRequirementTally();
    e.silentBrotherhoodRequirementTally = entity->SilentBrotherhoodRequirementTally();
    e.timeToBecomeVampireOrWerebeast = entity->TimeToBecomeVampireOrWerebeast();
    e.lastTimePlayerAteOrDrankAtTavern = entity->LastTimePlayerAteOrDrankAtTavern();
    e.timeOfLastSkillTraining = entity->TimeOfLastSkillTraining();
    e.crimeCommitted = entity->CrimeCommitted();
    e.haveShownSurrenderToGuardsDialogue = entity->HaveShownSurrenderToGuardsDialogue();
    const auto& reputations = entity->SGroupReputations();
    // The groups are numbered Commoners 0, Merchants 1, Scholars 2,
    // Nobility 3, Underworld 4, SGroup5 5, SupernaturalBeings 6,
    // GuildMembers 7, SGroup8 8, SGroup9 9, SGroup10 10.
    e.reputationCommoners = reputations[0];
    e.reputationMerchants = reputations[1];
    e.reputationScholars = reputations[2];
    e.reputationNobility = reputations[3];
    e.reputationUnderworld = reputations[4];
    e.reputationSGroup5 = reputations[5];
    e.reputationSupernaturalBeings = reputations[6];
    e.reputationGuildMembers = reputations[7];
    e.reputationSGroup8 = reputations[8];
    e.reputationSGroup9 = reputations[9];
    e.reputationSGroup10 = reputations[10];
    e.voraiSummonDay = entity->VoraiSummonDay;
    e.voraiSummonIndex = entity->VoraiSummonIndex;
    e.anchorPosition = entity->AnchorPosition;
    if (SaveServices::GetInstancedBundlesSaveData)
        e.instancedEffectBundles = SaveServices::GetInstancedBundlesSaveData(sceneObject());

    PlayerData_v1 data;
    data.playerPosition = GetPlayerPositionData();
    if (enterExit->IsPlayerInsideBuilding())
    {
        data.playerPosition->exteriorDoors = enterExit->ExteriorDoors();
        data.playerPosition->buildingDiscoveryData = enterExit->BuildingDiscoveryData();
    }
    if (enterExit->IsPlayerInsideDungeon())
        data.playerPosition->playerTeleportedIntoDungeon = enterExit->PlayerTeleportedIntoDungeon();
    if (const PlayerWeather* weather = sceneObject().GetComponent<PlayerWeather>())
        data.playerPosition->weather = weather->WeatherType;
    data.playerEntity = std::move(e);
    if (SaveServices::GetMembershipData)
    {
        data.guildMemberships = SaveServices::GetMembershipData(false);
        data.vampireMemberships = SaveServices::GetMembershipData(true);
    }
    if (SaveServices::GetOneTimeQuestsAccepted)
        if (std::optional<std::vector<std::string>> accepted = SaveServices::GetOneTimeQuestsAccepted())
            data.oneTimeQuestsAccepted = std::move(*accepted);
    if (const WeaponManager* weapons = sceneObject().GetComponent<WeaponManager>())
    {
        data.weaponDrawn = !weapons->Sheathed;
        data.usingLeftHand = !weapons->UsingRightHand();
    }
    if (transport)
    {
        data.transportMode = transport->TransportMode();
        data.boardShipPosition = transport->BoardShipPosition();
    }
    return data;
}

void SerializablePlayer::RestoreSaveData(const PlayerData_v1& data)
{
    PlayerEntity* entity = EntityOf(entityBehaviour);
    if (!enterExit || !mouseLook || !entity)
        return;
    if (data.playerEntity)
    {
        const PlayerEntityData_v1& e = *data.playerEntity;
        entity->SetGender(e.gender);
        entity->SetFaceIndex(e.faceIndex);
        entity->SetReflexes(e.reflexes);
        entity->SetLevel(e.level);
        entity->SetMaxHealth(e.maxHealth);
        entity->SetHealth(e.currentHealth, true);
        entity->SetFatigue(e.currentFatigue, true);
        entity->SetMagicka(e.currentMagicka, true);
        entity->SetCurrentBreath(e.currentBreath);
        auto& uses = entity->SkillUses();
        uses.fill(0);
        if (e.skillUses)
            for (size_t i = 0; i < uses.size() && i < e.skillUses->size(); ++i)
                uses[i] = (*e.skillUses)[i];
        std::array<uint32_t, 2> raised{};
        if (e.skillsRecentlyRaised)
            for (size_t i = 0; i < raised.size() && i < e.skillsRecentlyRaised->size(); ++i)
                raised[i] = (*e.skillsRecentlyRaised)[i];
        entity->SetSkillsRecentlyRaised(raised);
        entity->SetTimeOfLastSkillIncreaseCheck(e.timeOfLastSkillIncreaseCheck);
        entity->SetTimeOfLastSkillTraining(e.timeOfLastSkillTraining);
        entity->SetStartingLevelUpSkillSum(e.startingLevelUpSkillSum);
        if (e.currentLevelUpSkillSum == 0)
            entity->SetCurrentLevelUpSkillSum();
        entity->Items().DeserializeItems(e.items);
        entity->WagonItems().DeserializeItems(e.wagonItems);
        entity->OtherItems().DeserializeItems(e.otherItems);
        entity->ItemEquipTable().DeserializeEquipTable(e.equipTable, &entity->Items());
        entity->SetGoldPieces(e.goldPieces);
        entity->biographyResistDiseaseMod = e.biographyResistDiseaseMod;
        entity->biographyResistMagicMod = e.biographyResistMagicMod;
        entity->biographyAvoidHitMod = e.biographyAvoidHitMod;
        entity->biographyResistPoisonMod = e.biographyResistPoisonMod;
        entity->biographyFatigueMod = e.biographyFatigueMod;
        entity->biographyReactionMod = e.biographyReactionMod;
        entity->SetTimeForThievesGuildLetter(e.timeForThievesGuildLetter);
        entity->SetTimeForSilentBrotherhoodLetter(e.timeForSilentBrotherhoodLetter);
        entity->SetThievesGuildRequirementTally(e.thievesGuildRequirementTally);
        entity->SetSilentBrotherhoodRequirementTally(e.silentBrotherhoodRequirementTally);
        entity->SetTimeToBecomeVampireOrWerebeast(e.timeToBecomeVampireOrWerebeast);
        entity->SetLastTimePlayerAteOrDrankAtTavern(e.lastTimePlayerAteOrDrankAtTavern);
        entity->SetCrimeCommitted(e.crimeCommitted);
        entity->SetHaveShownSurrenderToGuardsDialogue(e.haveShownSurrenderToGuardsDialogue);
        auto& reputations = entity->SGroupReputations();
        reputations[0] = e.reputationCommoners;
        reputations[1] = e.reputationMerchants;
        reputations[2] = e.reputationScholars;
        reputations[3] = e.reputationNobility;
        reputations[4] = e.reputationUnderworld;
        reputations[5] = e.reputationSGroup5;
        reputations[6] = e.reputationSupernaturalBeings;
        reputations[7] = e.reputationGuildMembers;
        reputations[8] = e.reputationSGroup8;
        reputations[9] = e.reputationSGroup9;
        reputations[10] = e.reputationSGroup10;
        entity->VoraiSummonDay = e.voraiSummonDay;
        entity->VoraiSummonIndex = e.voraiSummonIndex;
        // Before the bundles: a saved teleport effect may set the anchor again.
        entity->AnchorPosition = e.anchorPosition;
        // After the items: held-item bundles find their items by uid.
        if (SaveServices::RestoreInstancedBundleSaveData)
            SaveServices::RestoreInstancedBundleSaveData(sceneObject(), e.instancedEffectBundles);
        if (e.startingLevelUpSkillSum < 1)
            entity->EstimateStartingLevelUpSkillSum();
        // The names lose leading and trailing white space.
        std::string name = e.name;
        const auto first = name.find_first_not_of(" \t\r\n");
        const auto last = name.find_last_not_of(" \t\r\n");
        entity->SetName(first == std::string::npos ? std::string() : name.substr(first, last - first + 1));
    }

    if (data.playerPosition)
    {
        const PlayerPositionData_v1& position = *data.playerPosition;
        if (position.insideBuilding)
        {
            enterExit->SetIsPlayerInsideOpenShop(position.insideOpenShop);
            enterExit->SetIsPlayerInsideTavern(position.insideTavern);
            enterExit->SetIsPlayerInsideResidence(position.insideResidence);
        }
        if (position.insideDungeon)
            enterExit->SetPlayerTeleportedIntoDungeon(position.playerTeleportedIntoDungeon);
        // Over changed terrain only a dungeon position still fits.
        const bool restorable = position.insideDungeon || TerrainSamplerMatches(position);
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
    if (SaveServices::RestoreMembershipData)
    {
        SaveServices::RestoreMembershipData(data.guildMemberships, false);
        SaveServices::RestoreMembershipData(data.vampireMemberships, true);
    }
    if (SaveServices::RestoreOneTimeQuestsAccepted)
        SaveServices::RestoreOneTimeQuestsAccepted(data.oneTimeQuestsAccepted);
}

void SerializablePlayer::RestorePosition(PlayerPositionData_v1 data)
{
    const WorldContext current = enterExit ? enterExit->WorldContext() : WorldContext::Nothing;
    if (data.floatingOriginVersion == 2)
        data.worldContext = current;
    if (current == WorldContext::Exterior)
        transform().SetPosition(ExteriorPosition(data.position, data.worldCompensation, CurrentWorldCompensation(),
                                                 data.worldContext == WorldContext::Exterior));
    else
        transform().SetPosition(data.position);
    if (mouseLook)
    {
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
    const auto found = data.factionDict.find(201);
    if (found != data.factionDict.end() && found->second.region == 18)
    {
        Log::Message("Updating 1-based faction region IDs to 0-based.");
        FactionFile::FactionDictionary table;
        for (auto [id, faction] : data.factionDict)
        {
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
    factions.AddCustomFactions();
}

} // namespace km

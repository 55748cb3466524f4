/*
 * Saves an enemy and rebuilds it on load. Its state is spread over several components, so
 * GetSaveData gathers it from the entity, the mobile unit, the motor, the senses and the optional
 * SaveServices hooks. RestoreSaveData first makes sure the entity is of the saved kind, then gives
 * back its items, vitals and effects, and settles position, death and quest link last. Start and
 * OnDestroy keep the component on the register under its load ID, and 0 keeps it off.
 */
#include "save/components/SerializableEnemy.h"

#include "creatures/enemies/EnemyMotor.h"
#include "creatures/enemies/EnemySenses.h"
#include "creatures/enemies/SetupDemoEnemy.h"
#include "engine/scene/SceneObject.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "save/SaveLoadManager.h"
#include "save/SaveServices.h"
#include "save/components/SavePositions.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "scene/mobiles/MobileUnit.h"

#include <stdexcept>

namespace km {

namespace {

// Null when there is no behaviour, no entity, or an entity that is not an enemy; callers have to
// test for it.
EnemyEntity* EntityOf(KorvanmereEntityBehaviour* behaviour)
{
    return behaviour ? dynamic_cast<EnemyEntity*>(behaviour->Entity().get()) : nullptr;
}

} // namespace

void SerializableEnemy::Awake()
{
    enemy = sceneObject().GetComponent<KorvanmereEnemy>();
    if (!enemy)
        throw std::runtime_error("KorvanmereEnemy not found.");
}

// Looked up on first use and kept. While none is found the handle stays empty and the next call
// searches again, so a behaviour added later is still picked up.
KorvanmereEntityBehaviour* SerializableEnemy::Behaviour() const
{
    if (!entityBehaviour)
        entityBehaviour = sceneObject().GetComponent<KorvanmereEntityBehaviour>();
    return entityBehaviour.Get();
}

void SerializableEnemy::Start()
{
    if (LoadID() == 0)
        return;
    // In a dungeon a taken ID moves up to the next free one, before registering: with 20 and 21
    // taken, 20 becomes 22. Elsewhere the ID is left alone.
    if (ContextFromParents(sceneObject()) == WorldContext::Dungeon)
        if (SerializableStateManager* registry = SaveLoadManager::StateManager())
            while (registry->ContainsEnemy(enemy->LoadID()))
                enemy->SetLoadID(enemy->LoadID() + 1);
    SaveLoadManager::RegisterSerializableSceneObject(*this);
}

void SerializableEnemy::OnDestroy()
{
    if (LoadID() != 0)
        SaveLoadManager::DeregisterSerializableSceneObject(*this);
}

uint64_t SerializableEnemy::LoadID() const
{
    // Refreshes the remembered ID while the enemy exists, so OnDestroy can still deregister under
    // it.
    if (enemy)
        lastLoadID = enemy->LoadID();
    return lastLoadID;
}

// Unlike doors and action objects, an enemy is saved even when nothing about it changed.
bool SerializableEnemy::ShouldSave() const { return static_cast<bool>(enemy); }

// The motor keeps the hostility and the senses the first encounter; an
// enemy without them keeps both on this component.
void SerializableEnemy::CaptureMotorAndSenses(EnemyData_v1& data) const
{
    const EnemyMotor* motor = sceneObject().GetComponent<EnemyMotor>();
    const EnemySenses* senses = sceneObject().GetComponent<EnemySenses>();
    data.isHostile = motor ? motor->IsHostile() : isHostile;
    data.hasEncounteredPlayer = senses ? senses->HasEncounteredPlayer() : hasEncounteredPlayer;
}

void SerializableEnemy::RestoreMotorAndSenses(const EnemyData_v1& data)
{
    // Both are kept here as well as on the motor and senses, so an object without those still
    // saves the right values next time.
    isHostile = data.isHostile;
    hasEncounteredPlayer = data.hasEncounteredPlayer;
    if (EnemyMotor* motor = sceneObject().GetComponent<EnemyMotor>())
        motor->SetIsHostile(data.isHostile);
    if (EnemySenses* senses = sceneObject().GetComponent<EnemySenses>())
        senses->SetHasEncounteredPlayer(data.hasEncounteredPlayer);
}

std::optional<EnemyData_v1> SerializableEnemy::GetSaveData() const
{
    if (!enemy)
        return std::nullopt;
    // Without an enemy entity there is no record at all, although ShouldSave answers true.
    EnemyEntity* entity = EntityOf(Behaviour());
    if (!entity)
        return std::nullopt;
    EnemyData_v1 data;
    data.loadID = enemy->LoadID();
    data.sceneObjectName = sceneObject().name();
    data.currentPosition = transform().position();
    data.localPosition = transform().localPosition();
    data.currentRotation = transform().rotation();
    data.worldContext = entity->WorldContext();
    // Saved with the position, because a later load needs the difference between this offset and
    // the one in force then.
    data.worldCompensation = CurrentWorldCompensation();
    data.isDead = entity->CurrentHealth() < 1;
    data.startingHealth = entity->MaxHealth();
    data.currentHealth = entity->CurrentHealth();
    data.currentFatigue = entity->CurrentFatigue();
    data.currentMagicka = entity->CurrentMagicka();
    data.entityType = entity->EntityType();
    data.careerName = entity->Career().Name;
    data.careerIndex = entity->CareerIndex();
    data.questSpawn = enemy->QuestSpawn();
    data.items = entity->Items().SerializeItems();
    data.equipTable = entity->ItemEquipTable().SerializeEquipTable();
    data.questFoeSpellQueueIndex = entity->QuestFoeSpellQueueIndex();
    data.questFoeItemQueueIndex = entity->QuestFoeItemQueueIndex();
    data.dorezovovActive = entity->DorezovovActive();
    // Shifted by one so that 0 can mean that the record names no team. Team 2 is saved as 3 and
    // read back as 2; a record with 0 leaves the entity's team alone.
    data.team = static_cast<int32_t>(entity->Team()) + 1;
    // Without a mobile unit these three fields keep the record's defaults.
    if (const MobileUnit* unit = enemy->MobileUnit())
    {
        data.mobileGender = unit->Enemy().Gender;
        data.alliedToPlayer = unit->Enemy().Team == static_cast<int32_t>(MobileTeams::PlayerAlly);
        data.specialTransformationCompleted = unit->SpecialTransformationCompleted();
    }
    CaptureMotorAndSenses(data);
    if (SaveServices::GetQuestResourceSaveData)
        data.questResource = SaveServices::GetQuestResourceSaveData(sceneObject());
    if (SaveServices::GetInstancedBundlesSaveData)
        data.instancedEffectBundles = SaveServices::GetInstancedBundlesSaveData(sceneObject());
    return data;
}

void SerializableEnemy::RestoreSaveData(const EnemyData_v1& data)
{
    if (!enemy || data.loadID != enemy->LoadID())
        return;
    // An enemy not yet of the record's kind is set up as the record says.
    // Without an enemy entity (no set-up on this object) only the object's
    // own state comes back.
    EnemyEntity* entity = EntityOf(Behaviour());
    // Setting up again is needed only if the entity is missing or differs in type or career. If
    // the object has no set-up component, a differing entity is kept and filled with the saved
    // values all the same.
    if (!entity || entity->EntityType() != data.entityType || entity->CareerIndex() != data.careerIndex)
        if (SetupDemoEnemy* setup = sceneObject().GetComponent<SetupDemoEnemy>())
        {
            setup->ApplyEnemySettings(data.entityType, data.careerIndex, data.mobileGender, data.isHostile,
                                      data.alliedToPlayer);
            setup->AlignToGround();
            if (KorvanmereEntityBehaviour* behaviour = setup->EntityBehaviour())
                entityBehaviour = behaviour;
            // Fetched again because the set-up may have given the object another entity; the
            // pointer from before must not be used further.
            entity = EntityOf(Behaviour());
        }
    // Switched on only after the set-up, so that it falls on the entity that stays, and switched
    // off as the last step once all is restored.
    if (entity)
        entity->SetQuiesce(true);
    sceneObject().SetName(data.sceneObjectName);
    transform().SetRotation(data.currentRotation);
    if (entity)
    {
        entity->SetQuestFoeSpellQueueIndex(data.questFoeSpellQueueIndex);
        entity->SetQuestFoeItemQueueIndex(data.questFoeItemQueueIndex);
        entity->SetDorezovovActive(data.dorezovovActive);
        entity->Items().DeserializeItems(data.items);
        // Needs the items from the line above, among which it finds the worn ones.
        entity->ItemEquipTable().DeserializeEquipTable(data.equipTable, &entity->Items());
        // The maximum goes in before the current health, as in the player's restore.
        entity->SetMaxHealth(data.startingHealth);
        entity->SetHealth(data.currentHealth, true);
        entity->SetFatigue(data.currentFatigue, true);
        entity->SetMagicka(data.currentMagicka, true);
        if (data.team > 0)
            entity->SetTeam(static_cast<MobileTeams>(data.team - 1));
    }
    // After the items: held-item bundles find their items by uid.
    if (SaveServices::RestoreInstancedBundleSaveData)
        SaveServices::RestoreInstancedBundleSaveData(sceneObject(), data.instancedEffectBundles);
    RestoreMotorAndSenses(data);

    // Asks where the object is now, while the last argument tells where it was saved. If both are
    // the exterior, only the height moves by the change of offset: an offset of 2 then and 5 now
    // lifts the enemy by 3. In a dungeon or interior the saved position is used as it is.
    if (ContextFromParents(sceneObject()) == WorldContext::Exterior)
        transform().SetPosition(ExteriorPosition(data.currentPosition, data.worldCompensation,
                                                 CurrentWorldCompensation(),
                                                 data.worldContext == WorldContext::Exterior));
    else
        transform().SetPosition(data.currentPosition);
    if (data.isDead)
    {
        // A dead enemy never starts: it registers now, so later saves hold it.
        if (LoadID() != 0)
            SaveLoadManager::RegisterSerializableSceneObject(*this);
        // Hides the dead enemy but keeps the object; the steps below still run on it.
        sceneObject().SetActive(false);
    }
    // Set before the quest link is tried, since a failed link below takes it back to false.
    enemy->SetQuestSpawn(data.questSpawn);
    // A quest spawn gets its quest link back; one that names no quest or
    // symbol stops being a quest spawn.
    if (data.questSpawn && SaveServices::RestoreQuestResourceSaveData &&
        !SaveServices::RestoreQuestResourceSaveData(sceneObject(), data.questResource))
        enemy->SetQuestSpawn(false);
    // Only a completed transformation is passed on; a record without one does not reset the unit.
    if (data.specialTransformationCompleted)
        if (MobileUnit* unit = enemy->MobileUnit())
            unit->SetSpecialTransformationCompleted(true);
    if (entity)
        entity->SetQuiesce(false);
}

} // namespace km

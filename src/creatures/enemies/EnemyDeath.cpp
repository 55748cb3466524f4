/*
 * Carries an enemy's death from the entity's event to the finished corpse. Awake follows the
 * entity behaviour, and each new enemy entity gets its death event connected; that event only sets
 * a flag, and Update then calls CompleteDeath. The flag stays set while a quest foe is not yet
 * marked dead, so the attempt repeats on later frames. Once past that wait the order matters:
 * equipment comes off before the items move, and the static event goes out last.
 */
#include "creatures/enemies/EnemyDeath.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "creatures/CreatureServices.h"
#include "creatures/enemies/EnemySenses.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/EquipSlots.h"
#include "rules/player/PlayerEntity.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "scene/mobiles/MobileServices.h"
#include "scene/mobiles/MobileUnit.h"
#include "sound/KorvanmereAudioSource.h"
#include "text/TextCollections.h"
#include "text/TextManager.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

namespace km {

namespace {

// Head through Feet: the armour and clothing a corpse drops unequipped.
constexpr int32_t firstWornSlot = 12;
constexpr int32_t lastWornSlot = 26;

// Starts from the built-in sentence and replaces it only when a localized one is found. Without a
// name service the enemy's number stands in for its name.
std::string DeathAlert(int32_t enemyId)
{
    std::string name = MobileServices::LocalizedEnemyName ? MobileServices::LocalizedEnemyName(enemyId)
                                                          : std::to_string(enemyId);
    std::string text = "%s just died.";
    if (TextManager::HasInstance())
    {
        std::string localized;
        if (TextManager::Instance()->TryGetLocalizedText(TextCollections::Internal, "thingJustDied", localized))
            text = localized;
    }
    // A localized text without the placeholder is shown unchanged. Only the first placeholder is
    // filled.
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

} // namespace

Event<EnemyDeath&>& EnemyDeath::OnEnemyDeath()
{
    // One event shared by all components, created on the first call, so listeners can connect
    // before any enemy exists.
    static Event<EnemyDeath&> event;
    return event;
}

void EnemyDeath::Awake()
{
    entityBehaviour = GetComponent<KorvanmereEntityBehaviour>();
    if (!entityBehaviour)
        return;
    onSetEntity = entityBehaviour->OnSetEntity().Add(
        [this](KorvanmereEntity* oldEntity, KorvanmereEntity* newEntity) {
            EntityBehaviour_OnSetEntity(oldEntity, newEntity);
        });
    // An entity given before this component was added.
    if (KorvanmereEntity* current = entityBehaviour->Entity().get())
        EntityBehaviour_OnSetEntity(nullptr, current);
}

void EnemyDeath::Start()
{
    if (KorvanmereEnemy* enemy = GetComponent<KorvanmereEnemy>())
        mobile = enemy->MobileUnit();
}

void EnemyDeath::EntityBehaviour_OnSetEntity(KorvanmereEntity* /*oldEntity*/, KorvanmereEntity* newEntity)
{
    // The previous entity is let go first, so its death can no longer set the flag here. A new
    // entity of another kind leaves enemyEntity null, and CompleteDeath then returns at once.
    onDeath.Disconnect();
    enemyEntity = dynamic_cast<EnemyEntity*>(newEntity);
    if (enemyEntity)
        onDeath = enemyEntity->OnDeath().Add([this](KorvanmereEntity& entity) { EnemyEntity_OnDeath(entity); });
}

void EnemyDeath::EnemyEntity_OnDeath(KorvanmereEntity& /*entity*/) { performDeath = true; }

void EnemyDeath::Update()
{
    if (performDeath)
        CompleteDeath();
}

void EnemyDeath::CompleteDeath()
{
    if (!entityBehaviour || !enemyEntity)
        return;
    SceneObject& enemy = sceneObject();
    const std::optional<CreatureServices::QuestFoe> questFoe = CreatureServices::QuestFoeOfObject(enemy);
    // Returns with the flag still set, which is what makes Update ask again on the next frame.
    if (questFoe && !questFoe->isFoeDead)
        return;
    // From here on the death is settled. Clearing the flag before the work keeps Update from
    // starting it a second time.
    performDeath = false;

    enemy.SetActive(false);
    const MobileEnemy& record = enemyEntity->MobileEnemy();
    if (!KorvanmereCore::Settings().DisableEnemyDeathAlert() && GameServices::AddHUDText)
        GameServices::AddHUDText(DeathAlert(record.ID));

    // A female corpse texture of 0 means the record has none of its own, so the general corpse
    // texture is used.
    const int32_t corpseTexture =
        record.Gender == MobileEnemy::MobileGender::Female && record.FemaleCorpseTexture != 0
            ? record.FemaleCorpseTexture
            : record.CorpseTexture;

    // Both ends count, so slots 12 to 26 are checked, 15 in all. This must come before
    // TransferAll, or the corpse would receive items that the enemy's equip table still holds.
    for (int32_t slot = firstWornSlot; slot <= lastWornSlot; ++slot)
        if (enemyEntity->ItemEquipTable().GetItem(static_cast<EquipSlots>(slot)))
            enemyEntity->ItemEquipTable().UnequipItem(static_cast<EquipSlots>(slot));

    SceneObject* player = GameManager::HasInstance() ? GameManager::Instance()->PlayerObject()
                                                     : SceneObject::FindWithTag("Player");
    KorvanmereLoot* corpse = nullptr;
    if (player)
    {
        EnemyEntityInfo info;
        info.EnemyId = record.ID;
        info.IsEnemyClass = enemyEntity->EntityType() == EntityTypes::EnemyClass;
        // A failure here leaves corpse null, which skips the loot and the sound but not the alert
        // reset or the event below.
        try
        {
            corpse = SceneObjectHelper::CreateLootableCorpseMarker(*player, enemy, info, corpseTexture,
                                                                   KorvanmereCore::NextUID());
        }
        catch (const std::exception& error)
        {
            Log::Error(fmt::format("EnemyDeath: no corpse for enemy {}: {}", record.ID, error.what()));
        }
    }
    if (corpse)
    {
        if (questFoe)
            corpse->corpseQuestUID = questFoe->questUID;
        entityBehaviour->SetCorpseLootContainer(&corpse->sceneObject());
        // Only a corpse whose container really is an ItemCollection takes the items.
        if (auto* items = dynamic_cast<ItemCollection*>(&corpse->Items()))
            items->TransferAll(&enemyEntity->Items());
        if (KorvanmereUI::HasInstance() && KorvanmereUI::Instance()->KorvanmereAudioSource())
            KorvanmereUI::Instance()->KorvanmereAudioSource()->PlayClipAtPoint(
                bodyFallSound, corpse->transform().position(), 1.0f);
    }

    // The alert is lifted only when this enemy was after the player; the death of one fighting
    // something else leaves it alone.
    if (const EnemySenses* senses = GetComponent<EnemySenses>())
        if (senses->TargetIsPlayer())
            if (PlayerEntity* current = PlayerEntity::Current())
                current->SetEnemyAlert(false);

    Log::Message(fmt::format("EnemyDeath: enemy {} died{}", record.ID, corpse ? "" : " without a corpse"));
    // Listeners are told last, when the enemy is already inactive and any corpse has its items.
    OnEnemyDeath().Raise(*this);
}

} // namespace km

// The player's entity in the game: its components on the player object
// and the seams the player's entity answers.
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "player/transitions/EnterExitServices.h"
#include "rules/RulesRegistration.h"
#include "rules/entity/Careers.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/EntityConcealmentBehaviour.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/CharacterDocument.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "scene/GameRulesServices.h"
#include "scene/dungeons/DungeonServices.h"
#include "text/TextServices.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/root/UIServices.h"
#include "world/environment/EnvironmentServices.h"
#include "world/environment/ILightSourceItem.h"
#include "world/music/MusicServices.h"
#include "world/streaming/StreamingWorldServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <string>

namespace km {

namespace {

constexpr int32_t LanternTemplate = 248;

// The player's light source item as the player's torch sees it.
class LightSourceView : public ILightSourceItem
{
public:
    // The view shares ownership of the item, so the item stays alive as long as the torch keeps
    // the view. The item must not be null, since the methods use it unchecked; PlayerLightSource
    // tests for that before it makes a view.
    explicit LightSourceView(std::shared_ptr<KorvanmereCoreItem> item) : item(std::move(item)) {}

    uint64_t UID() const override { return item->UID(); }
    // The name is resolved at each call and not stored, so it follows changes to the item.
    std::string ItemName() const override { return KorvanmereCore::ItemHelper().ResolveItemLongName(*item, false); }
    int32_t currentCondition() const override { return item->currentCondition; }
    // This writes to the player's own item, not to a copy, so wear on the torch shows up in the
    // inventory too.
    void SetCurrentCondition(int32_t condition) override { item->currentCondition = condition; }
    int32_t capacityOrTarget() const override { return item->ItemTemplate().capacityOrTarget; }
    // The template number is tested together with its item group; the number alone is not taken as
    // proof of a lantern.
    bool IsLantern() const override { return item->IsOfTemplate(ItemGroups::UselessItems2, LanternTemplate); }

private:
    std::shared_ptr<KorvanmereCoreItem> item;
};

// The career's enemy group as the nearby-object tracker names it.
StreamingWorldServices::EnemyGroup TrackerEnemyGroup(KMCareer::EnemyGroups group)
{
    using Group = StreamingWorldServices::EnemyGroup;
    // The groups are matched by name instead of cast by number, so the two enums may order their
    // values differently. None, and a group without a case here, becomes Other.
    switch (group)
    {
    case KMCareer::EnemyGroups::Undead: return Group::Undead;
    case KMCareer::EnemyGroups::Vorai: return Group::Vorai;
    case KMCareer::EnemyGroups::Humanoid: return Group::Humanoid;
    case KMCareer::EnemyGroups::Animals: return Group::Animals;
    case KMCareer::EnemyGroups::None: break;
    }
    return Group::Other;
}

PlayerEntity* Player()
{
    return PlayerEntity::Current();
}

} // namespace

// Makes the scene object the player. The order matters: the behaviour gets its type and then its
// entity before the death handler is connected to it, and concealment is added once the entity
// behaviour is on the object.
void RulesRegistration::AddPlayerEntity(SceneObject& player)
{
    auto* behaviour = player.AddComponent<KorvanmereEntityBehaviour>();
    behaviour->EntityType = EntityTypes::Player;
    // The component woke before its type was given: it takes the player's
    // entity now rather than on its first frame.
    if (!behaviour->Entity())
        behaviour->SetEntityType(EntityTypes::Player);
    ConnectPlayerDeath(*behaviour);
    player.AddComponent<EntityConcealmentBehaviour>();
}

// Sets the hooks that answer from the player's entity. Each one asks Player() when it runs, so
// registering before a character is loaded is fine, and each has its own answer for the time
// without a player, such as an empty name, skill 0 or level 1. A new hook that uses the player
// needs the same null test.
void RulesRegistration::RegisterPlayer()
{
    GameRulesServices::PlayerEntitySource = []() -> IPlayerEntity* { return Player(); };
    GameServices::PlayerName = [] { return Player() ? Player()->Name() : std::string(); };
    TextServices::GetLiveSkillValue = [](KMCareer::Skills skill) -> int16_t {
        return Player() ? Player()->Skills().GetLiveSkillValue(skill) : 0;
    };
    TextServices::GetSkillRecentlyIncreased = [](KMCareer::Skills skill) {
        return Player() && Player()->GetSkillRecentlyIncreased(skill);
    };
    // Gathers a snapshot by value, so the text code can go on using it after the player changes;
    // later changes do not reach it.
    TextServices::GetPlayerRecords = []() -> std::optional<TextServices::PlayerRecords> {
        PlayerEntity* player = Player();
        if (!player)
            return std::nullopt;
        TextServices::PlayerRecords records;
        records.name = player->Name();
        // The qualified name picks the member of KorvanmereEntity itself; if that member is
        // virtual, an override in PlayerEntity is passed over. MaxMagicka below and Level in
        // PlayerLevel are called the same way.
        records.gender = player->KorvanmereEntity::Gender();
        records.raceName = player->BirthRaceTemplate().Name;
        records.damageModifier = player->DamageModifier();
        records.toHitModifier = player->ToHitModifier();
        records.hitPointsModifier = player->HitPointsModifier();
        records.healingRateModifier = player->HealingRateModifier();
        records.maxEncumbrance = player->MaxEncumbrance();
        records.maxMagicka = player->KorvanmereEntity::MaxMagicka();
        records.currentMagicka = player->CurrentMagicka();
        records.magicResistance = player->MagicResist();
        // Primary skills are recorded with their permanent values, while GetLiveSkillValue above
        // answers with the live ones, so the two can differ for the same skill.
        for (const KMCareer::Skills skill : player->GetPrimarySkills())
            records.primarySkills.emplace_back(skill, player->Skills().GetPermanentSkillValue(skill));
        records.goldPieces = player->GoldPieces();
        records.crimeCommitted = static_cast<int32_t>(player->CrimeCommitted());
        // The list keeps the order of RegionData, so a reputation's position is that of its
        // region's record.
        for (const RegionDataRecord& region : player->RegionData())
            records.regionLegalReputation.push_back(region.LegalRep);
        return records;
    };
    // The result is written to data. Without a player the lookup is skipped, data stays as the
    // caller passed it and the answer is false, so callers must test the result before reading it.
    TextServices::GetFactionData = [](int32_t factionId, FactionFile::FactionData& data) {
        return Player() && Player()->FactionData().GetFactionData(factionId, data);
    };
    StreamingWorldServices::FindFactions = [](int32_t type, int32_t socialGroup, int32_t guildGroup, int32_t region) {
        return Player() ? Player()->FactionData().FindFactions(type, socialGroup, guildGroup, region)
                        : std::vector<FactionFile::FactionData>();
    };
    StreamingWorldServices::GetRegionFaction = [](int32_t regionIndex, FactionFile::FactionData& data,
                                                  bool duplicateException) {
        return Player() && Player()->FactionData().GetRegionFaction(regionIndex, data, duplicateException);
    };
    // Describes an object for the nearby-object tracker. An object without an entity behaviour
    // gives nullopt, so the tracker can tell it from one that has an entity.
    StreamingWorldServices::DescribeEntity =
        [](SceneObject& object) -> std::optional<StreamingWorldServices::EntityDescription> {
        const auto* behaviour = object.GetComponent<KorvanmereEntityBehaviour>();
        if (!behaviour)
            return std::nullopt;
        StreamingWorldServices::EntityDescription description;
        description.entityType = static_cast<int32_t>(behaviour->EntityType);
        // The cast gives null for a missing entity as well as for one that is not an enemy; in
        // both cases enemyGroup keeps its default value.
        if (auto* enemy = dynamic_cast<EnemyEntity*>(behaviour->Entity().get()))
            description.enemyGroup = TrackerEnemyGroup(enemy->GetEnemyGroup());
        return description;
    };
    // A new view is made at each call, so two views of the same light source are different objects
    // and must be compared by UID, not by pointer.
    EnvironmentServices::PlayerLightSource = []() -> std::shared_ptr<ILightSourceItem> {
        if (!Player() || !Player()->LightSource())
            return nullptr;
        return std::make_shared<LightSourceView>(Player()->LightSource());
    };
    EnvironmentServices::ClearPlayerLightSource = [] {
        if (Player())
            Player()->SetLightSource(nullptr);
    };
    EnvironmentServices::RemovePlayerItem = [](const ILightSourceItem& item) {
        if (!Player())
            return;
        // The view is not the item itself, so the carried item is found again by its UID. When the
        // player no longer carries it, nothing is removed.
        if (const ItemPtr carried = Player()->Items().GetItem(item.UID()))
            Player()->Items().RemoveItem(carried.get());
    };
    MusicServices::PlayerArrested = [] { return Player() && Player()->Arrested(); };
    // Dungeons still need a level to work with when there is no player, so the lowest, 1, stands
    // in for it.
    DungeonServices::PlayerLevel = [] { return Player() ? Player()->KorvanmereEntity::Level() : 1; };
    UIServices::AddNotebookMessage = [](const std::string& message) {
        if (Player())
            Player()->Notebook().AddMessage(message);
    };
    EnterExitServices::RemoveExpiredRentedRooms = [] {
        if (Player())
            Player()->RemoveExpiredRentedRooms();
    };
    EnterExitServices::GetRentedRooms = [](int32_t mapId) {
        std::vector<EnterExitServices::RentedRoom> rooms;
        if (Player())
            for (const RoomRental_v1& room : Player()->GetRentedRooms(mapId))
                rooms.push_back({room.name, PlayerEntity::GetRemainingHours(&room)});
        return rooms;
    };
    // The formula is hooked up directly, without a lambda, because it needs no player and so no
    // null test.
    EnterExitServices::GetHolidayId = &FormulaHelper::GetHolidayId;
}

} // namespace km

#pragma once

#include "classic_data/tables/KMCareer.h"
#include "engine/Event.h"
#include "rules/entity/EntityTypes.h"
#include "rules/entity/KorvanmereEntity.h"
#include "scene/factory/MobileEnemy.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace km {

class IPlayerEntity;
class ItemCollection;
class EnemyEntity;

// What listeners to EnemyEntity::OnLootSpawned receive: a copy of the
// enemy's record, its career and its own items (which they may change).
struct EnemyLootSpawnedEventArgs
{
    km::MobileEnemy MobileEnemy;
    KMCareer EnemyCareer;
    ItemCollection* Items = nullptr;
};

// The rules entity of a monster or a class enemy (a human of one of the
// classic classes, the city watch included). The enemy set-up gives it its
// career once (SetEnemyCareer), which decides level, attributes, skills,
// health, armour, loot, equipment and spells: monsters from their record
// and the monster file, class enemies from their class file and the
// player's level. Under a soul-trap effect its death first tries to trap
// its soul. Main thread only.
class EnemyEntity : public KorvanmereEntity
{
public:
    static constexpr int32_t cityWatchCareer = 18;

    // --- spell tables (classic standard-spell ids) ---
    static const std::vector<uint8_t> ImpSpells, GhostSpells, OrcShamanSpells, WraithSpells, FrostVoraiSpells,
        FireVoraiSpells, VorgothSpells, VampireSpells, SeducerSpells, VampireAncientSpells, VoraiLordSpells,
        LichSpells, AncientLichSpells;
    // The class enemies' spells by level band (level / 3, 6 from level 21).
    static const std::array<const std::vector<uint8_t>*, 7> EnemyClassSpells;

    // Raised after an enemy's loot is made (a hook for mods).
    static Event<EnemyEntity&, const EnemyLootSpawnedEventArgs&> OnLootSpawned;
    // Gives an enemy its equipment of a variant; by default the item
    // catalogue's enemy starting equipment. Mods may replace it.
    using EnemyStartingEquipment = std::function<void(const IPlayerEntity& player, EnemyEntity& enemy, int32_t variant)>;
    static EnemyStartingEquipment AssignEnemyEquipment;
    static void DefaultAssignEnemyEquipment(const IPlayerEntity& player, EnemyEntity& enemy, int32_t variant);

    explicit EnemyEntity(KorvanmereEntityBehaviour* entityBehaviour);

    void SetEntityDefaults() override {}
    // Under a soul trap a killing blow first tries to trap the soul: with no
    // empty soul gem the enemy lives on at 1.
    int32_t SetHealth(int32_t amount, bool restoreMode = false) override;
    void ClearConstantEffects() override;
    // The city watch leaves (its object destroyed) on the first frame in
    // which the player has no crime and is not in werebeast form.
    void Update(KorvanmereEntityBehaviour* sender) override;

    EntityTypes EntityType() const { return entityType; }
    int32_t CareerIndex() const { return careerIndex; }
    const km::MobileEnemy& MobileEnemy() const { return mobileEnemy; }
    bool PickpocketByPlayerAttempted() const { return pickpocketByPlayerAttempted; }
    void SetPickpocketByPlayerAttempted(bool value) { pickpocketByPlayerAttempted = value; }
    int32_t QuestFoeSpellQueueIndex() const { return questFoeSpellQueueIndex; }
    void SetQuestFoeSpellQueueIndex(int32_t value) { questFoeSpellQueueIndex = value; }
    int32_t QuestFoeItemQueueIndex() const { return questFoeItemQueueIndex; }
    void SetQuestFoeItemQueueIndex(int32_t value) { questFoeItemQueueIndex = value; }
    bool SuppressInfighting() const { return suppressInfighting; }
    void SetSuppressInfighting(bool value) { suppressInfighting = value; }
    bool SoulTrapActive() const { return soulTrapActive; }
    void SetSoulTrapActive(bool value) { soulTrapActive = value; }
    bool DorezovovActive() const { return dorezovovActive; }
    void SetDorezovovActive(bool value) { dorezovovActive = value; }

    // Sets the career of the record for an entity type (EnemyMonster or
    // EnemyClass; any other type leaves an empty career, index -1, and
    // nothing else changed). A class enemy without its class file keeps the
    // default attributes and rolls its health with 8 hit points per level
    // (logged).
    void SetEnemyCareer(const km::MobileEnemy& mobileEnemy, EntityTypes entityType);
    // Equipment of a variant, then armour values from the equipped armour,
    // capped at 60 for class enemies and at ArmorValue x 5 for monsters.
    void SetEnemyEquipment(int32_t variant);
    // Magicka 10 x level + 100, the six magic skills at 80, and the spells of
    // the ids (unknown or unconvertible ones logged and skipped).
    void SetEnemySpells(std::span<const uint8_t> spellList);

    // The formulas of the same names for this enemy.
    KMCareer::EnemyGroups GetEnemyGroup();
    KMCareer::Skills GetLanguageSkill();
    int32_t GetWeightInClassicUnits();

    // Forgets the mods' handlers and equipment function (used between tests).
    static void ResetStatics();

private:
    // True when the enemy dies: no soul trap, a failed roll or a stored soul.
    bool AttemptSoulTrap();

    int32_t careerIndex = -1;
    EntityTypes entityType = EntityTypes::None;
    km::MobileEnemy mobileEnemy;
    bool pickpocketByPlayerAttempted = false;
    bool suppressInfighting = false;
    int32_t questFoeSpellQueueIndex = -1;
    int32_t questFoeItemQueueIndex = -1;
    bool soulTrapActive = false;
    bool dorezovovActive = false;
};

} // namespace km

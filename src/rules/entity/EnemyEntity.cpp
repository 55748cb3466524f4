/*
 * Turns a mobile enemy record into a complete opponent and handles its death under a soul trap.
 * SetEnemyCareer is the centre: it settles career, level and health, stores the record, then fills
 * skills, loot, equipment and spells, tells the loot listeners and ends by filling the vital
 * signs. SetEnemyEquipment and SetEnemySpells build on the level, type and record it has stored.
 * Later, SetHealth passes killing blows through AttemptSoulTrap while the trap is active, and
 * Update removes city watch enemies once they have no crime to pursue. The loot event and the
 * equipment function are static and so shared by all enemies.
 */
#include "rules/entity/EnemyEntity.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/scene/SceneObject.h"
#include "player/StandInPlayerEntity.h"
#include "rules/RulesServices.h"
#include "rules/RulesText.h"
#include "rules/entity/Careers.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "scene/GameRulesServices.h"
#include "scene/loot/KorvanmereLoot.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

const std::vector<uint8_t> EnemyEntity::ImpSpells{7, 10, 29, 44};
const std::vector<uint8_t> EnemyEntity::GhostSpells{34};
const std::vector<uint8_t> EnemyEntity::OrcShamanSpells{6, 7, 22, 25, 31};
const std::vector<uint8_t> EnemyEntity::WraithSpells{28, 31};
const std::vector<uint8_t> EnemyEntity::FrostVoraiSpells{16, 20};
const std::vector<uint8_t> EnemyEntity::FireVoraiSpells{14, 25};
const std::vector<uint8_t> EnemyEntity::VorgothSpells{22, 23, 31};
const std::vector<uint8_t> EnemyEntity::VampireSpells{51};
const std::vector<uint8_t> EnemyEntity::SeducerSpells{52, 67};
const std::vector<uint8_t> EnemyEntity::VampireAncientSpells{8, 50};
const std::vector<uint8_t> EnemyEntity::VoraiLordSpells{8, 10, 14, 60, 67};
const std::vector<uint8_t> EnemyEntity::LichSpells{8, 10, 14, 34, 60};
const std::vector<uint8_t> EnemyEntity::AncientLichSpells{8, 10, 14, 29, 31, 34, 60};
// Holds pointers to the lists above, indexed by level band in SetEnemyCareer; seven entries are
// needed because the index runs from 0 to 6.
const std::array<const std::vector<uint8_t>*, 7> EnemyEntity::EnemyClassSpells{
    &FrostVoraiSpells, &VorgothSpells, &OrcShamanSpells, &VampireAncientSpells,
    &VoraiLordSpells,  &LichSpells,    &AncientLichSpells};

Event<EnemyEntity&, const EnemyLootSpawnedEventArgs&> EnemyEntity::OnLootSpawned;
EnemyEntity::EnemyStartingEquipment EnemyEntity::AssignEnemyEquipment = &EnemyEntity::DefaultAssignEnemyEquipment;

namespace {

constexpr int32_t classCapArmor = 60;
// The hit points per level of a class enemy whose class file is missing.
constexpr int32_t fallbackHitPointsPerLevel = 8;

const IPlayerEntity& ThePlayer()
{
    if (const IPlayerEntity* player = GameRulesServices::Player())
        return *player;
    static const StandInPlayerEntity levelOne;
    return levelOne;
}

// Picks a monster's spells by career index alone; the record's CastsMagic is asked only for class
// enemies. A null result means that the monster gets no spells and keeps its magicka and skills as
// they were.
const std::vector<uint8_t>* MonsterSpells(int32_t careerIndex)
{
    switch (careerIndex)
    {
    case 1: return &EnemyEntity::ImpSpells;
    case 18: return &EnemyEntity::GhostSpells;
    case 21: return &EnemyEntity::OrcShamanSpells;
    case 23: return &EnemyEntity::WraithSpells;
    case 25: return &EnemyEntity::FrostVoraiSpells;
    case 26: return &EnemyEntity::FireVoraiSpells;
    case 27: return &EnemyEntity::VorgothSpells;
    case 28: return &EnemyEntity::VampireSpells;
    case 29: return &EnemyEntity::SeducerSpells;
    case 30: return &EnemyEntity::VampireAncientSpells;
    case 31: return &EnemyEntity::VoraiLordSpells;
    case 32: return &EnemyEntity::LichSpells;
    case 33: return &EnemyEntity::AncientLichSpells;
    default: return nullptr;
    }
}

} // namespace

// Reads the enemy's stored record and type, so it gives the right equipment only after
// SetEnemyCareer has set both.
void EnemyEntity::DefaultAssignEnemyEquipment(const IPlayerEntity& player, EnemyEntity& enemy, int32_t variant)
{
    KorvanmereCore::ItemHelper().AssignEnemyStartingEquipment(player, enemy, enemy.mobileEnemy.ID,
                                                             enemy.entityType == EntityTypes::EnemyClass, variant);
}

EnemyEntity::EnemyEntity(KorvanmereEntityBehaviour* entityBehaviour) : KorvanmereEntity(entityBehaviour) {}

// The order of the steps matters: level comes before skills and spells, which are computed from
// it, and the record and type are stored before the equipment, which reads them.
void EnemyEntity::SetEnemyCareer(const km::MobileEnemy& record, EntityTypes type)
{
    const IPlayerEntity& player = ThePlayer();
    const std::optional<KMCareer> custom = GetCustomCareerTemplate(record.ID);
    // The upper bound of Range is exclusive, so the city watch is 3 to 6 levels above the player:
    // 13 to 16 for a player of level 10. Health is rolled after the bonus and so profits from it.
    // Armor is not set here, because a class enemy always goes through SetEnemyEquipment.
    const auto classNumbers = [&](const KMCareer& classCareer, bool watchBonus) {
        level = player.Level();
        if (watchBonus)
            level += Random::Range(3, 7);
        maxHealth = FormulaHelper::RollEnemyClassMaxHealth(level, classCareer.HitPointsPerLevel);
    };
    // Level and armor come from the record, and the player's level plays no part. The + 1 lets
    // MaxHealth itself be rolled. An ArmorValue of 6 gives 30 in each slot; the product must fit
    // int8_t, so the record's value has to lie between -25 and 25.
    const auto monsterNumbers = [&] {
        level = record.Level;
        maxHealth = Random::Range(record.MinHealth, record.MaxHealth + 1);
        armorValues.fill(static_cast<int8_t>(record.ArmorValue * 5));
    };

    // A custom career goes before the class and monster files. Its index is the plain record id,
    // without the 128 taken off for class enemies below.
    if (custom)
    {
        career = *custom;
        careerIndex = record.ID;
        stats.SetPermanentFromCareer(&career);
        if (type == EntityTypes::EnemyMonster)
            monsterNumbers();
        else
            classNumbers(career, false);
    }
    else if (type == EntityTypes::EnemyClass)
    {
        // Class ids start at 128: 128 becomes 0 (Mage) and 146 becomes 18, the city watch, which
        // has no name in ClassCareers but passes the cast because the enumeration has a fixed
        // underlying type.
        careerIndex = record.ID - 128;
        const std::optional<KMCareer> classCareer = GetClassCareerTemplate(static_cast<ClassCareers>(careerIndex));
        if (classCareer)
        {
            career = *classCareer;
            stats.SetPermanentFromCareer(&career);
            classNumbers(career, careerIndex == cityWatchCareer);
        }
        else
        {
            // The class number is part of the key, so that each class without a file has a warning
            // of its own.
            RulesText::WarnOnce(fmt::format("enemyClassFile{0}", careerIndex),
                                fmt::format("EnemyEntity: no class file for class {0}; the enemy keeps the default "
                                            "attributes and {1} hit points per level.",
                                            careerIndex, fallbackHitPointsPerLevel));
            career = KMCareer{};
            career.HitPointsPerLevel = fallbackHitPointsPerLevel;
            classNumbers(career, careerIndex == cityWatchCareer);
        }
    }
    else if (type == EntityTypes::EnemyMonster)
    {
        careerIndex = record.ID;
        std::optional<KMCareer> monsterCareer;
        try
        {
            monsterCareer = GetMonsterCareerTemplate(static_cast<MonsterCareers>(record.ID));
        }
        catch (const std::exception& e)
        {
            // Without the monster file the monster keeps its default attributes.
            RulesText::WarnOnce("enemyMonsterFile", fmt::format("EnemyEntity: {0}.", e.what()));
        }
        if (monsterCareer)
        {
            career = *monsterCareer;
            stats.SetPermanentFromCareer(&career);
        }
        monsterNumbers();
    }
    else
    {
        career = KMCareer{};
        careerIndex = -1;
        return;
    }

    // Stored before the steps below, since equipment, armor cap and loot listeners read them from
    // the enemy.
    mobileEnemy = record;
    entityType = type;
    name = career.Name;
    minMetalToHit = static_cast<WeaponMaterialTypes>(record.MinMetalToHit);
    team = static_cast<MobileTeams>(record.Team);

    // Level 10 gives 30 + 50 = 80, and from level 14 on the value stays at 100. SetEnemySpells
    // later replaces the six magic skills, so this has to run first.
    const auto skillValue = static_cast<int16_t>(std::min(30 + 5 * level, 100));
    for (int32_t i = 0; i < static_cast<int32_t>(KMCareer::Skills::Count); ++i)
        skills.SetPermanentSkillValue(i, skillValue);

    KorvanmereLoot::GenerateItems(record.LootTableKey, items);

    // The index is tested without the type, so class 7 (Burglar) gets variant 0 just as monster 7
    // does. Other class enemies draw variant 0 or 1, and other monsters get no equipment and keep
    // the armor values of their record.
    if (careerIndex == 7 || careerIndex == 21)
        SetEnemyEquipment(0);
    else if (careerIndex == 8 || careerIndex == 12)
        SetEnemyEquipment(1);
    else if (careerIndex == 24)
        SetEnemyEquipment(2);
    else if (entityType == EntityTypes::EnemyClass)
        SetEnemyEquipment(Random::Range(0, 2));

    if (entityType == EntityTypes::EnemyClass)
    {
        // Level 10 uses entry 10 / 3 = 3, the VampireAncientSpells; levels 18 to 20 reach entry 6
        // by division, and the limit keeps higher levels from running past the table.
        if (record.CastsMagic)
            SetEnemySpells(*EnemyClassSpells[static_cast<size_t>(level < 21 ? level / 3 : 6)]);
    }
    else if (const std::vector<uint8_t>* spells = MonsterSpells(careerIndex))
        SetEnemySpells(*spells);

    KorvanmereLoot::RandomlyAddMap(record.MapChance, items);
    // Potions and recipes are for enemies with a loot table only, while the map chance above
    // applies to all.
    if (!record.LootTableKey.empty())
    {
        KorvanmereLoot::RandomlyAddPotion(3, items);
        KorvanmereLoot::RandomlyAddPotionRecipe(2, items);
    }

    // Raised after the last loot step, so that listeners see the finished collection and their
    // changes are not followed by further loot.
    if (OnLootSpawned.Count() > 0)
        OnLootSpawned.Raise(*this, EnemyLootSpawnedEventArgs{mobileEnemy, career, &items});

    // Comes last, when level, attributes and the maximum values are final.
    FillVitalSigns();
}

void EnemyEntity::SetEnemyEquipment(int32_t variant)
{
    if (AssignEnemyEquipment)
        AssignEnemyEquipment(ThePlayer(), *this, variant);
    // Starts again from 100, discarding the values from the record, and lets each equipped armor
    // piece change them. Empty slots and items of other groups have no effect.
    armorValues.fill(100);
    for (int32_t slot = static_cast<int32_t>(EquipSlots::Head); slot <= static_cast<int32_t>(EquipSlots::Unknown2);
         ++slot)
    {
        const ItemPtr item = equipTable.GetItem(static_cast<EquipSlots>(slot));
        if (item && item->ItemGroup() == ItemGroups::Armor)
            UpdateEquippedArmorValues(*item, true);
    }
    // The cap brings back the record's armor where equipment does not go below it: a monster with
    // ArmorValue 6 and no armor pieces goes from 100 to 30, and a class enemy from 100 to 60.
    const int32_t cap = entityType == EntityTypes::EnemyClass ? classCapArmor : static_cast<int8_t>(mobileEnemy.ArmorValue * 5);
    for (int8_t& value : armorValues)
        if (value > cap)
            value = static_cast<int8_t>(cap);
}

// Needs the level to be set: level 10 gives 200 magicka. The 80 replaces the skill value made from
// the level, whether that was lower or higher.
void EnemyEntity::SetEnemySpells(std::span<const uint8_t> spellList)
{
    maxMagicka = 10 * level + 100;
    currentMagicka = MaxMagicka();
    for (const KMCareer::Skills skill : {KMCareer::Skills::Destruction, KMCareer::Skills::Restoration,
                                         KMCareer::Skills::Illusion, KMCareer::Skills::Alteration,
                                         KMCareer::Skills::Thaumaturgy, KMCareer::Skills::Mysticism})
        skills.SetPermanentSkillValue(skill, 80);
    for (const uint8_t id : spellList)
    {
        // Without the lookup service no id is found, so each one is logged and skipped and the
        // enemy has its magicka but no spells.
        const std::optional<RulesServices::StandardSpell> spell =
            RulesServices::GetStandardSpell ? RulesServices::GetStandardSpell(id) : std::nullopt;
        if (!spell)
        {
            Log::Error("Failed to locate enemy spell in standard spells list.");
            continue;
        }
        if (!spell->bundle)
        {
            Log::Error("Failed to create effect bundle for enemy spell: " + spell->spellName);
            continue;
        }
        AddSpell(*spell->bundle);
    }
}

// With the trap active, the clamped health is set here and the base method is called only once the
// enemy really dies. An amount of -2 becomes 0 and starts the trap attempt; if that fails for want
// of a gem, the 1 set by AttemptSoulTrap is returned and the trap stays active for the next
// killing blow.
int32_t EnemyEntity::SetHealth(int32_t amount, bool restoreMode)
{
    if (!soulTrapActive)
        return KorvanmereEntity::SetHealth(amount, restoreMode);
    currentHealth = amount < 0 ? 0 : std::min(amount, MaxHealth());
    if (currentHealth > 0)
        return currentHealth;
    if (!AttemptSoulTrap())
        return currentHealth;
    // Cleared before the base call, so that any further SetHealth goes straight to the base method
    // and the soul is not tried twice.
    soulTrapActive = false;
    return KorvanmereEntity::SetHealth(amount, restoreMode);
}

bool EnemyEntity::AttemptSoulTrap()
{
    // Without the service the result is NoSoulTrap, and the enemy dies with no message.
    const RulesServices::SoulTrapResult result =
        RulesServices::TrapSoul ? RulesServices::TrapSoul(*this, mobileEnemy.ID) : RulesServices::SoulTrapResult::NoSoulTrap;
    const auto show = [](const char* key) {
        if (GameServices::AddHUDText)
            GameServices::AddHUDText(RulesText::Text(key));
    };
    switch (result)
    {
    case RulesServices::SoulTrapResult::RollFailed: show("trapFail"); return true;
    case RulesServices::SoulTrapResult::Stored: show("trapSuccess"); return true;
    case RulesServices::SoulTrapResult::NoEmptyGem:
        currentHealth = 1;
        show("trapNoneEmpty");
        return false;
    default: return true;
    }
}

void EnemyEntity::Update(KorvanmereEntityBehaviour* sender)
{
    if (!sender || entityType != EntityTypes::EnemyClass || careerIndex != cityWatchCareer)
        return;
    // Without a player entity there is no crime to clear: the watch stays.
    const PlayerEntity* player = PlayerEntity::Current();
    if (!player || player->CrimeCommitted() != Crimes::None)
        return;
    // Without this service the player counts as not transformed, and the watch leaves.
    if (RulesServices::IsPlayerTransformedLycanthrope && RulesServices::IsPlayerTransformedLycanthrope())
        return;
    Object::Destroy(&sender->sceneObject());
}

// The soul trap flag lasts only until the next clearing, so an effect that is still running has to
// set it again afterwards.
void EnemyEntity::ClearConstantEffects()
{
    KorvanmereEntity::ClearConstantEffects();
    soulTrapActive = false;
}

KMCareer::EnemyGroups EnemyEntity::GetEnemyGroup()
{
    return FormulaHelper::GetEnemyEntityEnemyGroup(*this);
}

KMCareer::Skills EnemyEntity::GetLanguageSkill()
{
    return FormulaHelper::GetEnemyEntityLanguageSkill(*this);
}

int32_t EnemyEntity::GetWeightInClassicUnits()
{
    return FormulaHelper::GetEnemyEntityWeightInClassicUnits(*this);
}

// Both members outlive single enemies, so a replaced equipment function or a handler stays in
// force until this is called.
void EnemyEntity::ResetStatics()
{
    OnLootSpawned.Clear();
    AssignEnemyEquipment = &EnemyEntity::DefaultAssignEnemyEquipment;
}

} // namespace km

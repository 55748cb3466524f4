// The item catalogue's starting equipment of new characters and enemies,
// and the player's spellbook.
#include "rules/items/ItemHelper.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/json/JsonText.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/ItemBuilder.h"
#include "scene/GameRulesServices.h"
#include "utility/Dice100.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <optional>

namespace km {

namespace {

constexpr int32_t Kind(auto value)
{
    return static_cast<int32_t>(value);
}

// A negative weapon marks "no weapon" for the custom class. The stack count is used for arrows
// only.
struct GearWeapon
{
    int32_t weapon = 0;
    int32_t material = 0;
    int32_t stack = 1;
};

struct StartingEquipmentTable
{
    // Indexed by class; an empty entry is a class for which the resource has no row.
    std::vector<std::optional<GearWeapon>> classWeapons;
    GearWeapon customClassWeapon{Kind(Weapons::Longsword), 0, 1};
    int32_t archerClass = -1;
    std::vector<GearWeapon> archerExtras;
};

// The weapon and material fields are required, and a missing one throws, which makes the whole
// resource count as broken. The stack may be left out and is then 1.
GearWeapon ReadWeapon(const nlohmann::json& json)
{
    GearWeapon weapon;
    weapon.weapon = json.at("weapon").get<int32_t>();
    weapon.material = json.at("material").get<int32_t>();
    weapon.stack = json.value("stack", 1);
    return weapon;
}

// Holds the table in one place so that StartingEquipment can fill it and ResetStartingEquipment
// can empty it.
std::optional<StartingEquipmentTable>& LoadedStartingEquipment()
{
    static std::optional<StartingEquipmentTable> table;
    return table;
}

// Read once; a missing or broken resource is logged once and gives no weapons.
const StartingEquipmentTable& StartingEquipment()
{
    std::optional<StartingEquipmentTable>& table = LoadedStartingEquipment();
    if (table)
        return *table;
    // Filled before reading, so that a failed read also counts as loaded; otherwise every new
    // character would read the resource and log the error again.
    table.emplace();
    try
    {
        const std::optional<std::string> text = Resources::LoadText(ItemHelper::startingEquipmentFilename);
        if (!text)
            throw std::runtime_error("the resource is missing");
        const nlohmann::json json = JsonText::ParseValue<nlohmann::json>(*text);
        // Rows are gathered in a local table that is moved into place only after the last one has
        // been read, so an error halfway leaves no partly filled weapon list.
        StartingEquipmentTable read;
        for (const nlohmann::json& row : json.at("classWeapons"))
        {
            const auto classIndex = row.at("class").get<int32_t>();
            // Checked before the cast to size_t: a negative class would turn into a huge index,
            // and the upper limit keeps a wrong number from growing the list without bound.
            if (classIndex < 0 || classIndex > 255)
                throw std::runtime_error(fmt::format("class {0} is out of range", classIndex));
            // Rows may come in any order. If class 5 is read first, the list grows to 6 entries
            // and 0 to 4 stay empty until their own rows arrive; a second row for the same class
            // replaces the first.
            if (read.classWeapons.size() <= static_cast<size_t>(classIndex))
                read.classWeapons.resize(static_cast<size_t>(classIndex) + 1);
            read.classWeapons[static_cast<size_t>(classIndex)] = ReadWeapon(row);
        }
        read.customClassWeapon = ReadWeapon(json.at("customClassWeapon"));
        read.archerClass = json.value("archerClass", -1);
        for (const nlohmann::json& extra : json.value("archerExtras", nlohmann::json::array()))
            read.archerExtras.push_back(ReadWeapon(extra));
        *table = std::move(read);
    }
    catch (const std::exception& e)
    {
        Log::Error(fmt::format("ItemHelper: cannot read the resource \"{0}\" ({1}); new characters start unarmed.",
                               ItemHelper::startingEquipmentFilename, e.what()));
        // The custom weapon has to be set to -1 explicitly, because a fresh table starts with a
        // longsword and custom characters would still receive it.
        table->classWeapons.clear();
        table->archerExtras.clear();
        table->archerClass = -1;
        table->customClassWeapon.weapon = -1;
    }
    return *table;
}

ItemPtr MakeWeapon(const GearWeapon& gear)
{
    ItemPtr weapon = ItemBuilder::CreateWeapon(static_cast<Weapons>(gear.weapon),
                                               static_cast<WeaponMaterialTypes>(gear.material));
    if (weapon && gear.weapon == Kind(Weapons::Arrow))
        weapon->stackCount = gear.stack;
    return weapon;
}

// Ignores an empty pointer, so callers can pass the result of a roll that produced nothing.
void AddAndEquip(KorvanmereEntity& entity, const ItemPtr& item)
{
    if (!item)
        return;
    entity.ItemEquipTable().EquipItem(item, true, false);
    entity.Items().AddItem(item, ItemCollection::AddPosition::Back, false);
}

ItemPtr NewSpellbook()
{
    return ItemBuilder::CreateItem(ItemGroups::MiscItems, Kind(MiscItems::Spellbook));
}

} // namespace

// Puts the spellbook, clothes, weapons and any lights into the player's items, but equips only the
// shirt and pants; weapons stay in the pack. The start gold is added to goldPieces, so the
// caller's amount is kept and must be set beforehand.
void ItemHelper::AssignStartingGear(KorvanmereEntity& playerEntity, Races race, int32_t classIndex, bool isCustom,
                                    int32_t& goldPieces)
{
    ItemCollection& items = playerEntity.Items();
    ItemPtr shirt;
    ItemPtr pants;
    if (playerEntity.Gender() == Genders::Female)
    {
        shirt = ItemBuilder::CreateWomensClothing(WomensClothing::Short_shirt_closed, race, 0, DyeColors::Blue);
        pants = ItemBuilder::CreateWomensClothing(WomensClothing::Casual_pants, race, -1, DyeColors::Blue);
    }
    else
    {
        shirt = ItemBuilder::CreateMensClothing(MensClothing::Short_shirt, race, 0, DyeColors::Blue);
        pants = ItemBuilder::CreateMensClothing(MensClothing::Casual_pants, race, -1, DyeColors::Blue);
    }
    // Replaces the blue the shirt was created with by a random clothing dye.
    shirt->dyeColor = ItemBuilder::RandomClothingDye();
    ItemBuilder::RandomizeClothingVariant(*pants);
    items.AddItem(NewSpellbook(), ItemCollection::AddPosition::Back, false);
    items.AddItem(shirt, ItemCollection::AddPosition::Back, false);
    items.AddItem(pants, ItemCollection::AddPosition::Back, false);
    playerEntity.ItemEquipTable().EquipItem(shirt, true, false);
    playerEntity.ItemEquipTable().EquipItem(pants, true, false);

    const StartingEquipmentTable& table = StartingEquipment();
    // The choices are collected first and built afterwards, so custom, class and archer weapons go
    // through the same creation step.
    std::vector<GearWeapon> weapons;
    if (isCustom)
    {
        if (table.customClassWeapon.weapon >= 0)
            weapons.push_back(table.customClassWeapon);
    }
    else
    {
        // The range test must come first, as class numbers beyond the last row have no entry at
        // all. A class out of range and one with an empty entry both end in the warning and start
        // without a class weapon.
        if (classIndex >= 0 && static_cast<size_t>(classIndex) < table.classWeapons.size() &&
            table.classWeapons[static_cast<size_t>(classIndex)])
            weapons.push_back(*table.classWeapons[static_cast<size_t>(classIndex)]);
        else
            Log::Warning(fmt::format("ItemHelper: no starting weapon for class {0}.", classIndex));
        // Independent of the test above: the archer class gets its extras even when it has no
        // weapon row.
        if (classIndex == table.archerClass)
            weapons.insert(weapons.end(), table.archerExtras.begin(), table.archerExtras.end());
    }
    for (const GearWeapon& gear : weapons)
        if (ItemPtr weapon = MakeWeapon(gear))
            items.AddItem(weapon, ItemCollection::AddPosition::Back, false);

    goldPieces += startingGold;

    if (KorvanmereCore::Settings().PlayerTorchFromItems())
    {
        for (int32_t i = 0; i < 5; ++i)
            items.AddItem(ItemBuilder::CreateItem(ItemGroups::UselessItems2, Kind(UselessItems2::Torch)),
                          ItemCollection::AddPosition::Back, false);
        for (int32_t i = 0; i < 2; ++i)
            items.AddItem(ItemBuilder::CreateItem(ItemGroups::UselessItems2, Kind(UselessItems2::Candle)),
                          ItemCollection::AddPosition::Back, false);
    }
}

// Equips an enemy in three steps: weapons by variant, six armor rolls, then a chance of poison.
// Gender and race for the armor are the player's, and materials are rolled for the player's level,
// except for the city watch.
void ItemHelper::AssignEnemyStartingEquipment(const IPlayerEntity& player, KorvanmereEntity& enemyEntity,
                                              int32_t enemyId, bool isClassEnemy, int32_t variant)
{
    constexpr int32_t cityWatch = 146;
    constexpr int32_t assassin = 139;
    const int32_t playerLevel = player.Level();
    // City watch gear is rolled as for level 1 however strong the player is. The test needs
    // isClassEnemy as well, so the same ID on another kind of enemy does not count.
    const int32_t level = isClassEnemy && enemyId == cityWatch ? 1 : playerLevel;
    const Genders gender = player.Gender();
    const Races race = player.BirthRace();
    // Random::Range leaves out its upper bound, so 1 is added to let the last weapon be drawn.
    // First and last must be in enum order, with only suitable weapons between them.
    const auto weaponOf = [&](int32_t first, int32_t last) {
        return ItemBuilder::CreateWeapon(static_cast<Weapons>(Random::Range(first, last + 1)),
                                         FormulaHelper::RandomMaterial(level));
    };

    int32_t chance = 0;
    if (variant == 0)
    {
        AddAndEquip(enemyEntity, weaponOf(Kind(Weapons::Broadsword), Kind(Weapons::Longsword)));
        const auto shield = static_cast<Armor>(Random::Range(Kind(Armor::Buckler), Kind(Armor::Round_Shield) + 1));
        ItemPtr offHand;
        // Two rolls in a row: half of these enemies get a shield, half of the rest a light blade,
        // so about 50, 25 and 25 percent for shield, blade and empty hand.
        if (Dice100::SuccessRoll(50))
            offHand = ItemBuilder::CreateArmor(gender, race, shield, FormulaHelper::RandomArmorMaterial(level), -1);
        else if (Dice100::SuccessRoll(50))
            offHand = weaponOf(Kind(Weapons::Dagger), Kind(Weapons::Shortsword));
        AddAndEquip(enemyEntity, offHand);
        chance = 50;
    }
    else
    {
        AddAndEquip(enemyEntity, weaponOf(Kind(Weapons::Claymore), Kind(Weapons::Battle_Axe)));
        // Variant 1 gives each armor piece a 75 percent chance and variant 2 gives 90; other
        // values pass a chance of 0. Variant 0 was set to 50 above.
        chance = variant == 1 ? 75 : variant == 2 ? 90 : 0;
    }

    // Each piece is rolled separately, so sets are often incomplete: at 50 percent an enemy wears
    // three of the six on average.
    for (const Armor piece : {Armor::Helm, Armor::Right_Pauldron, Armor::Left_Pauldron, Armor::Cuirass,
                              Armor::Greaves, Armor::Boots})
        if (Dice100::SuccessRoll(chance))
            AddAndEquip(enemyEntity,
                        ItemBuilder::CreateArmor(gender, race, piece, FormulaHelper::RandomArmorMaterial(level), -1));

    // Uses the player's real level, not the gear level, so a city watch with level 1 gear can
    // still carry poison once the player reaches level 2.
    if (playerLevel < 2)
        return;
    constexpr int32_t orc = 7;
    constexpr int32_t centaur = 8;
    constexpr int32_t orcSergeant = 12;
    // Poison goes on the weapon in the right hand only, so this has to run after the weapons are
    // equipped. Class enemies and the three listed creatures qualify.
    const ItemPtr weapon = enemyEntity.ItemEquipTable().GetItem(EquipSlots::RightHand);
    if (!weapon || !(isClassEnemy || enemyId == orc || enemyId == centaur || enemyId == orcSergeant))
        return;
    // A class enemy with the assassin ID has a 60 percent chance, the others 5. The draw gives one
    // of the eight values 128 to 135, as 136 is left out.
    if (Dice100::SuccessRoll(isClassEnemy && enemyId == assassin ? 60 : 5))
        weapon->poisonType = static_cast<Poisons>(Random::Range(128, 136));
}

// Makes the next StartingEquipment call read the resource again. References it returned earlier
// point into the table destroyed here and must not be used afterwards.
void ItemHelper::ResetStartingEquipment()
{
    LoadedStartingEquipment().reset();
}

// Returns true only if a book was added, so repeated calls do not pile up spellbooks.
bool ItemHelper::AddSpellbookItem(KorvanmereEntity& playerEntity)
{
    if (playerEntity.Items().GetItem(ItemGroups::MiscItems, Kind(MiscItems::Spellbook), true, false, false))
        return false;
    playerEntity.Items().AddItem(NewSpellbook(), ItemCollection::AddPosition::Back, false);
    return true;
}

// Swaps a spellbook that still uses the old picture for a new one. A player without a spellbook
// gets none here; adding a missing one is left to AddSpellbookItem.
void ItemHelper::ValidateSpellbookItem(KorvanmereEntity& playerEntity)
{
    constexpr int32_t oldArchive = 209;
    constexpr int32_t oldRecord = 4;
    ItemCollection& items = playerEntity.Items();
    const ItemPtr spellbook = items.GetItem(ItemGroups::MiscItems, Kind(MiscItems::Spellbook), true, true, false);
    // Archive and record must both match; a book with any other picture is kept, so a second call
    // does nothing once the picture has changed.
    if (!spellbook || spellbook->InventoryTextureArchive() != oldArchive ||
        spellbook->InventoryTextureRecord() != oldRecord)
        return;
    items.RemoveItem(spellbook.get());
    items.AddItem(NewSpellbook(), ItemCollection::AddPosition::Back, false);
}

} // namespace km

/*
 * Fills loot containers and removes corpses whose quest has ended. Stocking a shop shelf or a
 * house container first stamps the day and empties the collection, then picks item groups from the
 * data tables by building type and has the item services of the game rules create the items. Those
 * services and the player are looked up anew on each call and may be absent, in which case nothing
 * is added. GenerateItems and the RandomlyAdd methods work on the collection the caller passes in.
 */
#include "scene/loot/KorvanmereLoot.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "utility/Dice100.h"
#include "utility/KMRandom.h"
#include "engine/Random.h"
#include "engine/scene/SceneObject.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/GameRulesServices.h"
#include "scene/QuestServices.h"
#include "scene/loot/KorvanmereLootDataTables.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"

namespace km {

namespace {

using Tables = KorvanmereLootDataTables;
using BuildingTypes = KMLocation::BuildingTypes;
constexpr int32_t defaultVariant = 0;
// Highest building type that StockHouseContainer accepts as an index into a private property
// table.
constexpr int32_t maxPrivateBuildingType = 20;

// Prefers the collection of the game rules and falls back to the plain base one when there are no
// services or they return null. The result is never null, and the stocking methods use items
// without a check.
std::unique_ptr<ContainerItems> NewCollection()
{
    if (IItemServices* services = GameRulesServices::Items())
        if (std::unique_ptr<ContainerItems> collection = services->CreateCollection())
            return collection;
    return std::make_unique<ContainerItems>();
}

// Null means the building type has no shop table, and StockShopShelf then leaves the shelf empty.
const std::vector<Tables::ShopPair>* ShopTable(BuildingTypes type)
{
    switch (type)
    {
    case BuildingTypes::Alchemist: return &Tables::itemGroupsAlchemist;
    case BuildingTypes::Armorer: return &Tables::itemGroupsArmorer;
    case BuildingTypes::Bookseller: return &Tables::itemGroupsBookseller;
    case BuildingTypes::ClothingStore: return &Tables::itemGroupsClothingStore;
    case BuildingTypes::GemStore: return &Tables::itemGroupsGemStore;
    case BuildingTypes::GeneralStore: return &Tables::itemGroupsGeneralStore;
    case BuildingTypes::PawnShop: return &Tables::itemGroupsPawnShop;
    case BuildingTypes::WeaponSmith: return &Tables::itemGroupsWeaponSmith;
    default: return nullptr;
    }
}

// The limits are tested in rising order, so an upper bound is enough for each: model 3 fails the
// first test, passes the second and gets the table for 2 to 3. Negative values land in the first
// table.
const Tables::PrivatePropertyTable& PrivateTable(int32_t model)
{
    if (model < 2)
        return Tables::privatePropertyItemsModels0to1;
    if (model < 4)
        return Tables::privatePropertyItemsModels2to3;
    if (model < 11)
        return Tables::privatePropertyItemsModels4to10;
    if (model < 15)
        return Tables::privatePropertyItemsModels11to14;
    return Tables::privatePropertyItemsModels15AndUp;
}

// Swaps either clothing group for the one that fits the given gender, so a women's clothing entry
// yields men's clothing for a male player. Other groups pass through unchanged.
ItemGroups ClothingOfGender(ItemGroups group, Genders gender)
{
    if (group != ItemGroups::MensClothing && group != ItemGroups::WomensClothing)
        return group;
    return gender == Genders::Female ? ItemGroups::WomensClothing : ItemGroups::MensClothing;
}

} // namespace

KorvanmereLoot::KorvanmereLoot() : items(NewCollection()) {}

// Copies the plain fields but starts with a new collection, so the copy neither shares nor
// inherits the other's items. A field added to the class has to be added to this list too, or
// copies will lose it.
KorvanmereLoot::KorvanmereLoot(const KorvanmereLoot& other)
    : Component(other), WorldContext(other.WorldContext), ContainerType(other.ContainerType),
      ContainerImage(other.ContainerImage), entityName(other.entityName), TextureArchive(other.TextureArchive),
      TextureRecord(other.TextureRecord), playerOwned(other.playerOwned), houseOwned(other.houseOwned),
      customDrop(other.customDrop), isEnemyClass(other.isEnemyClass), stockedDate(other.stockedDate),
      corpseQuestUID(other.corpseQuestUID), loadID(other.loadID), items(NewCollection())
{
}

void KorvanmereLoot::Awake()
{
    ActiveSceneObjectDatabase::RegisterLoot(&sceneObject());
}

// Removes a corpse marker once its quest is no longer active. A corpse with UID 0 is left alone,
// and the activeSelf test keeps the removal from running on an object that is already switched
// off.
void KorvanmereLoot::Update()
{
    if (ContainerType != LootContainerTypes::CorpseMarker || corpseQuestUID == 0 ||
        QuestServices::QuestActive(corpseQuestUID) || !sceneObject().activeSelf())
        return;
    sceneObject().SetActive(false);
    Object::Destroy(&sceneObject());
}

// ------------------------------------------------------------------ dates

int32_t KorvanmereLoot::CreateStockedDate(KorvanmereDateTime& date)
{
    // The day of the year fills the lowest three digits, so day 12 of year 405 gives 405012 and a
    // later date compares greater.
    return date.Year * 1000 + date.DayOfYear();
}

int32_t KorvanmereLoot::TodayStockedDate()
{
    KorvanmereCore* kmCore = KorvanmereCore::Instance();
    // Without a core there is no clock to read, and 0 is returned as the date.
    return kmCore ? CreateStockedDate(kmCore->WorldTime().Now()) : 0;
}

// ------------------------------------------------------------------ loot operations

void KorvanmereLoot::GenerateItems(const std::string& lootTableKey, ContainerItems& collection)
{
    IItemServices* services = GameRulesServices::Items();
    if (!services)
        return;
    // Import replaces what the collection held, so call this before adding anything that should
    // stay.
    collection.Import(services->GenerateRandomLoot(lootTableKey));
}

void KorvanmereLoot::RandomlyAddMap(int32_t chance, ContainerItems& collection)
{
    IItemServices* services = GameRulesServices::Items();
    if (services && Dice100::SuccessRoll(chance))
        collection.AddItem(services->CreateItem(ItemGroups::MiscItems, ItemKinds::Map));
}

void KorvanmereLoot::RandomlyAddPotion(int32_t chance, ContainerItems& collection)
{
    IItemServices* services = GameRulesServices::Items();
    if (services && Dice100::SuccessRoll(chance))
        collection.AddItem(services->CreateRandomPotion(1));
}

void KorvanmereLoot::RandomlyAddPotionRecipe(int32_t chance, ContainerItems& collection)
{
    IItemServices* services = GameRulesServices::Items();
    if (!services || !Dice100::SuccessRoll(chance))
        return;
    const std::vector<int32_t> keys = services->ClassicRecipeKeys();
    ContainerItemPtr recipe = services->CreateItem(ItemGroups::MiscItems, ItemKinds::Potion_recipe);
    // SetPotionRecipeKey takes the item by dereference, so a null recipe has to leave here.
    if (!recipe)
        return;
    // Range excludes its upper end, which keeps the index inside keys. With no keys the recipe is
    // still added, only without one set.
    if (!keys.empty())
        services->SetPotionRecipeKey(*recipe, keys[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(keys.size())))]);
    collection.AddItem(std::move(recipe));
}

// ------------------------------------------------------------------ stocking

void KorvanmereLoot::StockShopShelf(const DiscoveredBuilding& buildingData)
{
    // Date and contents are reset before the checks below, so a shelf that cannot be stocked ends
    // up empty but still dated today.
    stockedDate = TodayStockedDate();
    items->Clear();

    IItemServices* services = GameRulesServices::Items();
    const IPlayerEntity* player = GameRulesServices::Player();
    const std::vector<Tables::ShopPair>* table = ShopTable(buildingData.buildingType);
    if (!services || !player || !table)
        return;
    const int32_t quality = buildingData.quality;
    const int32_t level = player->Level();
    const Genders gender = player->Gender();
    const Races race = player->Race();

    // These extras come before the table and ignore shop quality; the alchemist gets a recipe one
    // time in four.
    if (buildingData.buildingType == BuildingTypes::Alchemist)
        RandomlyAddPotionRecipe(25, *items);
    else if (buildingData.buildingType == BuildingTypes::GeneralStore)
    {
        // The horse and the cart are put in without any roll.
        items->AddItem(services->CreateItem(ItemGroups::Transportation, ItemKinds::Horse));
        items->AddItem(services->CreateItem(ItemGroups::Transportation, ItemKinds::Small_cart));
    }

    // Percent chance, falling as rarity rises: modifier 50 and rarity 5 give 5 * 50 * 16 / 100 =
    // 40, and rarity 21 gives 0. Multiplying before the integer division keeps small modifiers
    // from being cut to 0 too early.
    const auto chanceOf = [](int32_t modifier, int32_t rarity) { return (5 * modifier * (21 - rarity)) / 100; };
    for (const auto& [tableGroup, modifier] : *table)
    {
        // Table entries for these two groups are passed over, so they put nothing on the shelf.
        if (tableGroup == ItemGroups::UselessItems1 || tableGroup == ItemGroups::Furniture)
            continue;
        if (tableGroup == ItemGroups::Books)
        {
            // Book count depends on quality alone, without rarity or modifier: quality 10 gives 13
            // / 5 + 2 = 4. From quality 17 one is taken off again, so 16 and 17 both give 5.
            int32_t books = (quality + 3) / 5 + 2;
            if (quality + 3 > 19)
                --books;
            for (int32_t i = 0; i < books; ++i)
                items->AddItem(services->CreateRandomBook());
            continue;
        }
        const ItemGroups group = ClothingOfGender(tableGroup, gender);
        const std::vector<int32_t> kinds = services->GetEnumArray(group);
        // j is a position within the group, not an item kind. It selects the rarity, is added to
        // the first kind for armour, weapons and clothing, and looks up the actual kind in the
        // default case.
        for (int32_t j = 0; j < std::ssize(kinds); ++j)
        {
            const int32_t rarity = services->GetTemplateRarity(group, j);
            // Quality is a hard limit before the roll: a shop of quality 8 never stocks an item of
            // rarity 9 here.
            if (quality < rarity || !Dice100::SuccessRoll(chanceOf(modifier, rarity)))
                continue;
            ContainerItemPtr item;
            switch (group)
            {
            case ItemGroups::Armor:
                // The third entry, j = 2, becomes kind 102 + 2 = 104. This holds only while the
                // group's list runs in the same order as the kinds counted from Cuirass.
                item = services->CreateArmor(gender, race, ItemKinds::Cuirass + j, services->RandomArmorMaterial(level),
                                             defaultVariant);
                break;
            case ItemGroups::Weapons:
                item = services->CreateWeapon(ItemKinds::Dagger + j, services->RandomMaterial(level));
                break;
            // The entry at j only decides whether an item appears; which magic item it is gets
            // drawn separately.
            case ItemGroups::MagicItems:
                item = services->CreateRandomMagicItem(level, gender, race);
                break;
            case ItemGroups::MensClothing:
                item = services->CreateMensClothing(ItemKinds::Straps + j, race, defaultVariant,
                                                    services->RandomClothingDye());
                break;
            case ItemGroups::WomensClothing:
                item = services->CreateWomensClothing(ItemKinds::Brassier + j, race, defaultVariant,
                                                      services->RandomClothingDye());
                break;
            default:
                item = services->CreateItem(group, kinds[static_cast<size_t>(j)]);
                // With the torch setting on, oil is sold in stacks of 5 to 20, as Range excludes
                // 21.
                if (item && KorvanmereCore::Settings().PlayerTorchFromItems() &&
                    services->IsOfTemplate(*item, ItemGroups::UselessItems2, ItemKinds::Oil))
                    services->SetStackCount(*item, Random::Range(5, 21));
                break;
            }
            items->AddItem(std::move(item));
        }
        // Custom items follow the same quality limit and chance, but are named by template index
        // and have their own rarity lookup.
        for (const int32_t templateIndex : services->GetCustomItemsForGroup(group))
        {
            const int32_t rarity = services->GetCustomTemplateRarity(templateIndex);
            if (quality < rarity || !Dice100::SuccessRoll(chanceOf(modifier, rarity)))
                continue;
            ContainerItemPtr item = services->CreateItem(group, templateIndex);
            // The calls below dereference the item, so a failed creation must be skipped first.
            if (!item)
                continue;
            // CreateItem is given no material, so armour and weapons receive theirs in a second
            // step, drawn by player level as for the standard kinds.
            if (group == ItemGroups::Armor)
                services->ApplyArmorSettings(*item, gender, race, services->RandomArmorMaterial(level), 0);
            else if (group == ItemGroups::Weapons)
                services->ApplyWeaponMaterial(*item, services->RandomMaterial(level));
            items->AddItem(std::move(item));
        }
    }
}

// Fills the container from one randomly chosen group, so its items all share a theme. As with
// shelves, the date is stamped and the old items cleared even when nothing can be added
// afterwards.
void KorvanmereLoot::StockHouseContainer(const DiscoveredBuilding& buildingData)
{
    stockedDate = TodayStockedDate();
    items->Clear();

    const auto type = static_cast<int32_t>(buildingData.buildingType);
    IItemServices* services = GameRulesServices::Items();
    const IPlayerEntity* player = GameRulesServices::Player();
    // The type is used as an index below, so anything outside 0 to 20 has to stop here.
    if (type < 0 || type > maxPrivateBuildingType || !services || !player)
        return;
    // TextureRecord picks the table and the building type picks the list of groups within it; an
    // empty list leaves the container empty.
    const std::vector<ItemGroups>& groups = PrivateTable(TextureRecord)[static_cast<size_t>(type)];
    if (groups.empty())
        return;
    const ItemGroups group = groups[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(groups.size())))];
    const int32_t level = player->Level();
    const Genders gender = player->Gender();
    const Races race = player->Race();

    // Creates one item of the chosen group and is called anew for each item, so repeats are
    // possible. Both clothing groups lead to the same call, which goes by the player's gender.
    const auto makeItem = [&]() -> ContainerItemPtr {
        switch (group)
        {
        case ItemGroups::Armor: return services->CreateRandomArmor(level, gender, race);
        case ItemGroups::Weapons: return services->CreateRandomWeapon(level);
        case ItemGroups::MagicItems: return services->CreateRandomMagicItem(level, gender, race);
        case ItemGroups::MensClothing:
        case ItemGroups::WomensClothing: return services->CreateRandomClothing(gender, race);
        case ItemGroups::Books: return services->CreateRandomBook();
        default:
        {
            const std::vector<int32_t> kinds = services->GetEnumArray(group);
            // Range needs at least one kind to choose from. The null returned instead is ignored
            // by the base AddItem.
            if (kinds.empty())
                return nullptr;
            return services->CreateItem(group,
                                        kinds[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(kinds.size())))]);
        }
        }
    };

    // Each further item comes with half the chance of the one before.
    int32_t threshold = 100;
    // Declared outside the loop because the while condition reads it.
    uint32_t roll = 0;
    do
    {
        // The first item needs no roll. The threshold then drops to 50, 25, 12 and so on, and the
        // comparison includes it, so rolls 0 to 50 bring a second item and 0 to 25 a third.
        items->AddItem(makeItem());
        roll = KMRandom::rand();
        threshold /= 2;
    } while (static_cast<int32_t>(roll % 100) <= threshold);
}

} // namespace km

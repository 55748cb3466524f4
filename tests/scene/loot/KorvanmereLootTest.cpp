/*
 * Checks how KorvanmereLoot fills shop shelves, house containers and loot piles, with fake item
 * and player services behind it. The fixture clears the process-wide services, registers its fakes
 * and creates one loot component. A test then fixes the dice with ForceRoll or seeds KMRandom,
 * calls a stocking operation and reads the result back through Stock and CountByHow. A roll of 0
 * passes any chance above zero and 99 fails the chances used here, which makes exact counts
 * possible. The last test checks the static tables and needs no fixture.
 */
#include "core/content/ContentRootFixture.h"
#include "core/settings/SettingsManager.h"
#include "utility/Dice100.h"
#include "utility/KMRandom.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/scene/FakeGameServices.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/GameRulesServices.h"
#include "scene/QuestServices.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/loot/KorvanmereLootDataTables.h"
#include "time/WorldTime.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace km {
namespace {

using fixtures::FakeItem;
using fixtures::FakeItemServices;
using BuildingTypes = KMLocation::BuildingTypes;

class KorvanmereLootTest : public fixtures::ContentRootFixture
{
protected:
    KorvanmereLootTest()
    {
        // The services are global, so leftovers of another test go first. The order matters: a
        // GameRulesServices reset after items.Register() would take the rules away again, as the
        // test without rules does on purpose.
        GameRulesServices::Reset();
        ActiveSceneObjectDatabase::Reset();
        QuestServices::Reset();
        root = CreateRoot();
        items = FakeItemServices::WithGroups({ItemGroups::Armor, ItemGroups::Weapons, ItemGroups::MensClothing,
                                              ItemGroups::WomensClothing, ItemGroups::Gems,
                                              ItemGroups::UselessItems2, ItemGroups::MagicItems,
                                              ItemGroups::Transportation},
                                             20);
        items.Register();
        player.Register();
        Random::InitState(29);
        loot = SceneObject::Create("Loot")->AddComponent<KorvanmereLoot>();
    }

    // This body runs before the members are destroyed, so the services are reset while items and
    // player still exist. Without clearing the dice source, a forced roll would carry over into
    // the next test.
    ~KorvanmereLootTest() override
    {
        Dice100::SetSource({});
        GameRulesServices::Reset();
        QuestServices::Reset();
        ActiveSceneObjectDatabase::Reset();
    }

    static DiscoveredBuilding Building(BuildingTypes type, int32_t quality)
    {
        DiscoveredBuilding building;
        building.buildingType = type;
        building.quality = quality;
        return building;
    }

    // Ignores the bounds a caller asks for. The value stays in force until another source is set,
    // so one call covers all the stocking that follows.
    static void ForceRoll(int32_t value)
    {
        Dice100::SetSource([value](int32_t, int32_t) { return value; });
    }

    std::vector<const FakeItem*> Stock() const
    {
        std::vector<const FakeItem*> stock;
        for (const ContainerItemPtr& item : loot->Items().Items())
            stock.push_back(&FakeItemServices::Of(item));
        return stock;
    }

    // Only tags that occur get a key, so comparing the whole map also proves that nothing else was
    // stocked.
    std::map<std::string, int32_t> CountByHow() const
    {
        std::map<std::string, int32_t> counts;
        for (const FakeItem* item : Stock())
            ++counts[item->how];
        return counts;
    }

    KorvanmereCore* root = nullptr;
    FakeItemServices items;
    fixtures::FakePlayerEntity player;
    KorvanmereLoot* loot = nullptr;
};

// With a roll of 0 only quality limits the stock: quality 1 gives one weapon and one piece of
// armour, quality 10 ten of each. Stocking replaces the old contents, otherwise the second count
// would be 11.
TEST_F(KorvanmereLootTest, AShopOffersOnlyTemplatesItsQualityReaches)
{
    ForceRoll(0);
    const std::pair<int32_t, int32_t> cases[] = {{1, 1}, {10, 10}, {20, 20}};
    for (const auto& [quality, weapons] : cases)
    {
        loot->StockShopShelf(Building(BuildingTypes::WeaponSmith, quality));
        // The smith's weapons; the armour of the first pair the same way.
        EXPECT_EQ(CountByHow()["weapon"], weapons) << quality;
        EXPECT_EQ(CountByHow()["armor"], weapons) << quality;
    }
    // Weapon kinds count from the dagger, with the player level's material.
    EXPECT_EQ(Stock().back()->templateIndex, ItemKinds::Dagger + 19);
    EXPECT_EQ(Stock().back()->material, 7);
}

TEST_F(KorvanmereLootTest, ChancesShrinkWithRarity)
{
    // The rarest template (20) of a smith's weapons (modifier 70): 5 × 70 × 1 / 100 = 3.
    std::vector<int32_t> asked;
    // A roll of 99 fails even the commonest template. The lambda holds a local by reference, so it
    // must be replaced before the test body ends, which the ForceRoll below does.
    Dice100::SetSource([&asked](int32_t, int32_t) {
        asked.push_back(0);
        return 99;
    });
    loot->StockShopShelf(Building(BuildingTypes::WeaponSmith, 20));
    EXPECT_TRUE(loot->Items().Items().empty());
    // An item is stocked when the roll is below its chance. The rarest template's 3.5 is cut to 3,
    // so a roll of 2 still lets it in and all 20 weapons appear.
    ForceRoll(2);
    loot->StockShopShelf(Building(BuildingTypes::WeaponSmith, 20));
    EXPECT_EQ(CountByHow()["weapon"], 20);
    // 3 is not below 3, so the rarest weapon drops out while the 19 with larger chances stay.
    ForceRoll(3);
    loot->StockShopShelf(Building(BuildingTypes::WeaponSmith, 20));
    EXPECT_EQ(CountByHow()["weapon"], 19);
}

TEST_F(KorvanmereLootTest, AGeneralStoreAlwaysHasAHorseAndACart)
{
    ForceRoll(99);
    loot->StockShopShelf(Building(BuildingTypes::GeneralStore, 1));
    // The horse and the cart come first; only the books pair adds regardless of the dice.
    EXPECT_EQ(CountByHow(), (std::map<std::string, int32_t>{{"item", 2}, {"book", 2}}));
    EXPECT_EQ(Stock()[0]->templateIndex, ItemKinds::Horse);
    EXPECT_EQ(Stock()[1]->templateIndex, ItemKinds::Small_cart);

    // The Transportation and MagicItems pairs (modifier 0) add nothing.
    ForceRoll(0);
    loot->StockShopShelf(Building(BuildingTypes::GeneralStore, 20));
    EXPECT_EQ(CountByHow()["magic"], 0);
    int32_t transport = 0;
    for (const FakeItem* item : Stock())
        transport += item->group == ItemGroups::Transportation ? 1 : 0;
    // These two are the guaranteed horse and cart. A pair with a modifier above 0 would push the
    // count higher at this quality and roll.
    EXPECT_EQ(transport, 2);
}

TEST_F(KorvanmereLootTest, BooksByQualityAndClothingOfThePlayersGender)
{
    ForceRoll(99);
    const std::pair<int32_t, int32_t> books[] = {{1, 2}, {6, 3}, {16, 5}, {17, 5}, {20, 5}};
    for (const auto& [quality, count] : books)
    {
        loot->StockShopShelf(Building(BuildingTypes::Bookseller, quality));
        EXPECT_EQ(CountByHow()["book"], count) << quality;
    }

    ForceRoll(0);
    // The gender is read at each stocking, so the same loot object switches from women's to men's
    // clothing. The whole-map comparisons show that the two never mix.
    player.gender = Genders::Female;
    loot->StockShopShelf(Building(BuildingTypes::ClothingStore, 1));
    EXPECT_EQ(CountByHow(), (std::map<std::string, int32_t>{{"womens", 2}}));
    EXPECT_EQ(Stock()[0]->templateIndex, ItemKinds::Brassier);
    player.gender = Genders::Male;
    loot->StockShopShelf(Building(BuildingTypes::ClothingStore, 1));
    EXPECT_EQ(CountByHow(), (std::map<std::string, int32_t>{{"mens", 2}}));
}

TEST_F(KorvanmereLootTest, AlchemistsRecipesModItemsAndTorchOil)
{
    ForceRoll(0);
    items.catalogue[ItemGroups::UselessItems2] = {{ItemKinds::Oil, 1}};
    items.customItems[ItemGroups::Weapons] = {5000, 5001};
    // Rarity 5 is above the shop's quality of 1, so 5001 must be left out, while 5000, which gets
    // no rarity here, is let in.
    items.customRarities[5001] = 5;
    KorvanmereCore::Settings().SetPlayerTorchFromItems(true);
    loot->StockShopShelf(Building(BuildingTypes::PawnShop, 1));
    const std::vector<const FakeItem*> stock = Stock();
    const auto oil = std::find_if(stock.begin(), stock.end(), [](const FakeItem* i) { return i->templateIndex == ItemKinds::Oil; });
    ASSERT_NE(oil, stock.end());
    EXPECT_GE((*oil)->stackCount, 5);
    EXPECT_LE((*oil)->stackCount, 20);
    // Of the mod's weapons only the one of rarity 1, with a material.
    int32_t custom = 0;
    for (const FakeItem* item : stock)
        if (item->templateIndex >= 5000)
        {
            ++custom;
            EXPECT_EQ(item->templateIndex, 5000);
            EXPECT_EQ(item->material, 7);
        }
    EXPECT_EQ(custom, 1);

    loot->StockShopShelf(Building(BuildingTypes::Alchemist, 1));
    ASSERT_FALSE(loot->Items().Items().empty());
    EXPECT_EQ(Stock()[0]->templateIndex, ItemKinds::Potion_recipe);
    EXPECT_EQ(Stock()[0]->recipeKey % 11, 0);
}

TEST_F(KorvanmereLootTest, ShelvesRestockTheNextDayNotTheSame)
{
    ForceRoll(0);
    loot->StockShopShelf(Building(BuildingTypes::Armorer, 5));
    KorvanmereDateTime& now = root->WorldTime().Now();
    // Year and day are packed into one number: year 405, day 150 gives 405 * 1000 + 150 = 405150.
    // The day stays below 1000, so different dates cannot share a value.
    EXPECT_EQ(loot->stockedDate, now.Year * 1000 + now.DayOfYear());
    EXPECT_FALSE(loot->IsStockDue());
    now.RaiseTime(3600.0f);
    // The added hour may carry the clock past midnight, so the check applies only while today's
    // date still equals the stocked one.
    if (loot->stockedDate == KorvanmereLoot::TodayStockedDate())
    {
        EXPECT_FALSE(loot->IsStockDue());
    }
    now.RaiseTime(86400.0f);
    EXPECT_TRUE(loot->IsStockDue());
}

TEST_F(KorvanmereLootTest, AHouseContainerHoldsItemsOfOneGroup)
{
    loot->TextureRecord = 5; // models 4 to 10
    for (int32_t seed = 1; seed <= 20; ++seed)
    {
        // Different seeds lead to different draws. A container may pick either group but must not
        // mix them, and an empty one passes too.
        KMRandom::srand(seed);
        loot->StockHouseContainer(Building(BuildingTypes::House2, 1)); // UselessItems2 or ReligiousItems
        std::set<ItemGroups> groups;
        for (const ContainerItemPtr& item : loot->Items().Items())
            if (item)
                groups.insert(FakeItemServices::Of(item).group);
        EXPECT_LE(groups.size(), 1u) << seed;
    }

    loot->TextureRecord = 0;
    KMRandom::srand(5);
    loot->StockHouseContainer(Building(BuildingTypes::House2, 1)); // men's or women's clothing
    ASSERT_GE(loot->Items().Count(), 1);
    EXPECT_EQ(FakeItemServices::Of(loot->Items().Items()[0]).how, "randomClothing");

    // Nothing is offered here, and the clothing of the call before is gone: stocking clears the
    // container even when it adds nothing.
    loot->StockHouseContainer(Building(BuildingTypes::House5, 1));
    EXPECT_EQ(loot->Items().Count(), 0);
    EXPECT_NE(loot->stockedDate, 0);
}

TEST_F(KorvanmereLootTest, FurtherHouseItemsComeAtHalvingChances)
{
    // Over many containers: a second item about half the time, a third a quarter.
    loot->TextureRecord = 0;
    int32_t two = 0, three = 0;
    KMRandom::srand(11);
    for (int32_t i = 0; i < 2000; ++i)
    {
        loot->StockHouseContainer(Building(BuildingTypes::House1, 1));
        two += loot->Items().Count() >= 2 ? 1 : 0;
        three += loot->Items().Count() >= 3 ? 1 : 0;
    }
    EXPECT_NEAR(two / 2000.0, 0.51, 0.05);
    // A third item needs a second one first, so the chances multiply: 0.51 * 0.26 is about 0.133,
    // or some 265 of the 2000 containers.
    EXPECT_NEAR(three / 2000.0, 0.51 * 0.26, 0.04);
}

TEST_F(KorvanmereLootTest, WithoutTheRulesContainersStayEmptyAndOnlyTheDateChanges)
{
    GameRulesServices::Reset();
    loot->StockShopShelf(Building(BuildingTypes::GeneralStore, 20));
    EXPECT_EQ(loot->Items().Count(), 0);
    EXPECT_NE(loot->stockedDate, 0);
    // Set back to 0 so that the last date check can only be met by StockHouseContainer, not by the
    // shelf call above.
    loot->stockedDate = 0;
    loot->StockHouseContainer(Building(BuildingTypes::House1, 20));
    EXPECT_EQ(loot->Items().Count(), 0);
    EXPECT_NE(loot->stockedDate, 0);
    KorvanmereLoot::RandomlyAddMap(100, loot->Items());
    EXPECT_EQ(loot->Items().Count(), 0);
}

TEST_F(KorvanmereLootTest, LootOperationsFillAndAdd)
{
    items.lootCounts["M"] = 3;
    KorvanmereLoot::GenerateItems("M", loot->Items());
    EXPECT_EQ(loot->Items().Count(), 3);
    // 49 is below 50 but not below 49, so the map is added and the potion is not: 3 + 1 = 4 items.
    ForceRoll(49);
    KorvanmereLoot::RandomlyAddMap(50, loot->Items());
    KorvanmereLoot::RandomlyAddPotion(49, loot->Items());
    EXPECT_EQ(loot->Items().Count(), 4);
    EXPECT_EQ(Stock().back()->templateIndex, ItemKinds::Map);
    // GenerateItems replaces the contents where the RandomlyAdd calls append: 3 items again, not 4
    // + 3 = 7.
    KorvanmereLoot::GenerateItems("M", loot->Items());
    EXPECT_EQ(loot->Items().Count(), 3);
}

TEST_F(KorvanmereLootTest, AQuestFoesCorpseGoesWhenItsQuestEnds)
{
    bool questActive = true;
    QuestServices::IsQuestActive = [&questActive](uint64_t uid) { return uid == 77 && questActive; };
    loot->ContainerType = KorvanmereLoot::LootContainerTypes::CorpseMarker;
    loot->corpseQuestUID = 77;
    // A corpse marker that is given no quest, to show that the quest's end leaves it alone.
    auto* plain = SceneObject::Create("Plain")->AddComponent<KorvanmereLoot>();
    plain->ContainerType = KorvanmereLoot::LootContainerTypes::CorpseMarker;
    Engine::RunFrame(0.02f);
    EXPECT_TRUE(loot->sceneObject().activeSelf());
    questActive = false;
    // The handle is taken while the object lives and turns empty once it is destroyed. The loot
    // pointer must not be used after the next frame.
    Handle<SceneObject> corpse(&loot->sceneObject());
    Engine::RunFrame(0.02f);
    EXPECT_FALSE(corpse);
    EXPECT_TRUE(plain->sceneObject().activeSelf());
    EXPECT_EQ(ActiveSceneObjectDatabase::GetActiveLootObjects(true).size(), 1u);
}

TEST(KorvanmereLootDataTablesTest, IconListsHoldTheirRecords)
{
    using Tables = KorvanmereLootDataTables;
    EXPECT_EQ(Tables::randomTreasureIconIndices.size(), 20u);
    ASSERT_EQ(Tables::dropIconIdxs.size(), 6u);
    size_t icons = 0;
    for (const auto& [archive, records] : Tables::dropIconIdxs)
        icons += records.size();
    EXPECT_EQ(icons, 10u + 25u + 13u + 9u + 4u + 30u);
    EXPECT_EQ(Tables::privatePropertyItemsModels0to1[4].size(), 3u);
    EXPECT_EQ(Tables::privatePropertyItemsModels2to3[4].size(), 12u);
}

} // namespace
} // namespace km

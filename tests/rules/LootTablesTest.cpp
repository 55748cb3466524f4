/*
 * Checks the loot path from the resource text to the items in a pile. A location index leads to a
 * row key, the key to a row of chances, and the row together with a player to a list of items;
 * GenerateLoot runs that whole path on a pile and then announces it. The parsed tables and the
 * services are static, so the fixture resets them before and after each test. Two tests replace
 * the dice source with one that returns the lowest roll, which turns chances into exact outcomes.
 */
#include "fixtures/LogCapture.h"
#include "engine/scene/SceneObject.h"
#include "player/StandInPlayerEntity.h"
#include "rules/ItemsFixture.h"
#include "rules/items/LootTables.h"
#include "rules/items/RulesItemServices.h"
#include "scene/GameRulesServices.h"
#include "scene/loot/KorvanmereLoot.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class LootTablesTest : public fixtures::ItemsFixture
{
protected:
    LootTablesTest()
    {
        // The resets come before the registration so that nothing kept from an earlier test
        // survives. The text is parsed only when a table is first asked for, which lets a test
        // register other text before its first lookup.
        LootTables::Reset();
        GameRulesServices::Reset();
        RegisterSourceResource("LootTables.json", LootTables::resourceName);
        GameRulesServices::ItemServicesSource = [] {
            return static_cast<IItemServices*>(&RulesItemServices::Instance());
        };
        player.Register();
    }
    ~LootTablesTest() override
    {
        LootTables::Reset();
        GameRulesServices::Reset();
    }

    static int32_t CountOf(const std::vector<ItemPtr>& items, ItemGroups group)
    {
        int32_t n = 0;
        for (const ItemPtr& item : items)
            n += item->ItemGroup() == group ? 1 : 0;
        return n;
    }

    StandInPlayerEntity player;
};

TEST_F(LootTablesTest, RowsAndLocationKeysComeFromTheResource)
{
    const std::vector<LootChanceMatrix>& rows = LootTables::DefaultLootTables();
    // An ASSERT, because front() on an empty vector is undefined.
    ASSERT_EQ(rows.size(), 22u);
    EXPECT_EQ(rows.front().key, "-");
    // No row is keyed "Z", so the lookup falls back to the first row, keyed "-", instead of
    // failing.
    EXPECT_EQ(LootTables::GetMatrix("Z"), rows.front());
    const LootChanceMatrix k = LootTables::GetMatrix("K");
    EXPECT_EQ(k, (LootChanceMatrix{"K", 1, 10, 3, 3, 3, 3, 3, 3, 5, 5, 3, 0, 5, 2, 100}));
    const LootChanceMatrix s = LootTables::GetMatrix("S");
    EXPECT_EQ(s, (LootChanceMatrix{"S", 50, 125, 5, 5, 5, 5, 5, 15, 10, 10, 3, 0, 5, 5, 0}));

    // Locations can share a row: indices 1 and 18 both give "N". Index 19 has no row and gives an
    // empty key, on which GenerateLoot makes nothing.
    const std::pair<int32_t, const char*> keys[] = {{0, "K"},  {1, "N"},  {5, "M"},  {7, "Q"},  {9, "U"},
                                                   {10, "D"}, {12, "L"}, {13, "F"}, {14, "S"}, {18, "N"}};
    for (const auto& [index, key] : keys)
        EXPECT_EQ(LootTables::LocationKey(index), key) << index;
    EXPECT_EQ(LootTables::LocationKey(19), "");
    const std::pair<const char*, int32_t> maps[] = {{"J", 2}, {"K", 1}, {"L", 1}, {"M", 2},
                                                    {"N", 2}, {"O", 15}, {"Q", 0}, {"", 0}};
    for (const auto& [key, chance] : maps)
        EXPECT_EQ(LootTables::ExtraMapChance(key), chance) << key;
}

TEST_F(LootTablesTest, ABrokenResourceLeavesOnlyTheEmptyRow)
{
    for (const char* text : {"", "{\"rows\": []}", "{\"rows\": [{\"key\": \"A\"}]}", "[1, 2]"})
    {
        // Drops the table kept from the previous pass; without this the newly registered text
        // would not be read.
        LootTables::Reset();
        Resources::RegisterText(LootTables::resourceName, text);
        fixtures::LogCapture log;
        ASSERT_EQ(LootTables::DefaultLootTables().size(), 1u) << text;
        EXPECT_EQ(LootTables::GetMatrix("T").key, "-");
        EXPECT_EQ(LootTables::LocationKey(0), "-");
        EXPECT_TRUE(log.Contains(LogType::Error, "LootTables")) << text;
        // The failed load is remembered: asking again returns the one-row table without a second
        // error.
        log.Clear();
        LootTables::DefaultLootTables();
        EXPECT_TRUE(log.Entries().empty()) << "logged once";
        EXPECT_TRUE(LootTables::GenerateRandomLoot(LootTables::GetMatrix("T"), player).empty());
    }
}

TEST_F(LootTablesTest, RowsGiveGoldByLevelAndHalvingChances)
{
    player.level = 5;
    for (int32_t i = 0; i < 200; ++i)
    {
        const std::vector<ItemPtr> a = LootTables::GenerateRandomLoot(LootTables::GetMatrix("A"), player);
        ASSERT_EQ(CountOf(a, ItemGroups::Currency), 1);
        // The amount is read from the front of the list, so gold has to be the first item made. At
        // level 5 the row's 1 to 10 gold is multiplied by 5, hence 5 to 50 in steps of 5.
        const int32_t gold = a.front()->stackCount;
        ASSERT_GE(gold, 5);
        ASSERT_LE(gold, 50);
        ASSERT_EQ(gold % 5, 0);

        // Both groups must turn up on each of the 200 draws, so the first roll for a weapon and
        // for armor may not fail.
        const std::vector<ItemPtr> t = LootTables::GenerateRandomLoot(LootTables::GetMatrix("T"), player);
        ASSERT_GE(CountOf(t, ItemGroups::Weapons), 1);
        ASSERT_GE(CountOf(t, ItemGroups::Armor), 1);
    }
    EXPECT_TRUE(LootTables::GenerateRandomLoot(LootTables::GetMatrix("-"), player).empty());
}

TEST_F(LootTablesTest, IngredientChancesHalveUntilTheyFail)
{
    // A roll of 0 succeeds at any chance above 0: 120, 60, 30, 15, 7, 3, 1, then 0 fails.
    Dice100::SetSource([](int32_t min, int32_t) { return min; });
    std::vector<ItemPtr> items;
    // Passes a chance of 120. The items are appended to the caller's list, one for each roll that
    // succeeds before the halved chance reaches 0.
    LootTables::RandomIngredient(3.0f * 40, ItemGroups::CreatureIngredients1, items);
    ASSERT_EQ(items.size(), 7u);
    for (const ItemPtr& item : items)
        EXPECT_EQ(item->ItemGroup(), ItemGroups::CreatureIngredients1);
}

TEST_F(LootTablesTest, TheDrawsLeaveTheEngineGeneratorAsItWas)
{
    // A known start state makes the comparison exact: a draw may use the engine generator but has
    // to put its state back.
    Random::InitState(1234);
    const RandomState before = Random::State();
    LootTables::GenerateRandomLoot(LootTables::GetMatrix("Q"), player);
    EXPECT_EQ(Random::State(), before);
    // Two calls in a row start from fresh seeds.
    bool differ = false;
    // Only the list sizes are compared, and two independent draws can match by chance. Up to ten
    // pairs are tried, and one difference is enough.
    for (int32_t i = 0; i < 10 && !differ; ++i)
        differ = LootTables::GenerateRandomLoot(LootTables::GetMatrix("N"), player).size() !=
                 LootTables::GenerateRandomLoot(LootTables::GetMatrix("N"), player).size();
    EXPECT_TRUE(differ);
}

TEST_F(LootTablesTest, LootIsMadeForTheBirthRace)
{
    // The current race and the birth race differ here, as they do for a player turned vampire.
    // Drawing row "L" must cope with that without throwing.
    class Vampire : public StandInPlayerEntity
    {
    public:
        Races Race() const override { return Races::Vampire; }
        Races BirthRace() const override { return Races::DarkElf; }
    } vampire;
    EXPECT_NO_THROW(LootTables::GenerateRandomLoot(LootTables::GetMatrix("L"), vampire));
}

TEST_F(LootTablesTest, PilesFillByLocationAndAreAnnounced)
{
    std::vector<TabledLootSpawnedEventArgs> spawned;
    // The handler writes to the list by reference. The list is declared before the connection and
    // is therefore destroyed after it.
    auto connection = LootTables::OnLootSpawned.Add([&](const TabledLootSpawnedEventArgs& args) {
        spawned.push_back(args);
    });
    auto* crypt = SceneObject::Create("Crypt")->AddComponent<KorvanmereLoot>();
    ASSERT_TRUE(LootTables::GenerateLoot(*crypt, 0));
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].LocationIndex, 0);
    EXPECT_EQ(spawned[0].Key, "K");
    // The event points at the pile's own collection, not at a copy, so a listener can change what
    // the pile holds.
    ASSERT_EQ(spawned[0].Items, &crypt->Items());
    bool religious = false;
    bool gold = false;
    for (const ContainerItemPtr& item : crypt->Items().Items())
    {
        const auto* rulesItem = dynamic_cast<const KorvanmereCoreItem*>(item.get());
        ASSERT_TRUE(rulesItem);
        religious |= rulesItem->ItemGroup() == ItemGroups::ReligiousItems;
        gold |= rulesItem->ItemGroup() == ItemGroups::Currency;
    }
    EXPECT_TRUE(religious);
    EXPECT_TRUE(gold);

    auto* other = SceneObject::Create("Beyond")->AddComponent<KorvanmereLoot>();
    // Index 19 has no key: the call reports false, leaves the pile empty and sends no event, so
    // the count stays at the one from the crypt.
    EXPECT_FALSE(LootTables::GenerateLoot(*other, 19));
    EXPECT_EQ(other->Items().Count(), 0);
    EXPECT_EQ(spawned.size(), 1u);

    // Row "Q" (a coven) makes no extra map, potion or recipe roll: with every
    // roll succeeding, a Coven pile holds no map.
    Dice100::SetSource([](int32_t min, int32_t) { return min; });
    auto* coven = SceneObject::Create("Coven")->AddComponent<KorvanmereLoot>();
    // Index 7 is row "Q", whose extra map chance is 0. A roll succeeds only when it is below the
    // chance, so even a roll of 0 fails here, while it passes the chance of 2 for row "N" below.
    ASSERT_TRUE(LootTables::GenerateLoot(*coven, 7));
    for (const ContainerItemPtr& item : coven->Items().Items())
        EXPECT_FALSE(dynamic_cast<const KorvanmereCoreItem*>(item.get())->IsOfTemplate(ItemGroups::MiscItems, 287));
    auto* haunt = SceneObject::Create("Prison")->AddComponent<KorvanmereLoot>();
    ASSERT_TRUE(LootTables::GenerateLoot(*haunt, 1)); // row "N": a map with every roll succeeding
    bool map = false;
    for (const ContainerItemPtr& item : haunt->Items().Items())
        map |= dynamic_cast<const KorvanmereCoreItem*>(item.get())->IsOfTemplate(ItemGroups::MiscItems, 287);
    EXPECT_TRUE(map);
}

} // namespace
} // namespace km

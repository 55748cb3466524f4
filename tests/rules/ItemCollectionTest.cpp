/*
 * Exercises ItemCollection, the ordered list of shared items behind inventories and containers.
 * Most tests build a small collection, make one change and compare the stack sizes in display
 * order, so that a wrong merge, a wrong position and a lost item all show up. Two rules run
 * through the tests: like items merge on adding unless the caller asks otherwise, and a uid occurs
 * once in a collection. Some tests also depend on shared state outside the collection, namely the
 * world clock, the quest hook and the registry of custom item classes.
 */
#include "fixtures/LogCapture.h"
#include "rules/ItemsFixture.h"
#include "scene/QuestServices.h"
#include "time/WorldTime.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class ItemCollectionTest : public fixtures::ItemsFixture
{
protected:
    // One test replaces the static IsQuestActive hook, and this keeps the replacement from
    // reaching later tests.
    ~ItemCollectionTest() override { QuestServices::Reset(); }

    // Sets the recipe and count in a save record and builds a second item from it. The record gets
    // a new uid, so the potion does not share the one of the bottle it was copied from.
    static ItemPtr Potion(int32_t recipe, int32_t count)
    {
        ItemPtr potion = Make(ItemGroups::UselessItems1, UselessItems1::Glass_Bottle);
        ItemData_v1 data = potion->GetSaveData();
        data.potionRecipe = recipe;
        data.stackCount = count;
        data.uid = KorvanmereCore::NextUID();
        return std::make_shared<KorvanmereCoreItem>(data);
    }

    // A vanishAt other than 0 makes summoned arrows, and that time takes part in deciding whether
    // two stacks merge.
    static ItemPtr Arrows(int32_t count, uint32_t vanishAt = 0)
    {
        ItemPtr arrows = Make(ItemGroups::Weapons, Weapons::Arrow);
        arrows->stackCount = count;
        arrows->timeForItemToDisappear = vanishAt;
        return arrows;
    }

    // Lists the stack sizes in display order, so one comparison covers the number of entries,
    // their sizes and their positions.
    static std::vector<int32_t> Counts(const ItemCollection& collection)
    {
        std::vector<int32_t> counts;
        for (int32_t i = 0; i < collection.Count(); ++i)
            counts.push_back(collection.GetItemAt(i)->stackCount);
        return counts;
    }
};

TEST_F(ItemCollectionTest, LikeItemsStackAndOthersStayApart)
{
    struct Case
    {
        const char* what;
        ItemPtr first;
        ItemPtr second;
        bool noStack;
        std::vector<int32_t> counts;
    };
    // Two plain copies of this book do stack, so the custom enchantment alone keeps this one
    // apart. The quest link does the same for the gold below.
    ItemPtr enchanted = Make(ItemGroups::Books, Books::Book0);
    enchanted->SetCustomEnchantments(std::vector{CustomEnchantment{"Curse", "x"}});
    ItemPtr quest = Make(ItemGroups::Currency, Currency::Gold_pieces);
    quest->LinkQuestItem(3, Symbol("_gold_"));
    // The counts are those after both adds. Two potions and three of the same recipe give one
    // entry of 5, while arrows vanishing at 900 and at 600 stay as 10 and 5, since one stack could
    // not keep both times.
    const std::vector<Case> cases = {
        {"potions of one recipe", Potion(7, 2), Potion(7, 3), false, {5}},
        {"kept apart when asked", Potion(7, 2), Potion(7, 3), true, {2, 3}},
        {"potions of two recipes", Potion(7, 2), Potion(8, 3), false, {2, 3}},
        {"summoned arrows of two times", Arrows(10, 900), Arrows(5, 600), false, {10, 5}},
        {"summoned arrows of one time", Arrows(10, 900), Arrows(5, 900), false, {15}},
        {"daggers never stack", Make(ItemGroups::Weapons, Weapons::Dagger), Make(ItemGroups::Weapons, Weapons::Dagger),
         false, {1, 1}},
        {"books of one title", Make(ItemGroups::Books, Books::Book0), Make(ItemGroups::Books, Books::Book0), false, {2}},
        {"an enchanted book", Make(ItemGroups::Books, Books::Book0), enchanted, false, {1, 1}},
        {"quest gold", Make(ItemGroups::Currency, Currency::Gold_pieces), quest, false, {1, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ItemCollection collection;
        collection.AddItem(c.first);
        collection.AddItem(c.second, ItemCollection::AddPosition::Back, c.noStack);
        EXPECT_EQ(Counts(collection), c.counts);
    }
    // An equipped item stays apart from its like.
    ItemCollection collection;
    ItemPtr worn = Make(ItemGroups::Currency, Currency::Gold_pieces);
    collection.AddItem(worn);
    // The slot is set after the item was added, so the next add meets an equipped stack and must
    // not merge into it.
    worn->SetEquipSlot(EquipSlots::Crystal0);
    collection.AddItem(Make(ItemGroups::Currency, Currency::Gold_pieces));
    EXPECT_EQ(Counts(collection), (std::vector<int32_t>{1, 1}));
}

TEST_F(ItemCollectionTest, SplittingTakesUnitsOffAStackHeldHere)
{
    struct Case
    {
        int32_t pick;
        bool split;
        std::vector<int32_t> counts;
    };
    // All cases start from a stack of 5. Picking 5 returns the stack itself, 6 and 0 return null
    // and change nothing, and 2 leaves 3 and adds a new stack of 2.
    for (const Case& c : std::vector<Case>{{5, true, {5}}, {6, false, {5}}, {0, false, {5}}, {2, true, {3, 2}}})
    {
        SCOPED_TRACE(c.pick);
        ItemCollection collection;
        ItemPtr stack = Arrows(5);
        // The dagger puts the stack at index 1, which shows that the split part goes in right
        // behind it, at index 2.
        collection.AddItem(Make(ItemGroups::Weapons, Weapons::Dagger));
        collection.AddItem(stack);
        const ItemPtr picked = collection.SplitStack(stack, c.pick);
        EXPECT_EQ(picked != nullptr, c.split);
        std::vector<int32_t> counts = Counts(collection);
        // Drops the dagger's count, so that the expected lists name only the arrows.
        counts.erase(counts.begin());
        EXPECT_EQ(counts, c.counts);
        if (c.pick == 5)
        {
            EXPECT_EQ(picked, stack);
        }
        if (c.pick == 2)
        {
            // The new stack needs a uid of its own, because a collection refuses an item whose uid
            // it already holds.
            EXPECT_NE(picked->UID(), stack->UID());
            EXPECT_EQ(collection.GetItemAt(2), picked);
        }
    }
    ItemCollection elsewhere;
    // A stack this collection does not hold cannot be split here, and null is accepted; both
    // return null.
    EXPECT_EQ(elsewhere.SplitStack(Arrows(5), 2), nullptr);
    EXPECT_EQ(elsewhere.SplitStack(nullptr, 1), nullptr);
}

TEST_F(ItemCollectionTest, RemovingAndReorderingKeepTheDisplayOrder)
{
    ItemCollection collection;
    ItemPtr dagger = Make(ItemGroups::Weapons, Weapons::Dagger);
    ItemPtr gold = Make(ItemGroups::Currency, Currency::Gold_pieces);
    gold->stackCount = 2;
    ItemPtr helm = Make(ItemGroups::Armor, Armor::Helm);
    collection.AddItems({dagger, gold, helm});

    // The helm has no like item to join, so DontCare leaves it where it was, at index 2.
    collection.ReorderItem(helm, ItemCollection::AddPosition::DontCare);
    EXPECT_EQ(collection.GetItemAt(2), helm);
    collection.ReorderItem(helm, ItemCollection::AddPosition::Front);
    EXPECT_EQ(collection.GetItemAt(0), helm);
    // With three items the valid positions are 0 to 2, and anything outside them gives null.
    EXPECT_EQ(collection.GetItemAt(3), nullptr);
    EXPECT_EQ(collection.GetItemAt(-1), nullptr);

    // RemoveOne lowers the stack from 2 to 1, and on the last unit it takes the item out of the
    // collection.
    collection.RemoveOne(gold.get());
    EXPECT_EQ(gold->stackCount, 1);
    collection.RemoveOne(gold.get());
    EXPECT_FALSE(collection.Contains(gold.get()));
    collection.RemoveItem(dagger.get());
    EXPECT_EQ(collection.Count(), 1);
    EXPECT_EQ(collection.GetItem(helm->UID()), helm);
    EXPECT_EQ(collection.GetItem(dagger->UID()), nullptr);

    // Gold put back in the middle joins the pile at the front.
    ItemPtr pile = Make(ItemGroups::Currency, Currency::Gold_pieces);
    ItemPtr coin = Make(ItemGroups::Currency, Currency::Gold_pieces);
    collection.AddItem(pile, ItemCollection::AddPosition::Front);
    // The last argument keeps the coin out of the pile at first, so the order is pile, helm, coin.
    // Reordering with DontCare then merges the coin into the pile, which leaves 2 and 1.
    collection.AddItem(coin, ItemCollection::AddPosition::Back, true);
    collection.ReorderItem(coin, ItemCollection::AddPosition::DontCare);
    EXPECT_EQ(Counts(collection), (std::vector<int32_t>{2, 1}));
}

TEST_F(ItemCollectionTest, ADuplicateUidIsRefusedAndLogged)
{
    ItemCollection collection;
    ItemPtr dagger = Make(ItemGroups::Weapons, Weapons::Dagger);
    collection.AddItem(dagger);
    fixtures::LogCapture log;
    // An item built from a save record keeps the record's uid, so this copy clashes with the
    // dagger.
    collection.AddItem(std::make_shared<KorvanmereCoreItem>(dagger->GetSaveData()));
    EXPECT_EQ(collection.Count(), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "AddItem() encountered a duplicate item UID for "));

    // Restoring two records of one uid keeps the first.
    ItemData_v1 first = dagger->GetSaveData();
    ItemData_v1 second = Make(ItemGroups::Armor, Armor::Helm)->GetSaveData();
    second.uid = first.uid;
    // Cleared so that the message checked below can only come from restoring.
    log.Clear();
    // Restoring replaces the contents, so the clash is between the two records and not with the
    // dagger held before. The group check shows that the dagger's record won over the helm's.
    collection.DeserializeItems({first, second});
    ASSERT_EQ(collection.Count(), 1);
    EXPECT_EQ(collection.GetItemAt(0)->ItemGroup(), ItemGroups::Weapons);
    EXPECT_TRUE(log.Contains(LogType::Error, "duplicate item UID"));
}

TEST_F(ItemCollectionTest, ExpiredSummonedItemsGoOnceTheirTimeHasPassed)
{
    WorldTime& clock = KorvanmereCore::Instance()->WorldTime();
    const uint32_t now = 600000;
    clock.Now().FromClassicKorvanmereTime(now);
    ItemCollection collection;
    ItemPtr permanent = Make(ItemGroups::Weapons, Weapons::Dagger);
    ItemPtr dueNow = Make(ItemGroups::Weapons, Weapons::Saber);
    // An item goes only when the clock is past its time. The one due at 600000 survives the sweep
    // at 600000 and goes at 600001, while the one due at 599999 goes in the first sweep. The
    // dagger has no time set and stays.
    dueNow->timeForItemToDisappear = now;
    ItemPtr past = Make(ItemGroups::Weapons, Weapons::Mace);
    past->timeForItemToDisappear = now - 1;
    collection.AddItems({permanent, dueNow, past});
    collection.RemoveExpiredItems();
    EXPECT_EQ(collection.Count(), 2);
    EXPECT_FALSE(collection.Contains(past.get()));
    clock.Now().FromClassicKorvanmereTime(now + 1);
    collection.RemoveExpiredItems();
    EXPECT_EQ(collection.Count(), 1);
    EXPECT_TRUE(collection.Contains(permanent.get()));
}

TEST_F(ItemCollectionTest, OrphanedQuestItemsAndNamelessItemsAreRemoved)
{
    // Only quest 1 counts as active, which makes the globe of quest 2 an orphan.
    QuestServices::IsQuestActive = [](uint64_t quest) { return quest == 1; };
    ItemCollection collection;
    ItemPtr running = Make(ItemGroups::QuestItems, QuestItems::Totem);
    running->LinkQuestItem(1, Symbol("_totem_"));
    ItemPtr ended = Make(ItemGroups::QuestItems, QuestItems::Globe);
    ended->LinkQuestItem(2, Symbol("_globe_"));
    ItemPtr nameless = Make(ItemGroups::Gems, Gems::Jade);
    nameless->shortName.clear();
    collection.AddItems({running, ended, nameless, Make(ItemGroups::Gems, Gems::Amber)});
    // The globe and the jade without a name go. The totem stays because its quest is running, and
    // the amber because it has a name and no quest.
    EXPECT_EQ(collection.RemoveOrphanedItems(), 2);
    EXPECT_EQ(collection.Count(), 2);
    EXPECT_TRUE(collection.Contains(uint64_t{1}, Symbol("_totem_")));
    // The symbol has to match as written; the same word behind another leading character is not
    // found.
    EXPECT_FALSE(collection.Contains(uint64_t{1}, Symbol("=totem_")));
    // Exporting takes the items out, so the second call finds nothing left for quest 1 although it
    // names no symbol.
    EXPECT_EQ(collection.ExportQuestItems(1, Symbol("_totem_")), std::vector<ItemPtr>{running});
    EXPECT_TRUE(collection.ExportQuestItems(1, std::nullopt).empty());
}

TEST_F(ItemCollectionTest, FindingAKindPrefersTheConjuredItemThatVanishesFirst)
{
    ItemCollection collection;
    ItemPtr permanent = Make(ItemGroups::Weapons, Weapons::Katana);
    ItemPtr late = Make(ItemGroups::Weapons, Weapons::Katana);
    late->timeForItemToDisappear = 900;
    ItemPtr soon = Make(ItemGroups::Weapons, Weapons::Katana);
    soon->timeForItemToDisappear = 600;
    collection.AddItems({permanent, late, soon});
    const int32_t katana = static_cast<int32_t>(Weapons::Katana);
    // With true, the katana due at 600 comes before the one due at 900 and the permanent one. With
    // false, the first in display order is returned.
    EXPECT_EQ(collection.GetItem(ItemGroups::Weapons, katana, true), soon);
    EXPECT_EQ(collection.GetItem(ItemGroups::Weapons, katana, false), permanent);
    permanent->SetLegacyEnchantments(std::vector{KorvanmereEnchantment{EnchantmentTypes::CastWhenHeld, 1}});
    // The last argument rules out enchanted items, so the permanent katana is passed over.
    // Conjured items get no preference here, and display order gives the later one.
    EXPECT_EQ(collection.GetItem(ItemGroups::Weapons, katana, false, true, false), late);
    EXPECT_EQ(collection.GetItem(ItemGroups::Weapons, static_cast<int32_t>(Weapons::Dagger), true), nullptr);
    EXPECT_TRUE(collection.Contains(ItemGroups::Weapons, katana));
    // An index of -1 matches the whole group.
    EXPECT_EQ(collection.SearchItems(ItemGroups::Weapons, -1).size(), 3u);
}

TEST_F(ItemCollectionTest, CreditWeightAndCounts)
{
    ItemCollection collection;
    for (const int32_t worth : {100, 250})
    {
        ItemPtr letter = Make(ItemGroups::MiscItems, MiscItems::Letter_of_credit);
        letter->value = worth;
        // The letters are given a weight on purpose: if it counted, the total below would be 3 and
        // not the 1 that comes from 100 coins of 0.01.
        letter->weightInKg = 1.0f;
        collection.AddItem(letter);
    }
    ItemPtr gold = Make(ItemGroups::Currency, Currency::Gold_pieces);
    gold->stackCount = 100;
    gold->weightInKg = 0.01f;
    collection.AddItem(gold);
    EXPECT_EQ(collection.GetCreditAmount(), 350);
    EXPECT_EQ(collection.Count(), 3);
    // Count() is the number of entries, while GetNumItems() adds up the stacks: 1 + 1 + 100.
    EXPECT_EQ(collection.GetNumItems(), 102);
    // Letters of credit weigh nothing.
    EXPECT_FLOAT_EQ(collection.GetWeight(), 1.0f);
}

TEST_F(ItemCollectionTest, CopyingMovingAndTheSaveFormKeepStacksAndClasses)
{
    ItemCollection source;
    ItemPtr dagger = Make(ItemGroups::Weapons, Weapons::Dagger);
    source.AddItems({dagger, Arrows(7)});

    ItemCollection copies;
    // Copies get new uids, and the source keeps its items.
    copies.CopyAll(&source);
    ASSERT_EQ(copies.Count(), 2);
    EXPECT_NE(copies.GetItemAt(0)->UID(), dagger->UID());
    // The old contents are dropped before copying, so the count stays at 2 and does not grow to 4.
    // A null source leaves everything as it is.
    copies.ReplaceAll(&source);
    EXPECT_EQ(copies.Count(), 2);
    copies.ReplaceAll(nullptr);
    EXPECT_EQ(copies.Count(), 2);

    ItemCollection moved;
    moved.AddItem(Arrows(3));
    // The 7 arrows join the 3 already there and the dagger follows as the same object, not a copy,
    // which leaves the source empty.
    moved.TransferAll(&source);
    EXPECT_EQ(source.Count(), 0);
    EXPECT_EQ(Counts(moved), (std::vector<int32_t>{10, 1}));
    EXPECT_EQ(moved.GetItemAt(1), dagger);
    // Transfer pulls: the collection it is called on receives the item, and the one passed in
    // gives it up.
    source.Transfer(dagger, &moved, ItemCollection::AddPosition::Front);
    EXPECT_EQ(source.GetItemAt(0), dagger);
    EXPECT_FALSE(moved.Contains(dagger.get()));

    // Stacks saved apart stay apart; a mod's class comes back as itself.
    struct Spear : KorvanmereCoreItem
    {
        // The class name in the record is what lets restoring find the registered factory, so the
        // item comes back as a Spear and not as the base class.
        ItemData_v1 GetSaveData() const override
        {
            ItemData_v1 data = KorvanmereCoreItem::GetSaveData();
            data.className = "Mods.Spear";
            return data;
        }
    };
    // The name has to be free when this runs, since a name already taken is refused and returns
    // false. ItemCatalogueTest registers the same one.
    ASSERT_TRUE(ItemCollection::RegisterCustomItem("Mods.Spear", {"Mods.Spear", [] { return std::make_shared<Spear>(); }}));
    EXPECT_FALSE(ItemCollection::RegisterCustomItem("Mods.Spear", {"Mods.Spear", nullptr}));
    ItemCollection saved;
    saved.AddItem(Arrows(4));
    saved.AddItem(Arrows(6), ItemCollection::AddPosition::Back, true);
    auto spear = std::make_shared<Spear>();
    spear->SetItem(ItemGroups::Weapons, 2);
    saved.AddItem(ItemPtr(spear));
    const std::vector<ItemData_v1> records = saved.SerializeItems();
    ItemCollection restored;
    // The ruby shows that restoring replaces what was there, as it is missing from the counts
    // below.
    restored.AddItem(Make(ItemGroups::Gems, Gems::Ruby));
    restored.DeserializeItems(records);
    EXPECT_EQ(Counts(restored), (std::vector<int32_t>{4, 6, 1}));
    EXPECT_NE(dynamic_cast<Spear*>(restored.GetItemAt(2).get()), nullptr);
    EXPECT_EQ(restored.GetItemAt(2)->UID(), spear->UID());
    // Saving again gives equal records, so uids, stack sizes and class names all survive the round
    // trip.
    EXPECT_EQ(restored.SerializeItems(), records);
    // Export hands over all three items and leaves the collection empty.
    EXPECT_EQ(restored.Export().size(), 3u);
    EXPECT_EQ(restored.Count(), 0);
}

} // namespace
} // namespace km

/*
 * Exercises the keyed collection behind mod settings, first with a minimal item type and then with
 * real keys and sections in their JSON form. The collection keeps items in order and finds them by
 * a key taken from the item, through a dictionary once there are enough items or by scanning.
 * Several tests run with both ways of lookup, since results must not depend on which is in use.
 * Keys are unique, and reading from JSON keeps to that rule too.
 */
#include "mods/settings/EnhancedKeyedCollection.h"
#include "mods/settings/KeyCollection.h"
#include "mods/settings/SectionCollection.h"
#include "mods/settings/TextKey.h"
#include "mods/settings/ToggleKey.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace km {
namespace {

struct Item
{
    std::string name;
};
using ItemPtr = std::shared_ptr<Item>;
using Items = ImmediateKeyedCollection<std::string, ItemPtr>;

// The lambda tells the collection how to get an item's key. The threshold is the item count above
// which the dictionary is built; -1 turns it off.
Items MakeItems(int32_t threshold, std::initializer_list<const char*> names)
{
    Items items([](const ItemPtr& item) { return item->name; }, threshold);
    for (const char* name : names)
        items.Add(std::make_shared<Item>(Item{name}));
    return items;
}

TEST(KeyedCollectionTest, LooksUpThroughTheDictionaryOrByScanning)
{
    const Items empty = MakeItems(0, {});
    // Starts as a real object so that the null seen after the failed lookup proves the output was
    // reset.
    ItemPtr found = std::make_shared<Item>();
    EXPECT_EQ(empty.GetDictionary(), nullptr);
    EXPECT_FALSE(empty.TryGetValue("a", found));
    EXPECT_EQ(found, nullptr);

    // Three items exceed the thresholds 0 and 2, so both have a dictionary, while -1 scans. A
    // threshold of 3, tested after the loop, is met but not exceeded and gives none.
    for (const int32_t threshold : {0, 2, -1})
    {
        const Items items = MakeItems(threshold, {"a", "b", "c"});
        EXPECT_EQ(items.GetDictionary() != nullptr, threshold != -1) << "threshold " << threshold;
        ASSERT_TRUE(items.TryGetValue("c", found)) << "threshold " << threshold;
        EXPECT_EQ(found, items[2]);
        EXPECT_EQ(items.GetValueOrDefault("C"), nullptr) << "names are case-sensitive";
        EXPECT_THROW(items.At("d"), KeyNotFoundError);
    }
    EXPECT_EQ(MakeItems(3, {"a", "b", "c"}).GetDictionary(), nullptr) << "built only above the threshold";
}

TEST(KeyedCollectionTest, SetItemExchangesAHeldItemAndReplacesANewOne)
{
    for (const int32_t threshold : {0, -1})
    {
        Items items = MakeItems(threshold, {"a", "b", "c"});
        const ItemPtr a = items[0];
        const ItemPtr c = items[2];
        // c is already held, so the two items trade places and no key is lost: a, b, c becomes c,
        // b, a.
        items.SetItem(0, c);
        EXPECT_EQ(items[0], c);
        EXPECT_EQ(items[2], a);
        EXPECT_EQ(items.At("a"), a);
        EXPECT_EQ(items.At("c"), c);

        const ItemPtr d = std::make_shared<Item>(Item{"d"});
        // d is new, so it takes the slot of b, and the key "b" goes away with it: c, d, a.
        items.SetItem(1, d);
        EXPECT_EQ(items[1], d);
        EXPECT_FALSE(items.Contains("b"));
        EXPECT_EQ(items.At("d"), d);

        // Another object under a held key is not in the collection: refused.
        const ItemPtr outsider = std::make_shared<Item>(Item{"a"});
        // The refusal comes before anything is altered, as the checks after it show for both order
        // and lookup.
        EXPECT_THROW(items.SetItem(0, outsider), ArgumentOutOfRangeError);
        EXPECT_EQ(items[0], c);
        EXPECT_EQ(items[2], a);
        EXPECT_EQ(items.At("a"), a);
    }
}

TEST(KeyedCollectionTest, KeysStayUniqueOnAddAndChange)
{
    Items items = MakeItems(0, {"a", "b"});
    EXPECT_THROW(items.Add(std::make_shared<Item>(Item{"a"})), DuplicateKeyError);
    EXPECT_EQ(items.Count(), 2);

    const ItemPtr b = items[1];
    // A key in use by another item is refused, and b stays filed under "b".
    EXPECT_THROW(items.ChangeKey(b, "a"), DuplicateKeyError);
    b->name = "e";
    // Renaming the item does not update the dictionary, which still files it under "b". ChangeKey
    // moves the entry, so it must follow each change of an item's name.
    items.ChangeKey(b, "e");
    EXPECT_EQ(items.At("e"), b);
    EXPECT_FALSE(items.Contains("b"));
    EXPECT_THROW(items.ChangeKey(std::make_shared<Item>(Item{"x"}), "x"), ArgumentOutOfRangeError);

    // Removal frees the key, so another "a" can be added. It goes to the end, behind "e", at index
    // 1.
    items.RemoveAt(0);
    EXPECT_FALSE(items.Contains("a"));
    items.Add(std::make_shared<Item>(Item{"a"}));
    EXPECT_EQ(items[1]->name, "a");
}

TEST(KeyedCollectionTest, KeysWriteAsAnArrayWithTheirKindsAndReadBackInOrder)
{
    KeyCollection keys;
    auto toggle = std::make_shared<ToggleKey>();
    toggle->SetName("Lit");
    toggle->Value = true;
    auto text = std::make_shared<TextKey>();
    text->SetName("Greeting");
    text->Value = "Hello";
    keys.Add(toggle);
    keys.Add(text);

    JsonText::Json json;
    ASSERT_TRUE(KeyCollectionConverter::TrySerialize(keys, json).Succeeded);
    ASSERT_TRUE(json.is_array());
    ASSERT_EQ(json.size(), 2u);
    // The type name written here is what lets the reader make the right kind of key again; an
    // unknown name fails, as the next test shows.
    EXPECT_EQ(json[0]["$type"], "Brimhold.Game.Utility.ModSupport.ModSettings.ToggleKey");
    EXPECT_EQ(json[1]["$type"], "Brimhold.Game.Utility.ModSupport.ModSettings.TextKey");
    EXPECT_EQ(json[0]["$version"], "v1");

    KeyCollection read;
    read.Add(std::make_shared<ToggleKey>()); // replaced whatever it held
    ASSERT_TRUE(KeyCollectionConverter::TryDeserialize(json, read).Succeeded);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read[0]->KeyType(), KeyType::Toggle);
    EXPECT_EQ(read[1]->KeyType(), KeyType::Text);
    EXPECT_EQ(read.At("Greeting")->TextValue(), "Hello");
    EXPECT_EQ(read.At("Lit")->TextValue(), "True");
}

TEST(KeyedCollectionTest, ReadingRefusesBadItemsAndTwoSectionsOfOneName)
{
    const auto parse = [](const char* text) { return JsonText::Parse(text); };
    KeyCollection keys;
    // The first item is good, the second has an unknown type and the third an unknown version.
    // Each failure adds one message and reading goes on, so the result is marked failed while the
    // good key is kept.
    const JsonResult unknown = KeyCollectionConverter::TryDeserialize(
        parse(R"([{"$type": "Brimhold.Game.Utility.ModSupport.ModSettings.TextKey", "Name": "a"},
                  {"$type": "System.IO.File", "Name": "b"},
                  {"$type": "Brimhold.Game.Utility.ModSupport.ModSettings.TextKey", "Name": "c", "$version": "v2"}])"),
        keys);
    EXPECT_FALSE(unknown.Succeeded);
    EXPECT_EQ(unknown.Messages.size(), 2u);
    ASSERT_EQ(keys.Count(), 1) << "the failed items are left out";
    EXPECT_EQ(keys[0]->Name(), "a");

    // Anything but an array throws instead of giving a failed result, as there are no items to go
    // through.
    EXPECT_THROW(KeyCollectionConverter::TryDeserialize(parse(R"({"Name": "a"})"), keys), JsonError);

    SectionCollection sections;
    // The duplicate name is not collected as a message: the error from adding the second section
    // leaves the converter.
    EXPECT_THROW(SectionCollectionConverter::TryDeserialize(
                     parse(R"([{"Name": "Fair", "Keys": []}, {"Name": "Fair", "Keys": []}])"), sections),
                 DuplicateKeyError);
}

} // namespace
} // namespace km

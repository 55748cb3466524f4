/*
 * Checks the item catalogue that ItemHelper builds from its JSON resources, and the lookups over
 * it. The data tests compare the shipped templates, magic items and books with the enumerations,
 * so a change to one without the other fails here. The error tests swap in a bad resource,
 * construct a new ItemHelper and look at both the log and what was kept, because loading happens
 * in the constructor. The remaining tests cover mods, whose kinds lie past the game's 288 and are
 * added through a merge hook or through registration.
 */
#include "fixtures/LogCapture.h"
#include "rules/ItemsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <string>

namespace km {
namespace {

class ItemCatalogueTest : public fixtures::ItemsFixture
{
protected:
    // Turns an enumerator's spelling into the one the templates use, so Glass_Bottle becomes
    // "Glass Bottle".
    static std::string Spaced(std::string_view name)
    {
        std::string spaced(name);
        std::replace(spaced.begin(), spaced.end(), '_', ' ');
        return spaced;
    }

    static std::string Lower(std::string text)
    {
        // The lambda takes an unsigned char because std::tolower is undefined for negative values,
        // which a plain char can hold.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    }
};

TEST_F(ItemCatalogueTest, TheShippedTemplatesAreEveryKindInIndexOrderNamedAfterIt)
{
    // A fatal check, since the loops below use kind values as positions and could read past the
    // end of a shorter list.
    ASSERT_EQ(Catalogue().ItemTemplateCount(), 288u);
    const std::vector<ItemTemplate> templates = Catalogue().ItemTemplates();
    for (size_t i = 0; i < templates.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(templates[i].index, static_cast<int32_t>(i));
        EXPECT_GE(templates[i].rarity, 1);
        EXPECT_LE(templates[i].rarity, 20);
        EXPECT_FALSE(templates[i].name.empty());
    }
    // Each group's kinds are named as their enumeration reads (the kinds two
    // groups share take one name; books, gold and the unused kind excepted).
    for (int32_t g = 0; g <= static_cast<int32_t>(ItemGroups::Currency); ++g)
    {
        const auto group = static_cast<ItemGroups>(g);
        if (group == ItemGroups::MagicItems || group == ItemGroups::Artifacts || group == ItemGroups::Deeds ||
            group == ItemGroups::Books)
            continue;
        // The array maps a position in the group to a template index. For Weapons, position 18
        // holds 131, so templates[131] has to be named after the enumerator at position 18, Arrow.
        const std::span<const int32_t> kinds = ItemHelper::GetEnumArray(group);
        for (size_t k = 0; k < kinds.size(); ++k)
        {
            const std::string kind = Spaced(ItemHelper::KindName(group, static_cast<int32_t>(k)));
            if (kind == "Unused")
                continue;
            // Case is folded on both sides, so only the wording has to agree. A failure prints the
            // position within the group, not the template index.
            EXPECT_EQ(Lower(templates[static_cast<size_t>(kinds[k])].name), Lower(kind))
                << ItemHelper::GroupName(group) << " " << k;
        }
    }
    // Ingredients are flagged, the gems among them (the item maker enchants
    // them, potion recipes take them), every other kind is not.
    for (const ItemTemplate& t : templates)
        EXPECT_EQ(t.isIngredient, t.index <= 77) << t.name;
    // The pieces the variant rules adjust have the variants the rules reach.
    const std::vector<std::pair<int32_t, int32_t>> variants = {
        {102, 5}, {105, 5}, {106, 5}, {104, 7}, {103, 2}, {108, 3}, {154, 2}, {155, 2}, {191, 2}, {192, 2}};
    // Each pair is a template index and its expected variant count, so {104, 7} wants 7 variants
    // at templates[104]. Using the index as a position relies on the two agreeing, which the first
    // loop checks.
    for (const auto& [index, count] : variants)
        EXPECT_EQ(templates[static_cast<size_t>(index)].variants, count) << templates[static_cast<size_t>(index)].name;
}

TEST_F(ItemCatalogueTest, TheShippedMagicItemsEndWithTheArtifactsInSubTypeOrder)
{
    const std::vector<MagicItemTemplate> magic = Catalogue().MagicItemTemplates();
    const std::vector<MagicItemTemplate> artifacts = Catalogue().ArtifactItemTemplates();
    ASSERT_EQ(artifacts.size(), 23u);
    ASSERT_GT(magic.size(), artifacts.size());
    // The artifacts are the tail of the full list, so everything before the last 23 must be
    // regular. The size check above keeps this unsigned subtraction from wrapping and also demands
    // at least one regular item.
    const size_t regular = magic.size() - artifacts.size();
    for (size_t i = 0; i < regular; ++i)
        EXPECT_EQ(magic[i].type, MagicItemTypes::RegularMagicItem) << magic[i].name;
    for (int32_t s = 0; s < 23; ++s)
    {
        SCOPED_TRACE(s);
        const MagicItemTemplate& artifact = Catalogue().GetArtifactTemplate(s);
        // Sub type 0 comes right after the last regular item, and sub type s lies s places further
        // on.
        EXPECT_EQ(artifact, magic[regular + static_cast<size_t>(s)]);
        EXPECT_NE(artifact.type, MagicItemTypes::RegularMagicItem);
        EXPECT_EQ(artifact.name, Spaced(ItemHelper::ArtifactSubTypeName(s)));
        // The first enchantment carries the sub type as its parameter, so artifact 14 starts with
        // SpecialArtifactEffect and 14. The cast is needed because braces do not allow narrowing
        // from int32_t.
        EXPECT_EQ(artifact.enchantments[0], (KorvanmereEnchantment{EnchantmentTypes::SpecialArtifactEffect,
                                                                   static_cast<int16_t>(s)}));
        // Its base kind exists.
        EXPECT_FALSE(
            Catalogue().GetItemTemplate(static_cast<ItemGroups>(artifact.group), artifact.groupIndex).name.empty());
    }
    // The loop compares the enumeration with the data and would still pass if both were reordered
    // together. These two literals tie sub types 14 and 16 to fixed names.
    EXPECT_EQ(Catalogue().GetArtifactTemplate(14).name, "Chrysalon");
    EXPECT_EQ(Catalogue().GetArtifactTemplate(16).name, "Staff of Maglorn");
}

TEST_F(ItemCatalogueTest, LoadingSaysWhatTheCatalogueHolds)
{
    // The capture has to exist before the catalogue is constructed, as the summary line is logged
    // during construction.
    fixtures::LogCapture log;
    ItemHelper catalogue;
    EXPECT_GT(catalogue.BookCount(), 0u);
    // Only 288 and 23 are fixed here. The other two counts come from the catalogue itself, so
    // adding a regular magic item or a book does not break this check.
    EXPECT_TRUE(log.Contains(LogType::Log, fmt::format("Item catalogue: 288 item templates, {0} magic items (23 "
                                                       "artifacts), {1} books",
                                                       catalogue.MagicItemTemplateCount(), catalogue.BookCount())));
    // The game's books have distinct ids and titles.
    std::set<int32_t> ids(catalogue.BookIDs().begin(), catalogue.BookIDs().end());
    // The set drops repeats, so equal sizes mean that no id occurs twice.
    EXPECT_EQ(ids.size(), catalogue.BookCount());
    for (const int32_t id : catalogue.BookIDs())
        EXPECT_FALSE(catalogue.GetBookTitle(id, "").empty()) << id;
}

TEST_F(ItemCatalogueTest, LookUpsConvertKindsAndLogWhatIsOutOfRange)
{
    // GetGroupIndex goes from a template index to a position in the group. An index the group does
    // not hold gives -1, while 300, past the game's own kinds, comes back unchanged.
    EXPECT_EQ(ItemHelper::GetGroupIndex(ItemGroups::Weapons, 131), 18);
    EXPECT_EQ(ItemHelper::GetGroupIndex(ItemGroups::MiscItems, 0), -1);
    EXPECT_EQ(ItemHelper::GetGroupIndex(ItemGroups::Gems, 300), 300);
    EXPECT_EQ(Catalogue().GetItemTemplate(ItemGroups::Books, 2).index, 277);
    EXPECT_EQ(Catalogue().GetItemTemplate(ItemGroups::Weapons, 18).name, "Arrow");
    EXPECT_THROW(ItemHelper::GetEnumArray(ItemGroups::None), std::runtime_error);

    // The lookup is wrapped in a function so that it runs inside the loop, after that case's log
    // capture has started.
    struct Case
    {
        const char* what;
        std::function<void()> lookUp;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"group index past the group", [] { Catalogue().GetItemTemplate(ItemGroups::Weapons, 19); },
         "Item index out of range: Group=Weapons Index=19"},
        {"negative group index", [] { Catalogue().GetItemTemplate(ItemGroups::Armor, -1); },
         "Item index out of range: Group=Armor Index=-1"},
        {"template past the list", [] { Catalogue().GetItemTemplate(500); },
         "Item template index out of range: TemplateIndex=500"},
        {"negative template", [] { Catalogue().GetItemTemplate(-2); },
         "Item template index out of range: TemplateIndex=-2"},
        {"artifact past the list", [] { Catalogue().GetArtifactTemplate(23); },
         "Artifact template index out of range: ArtifactIndex=23"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps a line logged by an earlier case from satisfying this
        // one.
        fixtures::LogCapture log;
        c.lookUp();
        EXPECT_TRUE(log.Contains(LogType::Error, c.line));
    }
    // Besides logging, a lookup out of range returns a default template and does not throw.
    EXPECT_EQ(Catalogue().GetItemTemplate(500), ItemTemplate());
}

TEST_F(ItemCatalogueTest, AModsKindsPastTheGameOwnAreFoundByTheirIndex)
{
    // The two templates land at positions 288 and 289 but carry the indices 300 and 301, so
    // finding them takes a match on the index and not on the position.
    RulesServices::MergeItemTemplates = [](std::vector<ItemTemplate>& templates) {
        templates.push_back(ItemTemplate{.index = 300, .name = "Lantern of Ash"});
        templates.push_back(ItemTemplate{.index = 301, .name = "Oak Token"});
    };
    ASSERT_EQ(Catalogue().ItemTemplateCount(), 290u);
    EXPECT_EQ(Catalogue().GetItemTemplate(301).name, "Oak Token");
    // A mod's kind is its own group index in any group.
    EXPECT_EQ(Catalogue().GetItemTemplate(ItemGroups::UselessItems2, 300).name, "Lantern of Ash");
    // An item built from the same group and index takes its short name from the merged template.
    EXPECT_EQ(KorvanmereCoreItem(ItemGroups::UselessItems2, 300).shortName, "Lantern of Ash");
}

TEST_F(ItemCatalogueTest, BadResourcesLogAndKeepWhatWasRead)
{
    struct Case
    {
        const char* what;
        const char* resource;
        const char* text;
        LogType type;
        const char* line;
        size_t templates;
        std::vector<int32_t> books;
    };
    // Read before any resource is replaced, and copied because the temporary catalogue is gone at
    // the end of the statement.
    const std::vector<int32_t> gameBooks = ItemHelper().BookIDs();
    // Entries read before a bad one are kept: Ruby survives the "one" after it, which leaves 1
    // template. Text cut off in the middle of an entry leaves 0. A repeated book id ends the
    // mapping at the repeat, so the ids are {4} and 5 is not reached; this is logged as Log, not
    // Error. A failure in one resource leaves the others loaded, hence 288 templates in the last
    // two cases.
    const std::vector<Case> cases = {
        {"a template of the wrong kind", ItemHelper::itemTemplatesFilename,
         R"([{"index": 0, "name": "Ruby"}, {"index": "one"}])", LogType::Error,
         "Could not load ItemTemplates database from Resources. Check file exists and is in correct format.", 1,
         gameBooks},
        {"truncated templates", ItemHelper::itemTemplatesFilename, R"([{"index": 0, "na)", LogType::Error,
         "Could not load ItemTemplates database from Resources.", 0, gameBooks},
        {"magic items that are no list", ItemHelper::magicItemTemplatesFilename, R"({"index": 0})", LogType::Error,
         "Could not load MagicItemTemplates database from Resources. Check file exists and is in correct format.",
         288, gameBooks},
        {"a book listed twice", ItemHelper::bookMappingFilename,
         R"([{"id": 4, "title": "Four"}, {"id": 4, "title": "Again"}, {"id": 5, "title": "Five"}])", LogType::Log,
         "Could not load the BookIDName mapping from Resources. Check file exists and is in correct format.", 288,
         {4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Resources::RegisterText(c.resource, c.text);
        fixtures::LogCapture log;
        ItemHelper catalogue;
        EXPECT_TRUE(log.Contains(c.type, c.line));
        EXPECT_EQ(catalogue.ItemTemplateCount(), c.templates);
        EXPECT_EQ(catalogue.BookIDs(), c.books);
        // The shipped texts are put back after each case, since the next one expects only its own
        // resource to be bad.
        RegisterSourceResource("ItemTemplates.json", ItemHelper::itemTemplatesFilename);
        RegisterSourceResource("MagicItemTemplates.json", ItemHelper::magicItemTemplatesFilename);
        RegisterSourceResource("books.json", ItemHelper::bookMappingFilename);
    }
}

TEST_F(ItemCatalogueTest, ABuiltInTemplateOffItsOwnIndexIsLoggedWithItsPosition)
{
    // Ruby and the unnamed third entry sit at the positions their indices give, so only Jade, at
    // position 1 with index 5, may be reported.
    Resources::RegisterText(ItemHelper::itemTemplatesFilename,
                            R"([{"index": 0, "name": "Ruby"}, {"index": 5, "name": "Jade"}, {"index": 2}])");
    fixtures::LogCapture log;
    ItemHelper catalogue;
    EXPECT_TRUE(log.Contains(LogType::Warning, "\"Jade\" at position 1 has the index 5"));
    EXPECT_FALSE(log.Contains("position 0"));
    EXPECT_FALSE(log.Contains("position 2"));
}

TEST_F(ItemCatalogueTest, ModRegistriesRefuseClassicKindsAndEmptyRegistrations)
{
    // 287 is the last of the game's own indices and is refused even with a group. 300 is free, but
    // without a group or a class there is nothing to register.
    EXPECT_THROW(Catalogue().RegisterCustomItem(287, ItemGroups::Weapons), std::runtime_error);
    EXPECT_THROW(Catalogue().RegisterCustomItem(300), std::runtime_error);

    // Registering the same kind for the same group again is accepted and adds no second entry, so
    // the list is {300, 301}.
    Catalogue().RegisterCustomItem(300, ItemGroups::Weapons);
    Catalogue().RegisterCustomItem(300, ItemGroups::Weapons);
    Catalogue().RegisterCustomItem(301, ItemGroups::Weapons);
    EXPECT_EQ(Catalogue().GetCustomItemsForGroup(ItemGroups::Weapons), (std::vector<int32_t>{300, 301}));
    EXPECT_TRUE(Catalogue().GetCustomItemsForGroup(ItemGroups::Armor).empty());

    const ItemCollection::ItemClass spear{"Mods.Spear", [] { return std::make_shared<KorvanmereCoreItem>(); }};
    // A class is enough by itself, so the group may be None. The class also enters
    // ItemCollection's registry under its name, which is what restoring a saved item relies on.
    Catalogue().RegisterCustomItem(302, ItemGroups::None, spear);
    ItemCollection::ItemClass found;
    ASSERT_TRUE(Catalogue().GetCustomItemClass(302, found));
    EXPECT_EQ(found.FullName, "Mods.Spear");
    EXPECT_TRUE(ItemCollection::CustomItems().contains("Mods.Spear"));
    // A second kind of the same class name cannot be rebuilt from saves apart.
    EXPECT_THROW(Catalogue().RegisterCustomItem(303, ItemGroups::None, spear), std::runtime_error);

    int32_t used = 0;
    // The handler counts its calls and returns true on the first, when used becomes 1. It holds a
    // reference to this local, so it must not be called once the test body has ended.
    Catalogue().RegisterItemUseHandler(302, [&used](KorvanmereCoreItem&, ItemCollection&) { return ++used > 0; });
    ItemHelper::ItemUseHandler handler;
    ASSERT_TRUE(Catalogue().GetItemUseHandler(302, handler));
    KorvanmereCoreItem item;
    ItemCollection collection;
    EXPECT_TRUE(handler(item, collection));
    EXPECT_FALSE(Catalogue().GetItemUseHandler(303, handler));
}

TEST_F(ItemCatalogueTest, AnOldArtifactIsKnownByTheSubTypeItsNameContains)
{
    // Each pair is an item name and the expected sub type, with -1 when no sub type's name is
    // found in it. 14 and 16 match the artifact order checked above.
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"Chrysalon", 14},       {"Warlock's Ring", 11},       {"The Ebony Blade", 22},
        {"Staff of Maglorn", 16}, {"Masque of Cressil", 0}, {"A Plain Sword", -1}, {"", -1},
    };
    for (const auto& [name, subType] : cases)
        EXPECT_EQ(ItemHelper::LegacyGetArtifactSubType(name), subType) << name;
}

} // namespace
} // namespace km

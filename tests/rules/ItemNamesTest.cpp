/*
 * Tests how items and books are named and described: short and long names, the setting that hides
 * helm and shield materials, quest letters, the information text for each kind, and the choice of
 * book files, titles and random books. Item names are put together from the words the fixture
 * writes. Book tests swap in a small JSON list through UseBooks and replace the game's other
 * systems by assigning RulesServices hooks. These hooks are static, so one assigned in a test
 * answers the later calls too until it is assigned again.
 */
#include "fixtures/LogCapture.h"
#include "fixtures/scene/RecordTextProvider.h"
#include "rules/ItemsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace km {
namespace {

class ItemNamesTest : public fixtures::ItemsFixture
{
protected:
    ItemNamesTest()
    {
        // The order of the placeholders differs: in the ingredient format {0} is the name and {1}
        // the origin, giving "Twigs (northern)", while in the weapon and armour formats {0} is the
        // material, giving "Iron Dagger".
        WriteEnglish({{"iron", "Iron"},
                      {"ebony", "Ebony"},
                      {"leather", "Leather"},
                      {"chain", "Chain"},
                      {"ingredientFormatString", "{0} ({1})"},
                      {"northern", "northern"},
                      {"southern", "southern"},
                      {"longWeaponNameFormatString", "{0} {1}"},
                      {"longArmorNameFormatString", "{0} {1}"},
                      {"letterPrefix", "Letter from "}});
    }

    // A small books resource of our own.
    void UseBooks(const std::string& json) { Resources::RegisterText(ItemHelper::bookMappingFilename, json); }
};

TEST_F(ItemNamesTest, NamesAndLongNamesFollowIdentityMaterialAndOrigin)
{
    struct Case
    {
        const char* what;
        ItemPtr item;
        std::string name;
        std::string longName;
    };
    ItemPtr unidentified = Make(ItemGroups::Weapons, Weapons::Long_Bow, 7);
    // The enchantment leaves the bow unidentified, so its long name must not give away the
    // material.
    unidentified->SetLegacyEnchantments(std::vector{KorvanmereEnchantment{EnchantmentTypes::CastWhenHeld, 3}});
    ItemPtr renamed = Make(ItemGroups::Weapons, Weapons::Dagger, 0);
    // %it is replaced by the template's name, so the short name becomes "Old Dagger", and the long
    // name puts the material before the whole of it.
    renamed->shortName = "Old %it";
    ItemPtr artifact = std::make_shared<KorvanmereCoreItem>(ItemGroups::Artifacts, 14);
    ItemPtr book = Make(ItemGroups::Books, Books::Book0);
    // For a book, message holds the book's ID, from which the title is looked up.
    book->message = 3;
    ItemPtr ironHelm = Make(ItemGroups::Armor, Armor::Helm, 512);
    // Material numbers are read by group: 0 is iron for a weapon but leather for armour.
    const std::vector<Case> cases = {
        {"an iron dagger", Make(ItemGroups::Weapons, Weapons::Dagger, 0), "Dagger", "Iron Dagger"},
        {"an unidentified ebony bow", unidentified, "Long Bow", "Long Bow"},
        {"an arrow keeps its name", Make(ItemGroups::Weapons, Weapons::Arrow), "Arrow", "Arrow"},
        {"a name with the template's", renamed, "Old Dagger", "Iron Old Dagger"},
        {"a leather cuirass", Make(ItemGroups::Armor, Armor::Cuirass, 0), "Cuirass", "Leather Cuirass"},
        {"a helm by the display setting (0)", ironHelm, "Helm", "Helm"},
        {"northern twigs", Make(ItemGroups::PlantIngredients1, PlantIngredients1::Twigs), "Twigs", "Twigs (northern)"},
        {"southern berries", Make(ItemGroups::PlantIngredients2, PlantIngredients2::Red_berries), "Red berries",
         "Red berries (southern)"},
        {"clover grows in the north only", Make(ItemGroups::PlantIngredients1, PlantIngredients1::Clover), "Clover",
         "Clover"},
        {"an artifact by its own name", artifact, "Chrysalon", "Chrysalon"},
        {"a book by its title", book, "Salt and Iron: A Smith's Year", "Salt and Iron: A Smith's Year"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.item->ItemName(), c.name);
        EXPECT_EQ(c.item->LongName(), c.longName);
    }
    // Passing false leaves out the origin that LongName adds for the same twigs.
    EXPECT_EQ(Catalogue().ResolveItemLongName(*Make(ItemGroups::PlantIngredients1, PlantIngredients1::Twigs), false),
              "Twigs");
}

TEST_F(ItemNamesTest, HelmsAndShieldsShowTheirMaterialByTheSetting)
{
    struct Case
    {
        int32_t setting;
        int32_t material;
        bool shown;
    };
    // Each step of the setting shows more: 0 hides even 519, 1 shows 512 but not 256, 2 shows 256
    // but not 0, and 3 shows 0 as well. A value outside that range, such as 4, hides the material
    // like 0 does.
    const std::vector<Case> cases = {{0, 519, false}, {1, 512, true},  {1, 256, false}, {2, 256, true},
                                     {2, 0, false},   {3, 0, true},    {4, 519, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(fmt::format("setting {0}, material {1}", c.setting, c.material));
        KorvanmereCore::Settings().SetHelmAndShieldMaterialDisplay(c.setting);
        EXPECT_EQ(ItemHelper::ArmorShouldShowMaterial(*Make(ItemGroups::Armor, Armor::Helm, c.material)), c.shown);
        EXPECT_EQ(ItemHelper::ArmorShouldShowMaterial(*Make(ItemGroups::Armor, Armor::Kite_Shield, c.material)),
                  c.shown);
        // The setting concerns helms and shields; greaves show their material under each value
        // tried here.
        EXPECT_TRUE(ItemHelper::ArmorShouldShowMaterial(*Make(ItemGroups::Armor, Armor::Greaves, c.material)));
    }
    // The loop ends with the setting at 4, which hides materials, so it must be set again before
    // the long name is read.
    KorvanmereCore::Settings().SetHelmAndShieldMaterialDisplay(2);
    EXPECT_EQ(Make(ItemGroups::Armor, Armor::Helm, 512)->LongName(), "Iron Helm");
    // An artifact's material stays hidden at a setting that shows iron on an ordinary helm.
    EXPECT_FALSE(ItemHelper::ArmorShouldShowMaterial(KorvanmereCoreItem(ItemGroups::Artifacts, 15)));
}

TEST_F(ItemNamesTest, AQuestLetterIsNamedAfterTheLastLineOfItsMessage)
{
    ItemPtr letter = Make(ItemGroups::UselessItems2, UselessItems2::Parchment);
    letter->LinkQuestItem(77, Symbol("_letter_"));
    RulesServices::QuestItemUsedMessage = [](uint64_t quest, const Symbol& symbol)
        -> std::optional<std::vector<TextFile::Token>> {
        // The symbol was created as "_letter_" but its Name() comes without the underscores, so
        // that is the form to compare with.
        if (quest != 77 || symbol.Name() != "letter")
            return std::nullopt;
        // The message ends with a format token, so the signature has to be found as the last token
        // with text, not simply as the last one.
        return std::vector{TextFile::CreateTextToken("Dear friend,"), TextFile::CreateTextToken("  Ser Aldo  "),
                           TextFile::CreateFormatToken(TextFile::Formatting::NewLine)};
    };
    // The prefix brings its own space. The blanks before the name are dropped, while one of the
    // two after it stays.
    EXPECT_EQ(letter->LongName(), "Letter from Ser Aldo ");
    // Once permanent, the letter no longer takes its name from the quest's message and falls back
    // to the template's.
    letter->MakePermanent();
    EXPECT_EQ(letter->LongName(), "Parchment");
}

TEST_F(ItemNamesTest, ItemInformationIsTheRecordOfTheKind)
{
    // Each record's text names the case it stands for, so a wrong record ID shows up as the wrong
    // words.
    fixtures::RecordTextProvider provider({{1000, "armour shown"},
                                           {1014, "armour hidden"},
                                           {1011, "arrow"},
                                           {1012, "artifact weapon"},
                                           {1001, "weapon"},
                                           {1009, "book"},
                                           {1073, "house deed"},
                                           {1004, "soul trap"},
                                           {1007, "letter of credit"},
                                           {1003, "misc"},
                                           {1008, "potion"}});
    const auto info = [&provider](const ItemPtr& item) {
        const ItemHelper::Tokens tokens = ItemHelper::GetItemInfo(*item, provider);
        return tokens.empty() ? std::string() : tokens.front().text;
    };
    EXPECT_EQ(info(Make(ItemGroups::Armor, Armor::Cuirass, 0)), "armour shown");
    // Whether a piece of armour gets record 1000 or 1014 depends on its material being shown, so
    // this line needs a display setting that hides material 0 on helms.
    EXPECT_EQ(info(Make(ItemGroups::Armor, Armor::Helm, 0)), "armour hidden");
    EXPECT_EQ(info(Make(ItemGroups::Weapons, Weapons::Arrow)), "arrow");
    EXPECT_EQ(info(std::make_shared<KorvanmereCoreItem>(ItemGroups::Artifacts, 1)), "artifact weapon");
    EXPECT_EQ(info(Make(ItemGroups::Weapons, Weapons::Saber)), "weapon");
    EXPECT_EQ(info(Make(ItemGroups::Books, Books::Book0)), "book");
    EXPECT_EQ(info(Make(ItemGroups::MiscItems, MiscItems::House_Deed)), "house deed");
    EXPECT_EQ(info(Make(ItemGroups::MiscItems, MiscItems::Soul_trap)), "soul trap");
    EXPECT_EQ(info(Make(ItemGroups::MiscItems, MiscItems::Letter_of_credit)), "letter of credit");
    EXPECT_EQ(info(Make(ItemGroups::MiscItems, MiscItems::Spellbook)), "misc");
    EXPECT_EQ(info(Make(ItemGroups::UselessItems1, UselessItems1::Glass_Bottle)), "potion");
    // Derur's Star tells of its soul.
    EXPECT_EQ(info(std::make_shared<KorvanmereCoreItem>(ItemGroups::Artifacts, 9)), "soul trap");
    // Furniture has no record of its own and gets the general one.
    EXPECT_EQ(info(Make(ItemGroups::Furniture, Furniture::Oak_chair)), "misc");

    // A recipe's information is put together as two entries, each followed by a centring token,
    // which makes four tokens.
    const ItemHelper::Tokens recipe = ItemHelper::GetItemInfo(*Make(ItemGroups::MiscItems, MiscItems::Potion_recipe),
                                                              provider);
    ASSERT_EQ(recipe.size(), 4u);
    EXPECT_EQ(recipe[1].formatting, TextFile::Formatting::JustifyCenter);
    EXPECT_EQ(recipe[3].formatting, TextFile::Formatting::JustifyCenter);
}

TEST_F(ItemNamesTest, BookFilesAreNamedByTheIdsLowByteAndUnknownIdsHaveNone)
{
    UseBooks(R"([{"id": 5, "title": "Five"}, {"id": 300, "title": "Three Hundred"}])");
    // The file number is the ID's low byte: 300 - 256 = 44.
    EXPECT_EQ(Catalogue().GetBookFileName(300), "BOK00044.TXT");
    // 10000 is a case of its own: it is not in the list and its low byte would be 16, yet it is
    // answered with file 5.
    EXPECT_EQ(Catalogue().GetBookFileName(10000), "BOK00005.TXT");
    fixtures::LogCapture log;
    // An ID outside the list gives no name and a warning, not a file name made from its low byte.
    EXPECT_EQ(Catalogue().GetBookFileName(6), std::nullopt);
    EXPECT_TRUE(log.Contains(LogType::Warning, "ID 6 is not assigned to any known book"));
    // A replacement book's own file name wins.
    RulesServices::ReplacementBookFileName = [](int32_t id) -> std::optional<std::string> {
        return id == 300 ? std::optional<std::string>("My Book.txt") : std::nullopt;
    };
    EXPECT_EQ(Catalogue().GetBookFileName(300), "My Book.txt");
}

TEST_F(ItemNamesTest, ALocalizedBookTitleWinsAndIsKept)
{
    UseBooks(R"([{"id": 5, "title": "Five"}, {"id": 6, "title": "Six"}])");
    EXPECT_EQ(Catalogue().GetBookTitle(5, "default"), "Five");
    // An ID outside the list gets the caller's default title.
    EXPECT_EQ(Catalogue().GetBookTitle(9, "default"), "default");
    int32_t opened = 0;
    RulesServices::OpenLocalizedBook = [&opened](const std::string& file)
        -> std::optional<RulesServices::LocalizedBookInfo> {
        ++opened;
        // The hook is asked by file name, not by ID; only book 6 has a translation.
        if (file != "BOK00006.TXT")
            return std::nullopt;
        return RulesServices::LocalizedBookInfo{"Six, Translated", false, "", ""};
    };
    EXPECT_EQ(Catalogue().GetBookTitle(6, "default"), "Six, Translated");
    EXPECT_EQ(Catalogue().GetBookTitle(6, "default"), "Six, Translated");
    // Two requests but one opening: the translated title is kept after the first.
    EXPECT_EQ(opened, 1);
    // Without a translation the title from the list stands.
    EXPECT_EQ(Catalogue().GetBookTitle(5, "default"), "Five");
}

TEST_F(ItemNamesTest, RandomBooksMeetTheirConditionsAndNoBooksGiveNone)
{
    UseBooks("[]");
    // -1 means that no book could be chosen, so callers must check for it before using the ID.
    EXPECT_EQ(Catalogue().GetRandomBookID(), -1);

    // The catalogue has already been asked with the empty list, so the statics are reset before
    // the new list is registered; otherwise it could go on using the old one.
    KorvanmereCore::ResetStatics();
    UseBooks(R"([{"id": 1, "title": "One"}, {"id": 2, "title": "Two"}, {"id": 3, "title": "Three"}])");
    for (int32_t i = 0; i < 20; ++i)
    {
        const int32_t id = Catalogue().GetRandomBookID();
        EXPECT_TRUE(id >= 1 && id <= 3) << id;
    }
    // Every draw refused: the first book the replacement books do not map.
    RulesServices::BookMeetsConditions = [](int32_t) { return false; };
    RulesServices::ReplacementBookFileName = [](int32_t id) -> std::optional<std::string> {
        return id == 1 ? std::optional<std::string>("One.txt") : std::nullopt;
    };
    // Book 1 is skipped because a replacement file is mapped to it, which makes 2 the first that
    // qualifies.
    EXPECT_EQ(Catalogue().GetRandomBookID(), 2);
    RulesServices::ReplacementBookFileName = [](int32_t) -> std::optional<std::string> { return "Any.txt"; };
    // With all three books mapped, the fallback finds none either.
    EXPECT_EQ(Catalogue().GetRandomBookID(), -1);
}

TEST_F(ItemNamesTest, ALocalizedBookIsOfferedUnlessUniqueOrItsVariableIsClear)
{
    UseBooks(R"([{"id": 1, "title": "One"}])");
    // The file is reported to exist in all cases, so the outcome rests on opening it, on the
    // unique flag and on the variable.
    RulesServices::LocalizedBookExists = [](const std::string&) { return true; };
    struct Case
    {
        const char* what;
        std::optional<RulesServices::LocalizedBookInfo> book;
        // Three answers are possible: set, clear, or nullopt for a variable the quests do not
        // know. Only a clear one holds the book back.
        std::optional<bool> variable;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"a plain book", RulesServices::LocalizedBookInfo{"One", false, "", ""}, std::nullopt, true},
        {"a unique book", RulesServices::LocalizedBookInfo{"One", true, "", ""}, std::nullopt, false},
        {"its variable set", RulesServices::LocalizedBookInfo{"One", false, "oracle", ""}, true, true},
        {"its variable clear", RulesServices::LocalizedBookInfo{"One", false, "oracle", ""}, false, false},
        {"a variable the quests do not name", RulesServices::LocalizedBookInfo{"One", false, "nobody", ""}, std::nullopt,
         true},
        {"a file that does not open", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Both hooks refer to the current case, so they are assigned anew on each pass.
        RulesServices::OpenLocalizedBook = [&c](const std::string&) { return c.book; };
        RulesServices::QuestGlobalVarSet = [&c](const std::string&) { return c.variable; };
        EXPECT_EQ(Catalogue().LocalizedBookMeetsConditions(1), c.offered);
    }
}

} // namespace
} // namespace km

/*
 * Tests the text manager from the outside: localized strings and lists, the names of enemies,
 * items, spells and regions, the locale console commands and the text databases. Most tests write
 * small tables for a few locales and put a recording provider in front of the store, so they can
 * check which look-ups were made as well as the answers. The database tests set up their files
 * before they first ask for the manager, because the databases are read as it comes into being.
 * Changing the locale in mid-test shows which results depend on it.
 */
#include "classic_data/world/MapsFile.h"
#include "core/content/FakeContentReader.h"
#include "engine/Engine.h"
#include "fixtures/LogCapture.h"
#include "fixtures/world/MapsWriter.h"
#include "text/FallbackTextProvider.h"
#include "text/TextFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;

// Counts the look-ups that reach the store.
class CountingProvider : public FallbackTextProvider
{
public:
    using FallbackTextProvider::FallbackTextProvider;
    // The request is noted before it is passed on, so failed look-ups are recorded too, in the
    // order they were made.
    bool GetLocalizedString(const std::string& collection, const std::string& id, std::string& result) override
    {
        asked.push_back(collection + "/" + id);
        return FallbackTextProvider::GetLocalizedString(collection, id, result);
    }
    std::optional<std::string> GetCustomEnemyName(int32_t enemyId) override
    {
        // Only this id has a name from the provider. Other ids get nothing, which lets the manager
        // go on to its next source.
        if (enemyId == 300)
            return "Mod Beast";
        return std::nullopt;
    }
    std::vector<std::string> asked;
};

class TextManagerTest : public fixtures::TextFixture
{
protected:
    // The tables are written before the manager is first asked for. The recording provider must be
    // built from the root's current provider before it takes that provider's place.
    void SetUp() override
    {
        WriteLocales({"en", "fr", "de"});
        WriteStringTable("en", "Internal_Strings",
                         {{"list", "a\r\nb\n\nc\r\n"},
                          {"greeting", "Hello"},
                          {"enemyNames", EnemyNames()},
                          {"regionNames", "North\nSouth"}});
        WriteStringTable("fr", "Internal_Strings", {{"list", "un\ndeux"}});
        WriteStringTable("en", "Internal_RSC", {{"a", "from default"}});
        WriteStringTable("en", "ModRSC", {{"b", "from mod"}});
        WriteStringTable("en", "Internal_Items", {{"12", "Torch"}});
        WriteStringTable("en", "Internal_Spells", {{"3", "Light"}});
        manager = TextManager::Instance();
        KorvanmereCore* root = KorvanmereCore::Instance();
        provider = std::make_shared<CountingProvider>(root->TextProvider());
        root->SetTextProvider(provider);
    }

    // The 62 names carry their own position, so an answer such as "enemy45" tells directly which
    // entry of the list was used.
    static std::string EnemyNames()
    {
        std::string names;
        for (int i = 0; i < 62; ++i)
            names += (i ? "\n" : "") + std::string("enemy") + std::to_string(i);
        return names;
    }

    TextManager* manager = nullptr;
    std::shared_ptr<CountingProvider> provider;
};

TEST_F(TextManagerTest, AStringIsLookedUpInTheRuntimeNameThenTheDefaultName)
{
    EXPECT_EQ(manager->GetLocalizedText("missing", TextCollections::TextRSC, false), "<LocaleText-NotFound>");
    // Until a runtime name is set it equals the default name, so a missing key is asked for twice
    // in the same collection.
    EXPECT_EQ(provider->asked, (std::vector<std::string>{"Internal_RSC/missing", "Internal_RSC/missing"}));

    // The mod's table has only "b". "a" is not found there and comes from the default table, so a
    // mod needs to supply only the texts it changes.
    manager->SetRuntimeRSCStrings("ModRSC");
    EXPECT_EQ(manager->GetLocalizedText("b", TextCollections::TextRSC, false), "from mod");
    EXPECT_EQ(manager->GetLocalizedText("a", TextCollections::TextRSC, false), "from default");
    try
    {
        manager->GetLocalizedText("zz", TextCollections::TextRSC, true);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        // The message carries the name of the enum value, not the name of the table that was
        // searched.
        EXPECT_STREQ(e.what(), "Localized text not found for collection='TextRSC', key='zz'");
    }
    // Only the runtime name.
    std::string text;
    EXPECT_FALSE(manager->TryGetLocalizedText(TextCollections::TextRSC, "a", text));
    // This overload takes a table name directly and reports a missing text as an empty optional,
    // with no marker text and no exception.
    EXPECT_EQ(manager->GetLocalizedText("Internal_RSC", "a"), "from default");
    EXPECT_EQ(manager->GetLocalizedText("Internal_RSC", "zz"), std::nullopt);
    // An unknown collection value is the internal one.
    EXPECT_EQ(manager->GetLocalizedText("greeting", static_cast<TextCollections>(42), false), "Hello");
    EXPECT_EQ(TextManager::GetDefaultCollectionName(TextCollections::TextFlats), "Internal_Flats");
}

TEST_F(TextManagerTest, AReversionStandsInForAMissingText)
{
    // A reversion that is not empty wins even when an exception was asked for. An empty one counts
    // as none, so the flag then decides between the marker text and a throw.
    EXPECT_EQ(manager->GetLocalizedTextWithReversion("zz", TextCollections::Internal, true, "instead"), "instead");
    EXPECT_EQ(manager->GetLocalizedTextWithReversion("zz", TextCollections::Internal, false, ""),
              "<LocaleText-NotFound>");
    EXPECT_THROW(manager->GetLocalizedTextWithReversion("zz", TextCollections::Internal, true, ""),
                 std::runtime_error);
    // The reversion is used only when the text is missing. Here the key exists, so its own text is
    // returned.
    EXPECT_EQ(manager->GetLocalizedTextWithReversion("greeting", TextCollections::Internal, true, "instead"), "Hello");
}

TEST_F(TextManagerTest, ListsAreSplitCachedAndDroppedWhenTheLocaleChanges)
{
    const TextManager::TextList list = manager->GetLocalizedTextList("list", TextCollections::Internal, true);
    ASSERT_NE(list, nullptr);
    // CR LF counts as one break, the blank line in the middle stays as an empty entry, and the
    // break at the end adds none.
    EXPECT_EQ(*list, (std::vector<std::string>{"a", "b", "", "c"}));
    // The count is taken after the first request. If the second one is served from the cache, it
    // returns the same list object and the count does not move.
    const size_t lookups = provider->asked.size();
    EXPECT_EQ(manager->GetLocalizedTextList("list", TextCollections::Internal, true), list);
    EXPECT_EQ(provider->asked.size(), lookups);

    EXPECT_EQ(manager->GetLocalizedTextList("nolist", TextCollections::Internal, false), nullptr);
    try
    {
        manager->GetLocalizedTextList("nolist", TextCollections::Internal, true);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Internal_Stringsnolist array text not found");
    }

    // The list was cached from English. If the cache outlived the change of locale, "a" and "b"
    // would come back here in place of the French entries.
    ASSERT_TRUE(LocalizationStore::SetSelectedLocale("fr"));
    EXPECT_EQ(*manager->GetLocalizedTextList("list", TextCollections::Internal, true),
              (std::vector<std::string>{"un", "deux"}));
    // Empty text still gives a list of one empty entry, so a split list has at least one element.
    EXPECT_EQ(TextManager::SplitTextList(""), (std::vector<std::string>{""}));
}

TEST_F(TextManagerTest, KeyArraysGiveOneTextPerKey)
{
    // Entries match the keys one for one, so a repeated key gives its text twice.
    EXPECT_EQ(manager->GetLocalizedTextListFromKeyArray({"greeting", "greeting"}, TextCollections::Internal, true),
              (std::vector<std::string>{"Hello", "Hello"}));
    // One missing key voids the whole result, so a caller never gets a list that is shorter than
    // its keys.
    EXPECT_EQ(manager->GetLocalizedTextListFromKeyArray({"greeting", "zz"}, TextCollections::Internal, false),
              std::nullopt);
    EXPECT_EQ(manager->GetLocalizedTextListFromKeyArray({}, TextCollections::Internal, false), std::nullopt);
    // Returns the exception's text for a set of keys, or "no error" if nothing was thrown.
    const auto message = [&](const std::vector<std::string>& keys) {
        try
        {
            manager->GetLocalizedTextListFromKeyArray(keys, TextCollections::Internal, true);
        }
        catch (const std::runtime_error& e)
        {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // An empty array has a message of its own, so it is not confused with a key that lacks its
    // text.
    EXPECT_EQ(message({}), "keyArray is null or empty");
    EXPECT_EQ(message({"greeting", "zz"}), "Text for key zz not found");
}

TEST_F(TextManagerTest, EnemyNamesComeFromTheListOrTheirMods)
{
    struct Case
    {
        int32_t id;
        std::string name;
    };
    // Id 400 is known only through this hook, while 300 is known only to the provider, so the two
    // sources of modded names are tested apart.
    TextServices::GetCustomCareerName = [](int32_t id) -> std::optional<std::string> {
        return id == 400 ? std::optional<std::string>("Mod Career") : std::nullopt;
    };
    // Ids 0 to 42 are positions in the list, and those from 128 go on at position 43: 130 is 130 -
    // 128 + 43 = 45, and 146 lands on 61, the last of the 62 names.
    const std::vector<Case> cases = {
        {0, "enemy0"},           {42, "enemy42"},  {128, "enemy43"},    {130, "enemy45"},
        {146, "enemy61"},        {300, "Mod Beast"}, {400, "Mod Career"}, {65535, "(invalid enemy)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        fixtures::LogCapture log;
        EXPECT_EQ(manager->GetLocalizedEnemyName(c.id), c.name);
        // Id 65535 gives the invalid name without a complaint in the log, unlike the unregistered
        // id below.
        EXPECT_FALSE(log.Contains(LogType::Error, "custom career"));
    }
    fixtures::LogCapture log;
    // 50 lies in the gap between 42 and 128, so it has no place in the list, and neither hook
    // knows it. That case is logged as an error as well as getting the invalid name.
    EXPECT_EQ(manager->GetLocalizedEnemyName(50), "(invalid enemy)");
    EXPECT_TRUE(log.Contains(LogType::Error, "Enemy ID '50' did not have a registered custom career template"));
}

TEST_F(TextManagerTest, EnemyTypesPastAShortListHaveNoName)
{
    // The list has only two names, so enemy 130, at position 45, is past its end. A translation
    // that is too short must give the invalid name and not a read beyond the list.
    WriteStringTable("de", "Internal_Strings", {{"enemyNames", "Ratte\nKobold"}});
    ASSERT_TRUE(LocalizationStore::SetSelectedLocale("de"));
    EXPECT_EQ(manager->GetLocalizedEnemyName(1), "Kobold");
    EXPECT_EQ(manager->GetLocalizedEnemyName(130), "(invalid enemy)");
}

TEST_F(TextManagerTest, NamesFallBackWhenTheirCollectionLacksThem)
{
    // The table's keys are the ids written as decimal text, so item 12 is found under "12". Item
    // 13 has no entry and gets the caller's fallback.
    EXPECT_EQ(manager->GetLocalizedItemName(12, "fallback"), "Torch");
    EXPECT_EQ(manager->GetLocalizedItemName(13, "fallback"), "fallback");
    EXPECT_EQ(manager->GetLocalizedLocationName(5, "Daggerton"), "Daggerton");
    EXPECT_EQ(manager->GetLocalizedMagicItemName(5, "Ring"), "Ring");
    EXPECT_EQ(manager->GetLocalizedFactionName(5, "Guild"), "Guild");
    EXPECT_EQ(manager->GetLocalizedSpellName(3), "Light");
    // Spells take no fallback argument. A missing one goes to the standard spell hook, and with no
    // answer there the name is empty. Once the hook is set below, the same id gives "Spell 4".
    EXPECT_EQ(manager->GetLocalizedSpellName(4), "");
    TextServices::GetStandardSpellName = [](int32_t id) -> std::optional<std::string> {
        return "Spell " + std::to_string(id);
    };
    EXPECT_EQ(manager->GetLocalizedSpellName(4), "Spell 4");
}

TEST_F(TextManagerTest, RegionNamesPastTheListAreTheClassicNames)
{
    const fs::path mapsPath = temp_.Path() / "MAPS.BSA";
    // The archive has three regions while the localized list names two, so region 2 exists but has
    // no localized name.
    const std::vector<uint8_t> archive = fixtures::MapsWriter::Archive(std::vector<fixtures::MapsRegion>(3));
    WriteFile(mapsPath, std::string(archive.begin(), archive.end()));
    // The factory has to be in place before the readers are set up below, since that is when the
    // reader with this archive is made.
    ContentServices::CreateContentReader = [&](const std::string&) -> std::unique_ptr<IContentReader> {
        auto reader = std::make_unique<fixtures::FakeContentReader>(std::string());
        reader->maps.Load(mapsPath.string(), FileUsage::UseMemory, true);
        return reader;
    };
    KorvanmereCore::Instance()->SetupContentReaders(true);

    EXPECT_EQ(manager->GetLocalizedRegionName(1), "South");
    // Position 2 is past the two localized names, so the classic name at the same position stands
    // in. A negative region has no name at all.
    EXPECT_EQ(manager->GetLocalizedRegionName(2), MapsFile::RegionNames()[2]);
    EXPECT_EQ(manager->GetLocalizedRegionName(-1), "");

    // Without a "regionNames" list every region has its classic name.
    ASSERT_TRUE(LocalizationStore::SetSelectedLocale("fr"));
    EXPECT_EQ(manager->GetLocalizedRegionName(0), MapsFile::RegionNames()[0]);
}

TEST_F(TextManagerTest, LocaleCommandsListSelectAndDebug)
{
    Engine::RunFrames(1, 0.02f);
    const auto run = [](const std::string& command, const std::vector<std::string>& args) {
        return ConsoleCommandsDatabase::ExecuteCommand(command, args);
    };
    // The printed numbers start at 0 and are the ones that locale_set takes.
    EXPECT_EQ(run("locale_print", {}), "0. Name-en\n1. Name-fr\n2. Name-de\nCurrent locale: Name-en");
    struct Case
    {
        std::vector<std::string> args;
        std::string reply;
    };
    // A missing argument and one that is no number get slightly different replies. With three
    // locales the valid numbers are 0 to 2. The valid case stands last because it changes the
    // locale that the following checks depend on.
    const std::vector<Case> cases = {
        {{}, "Usage: locale_set <index>"},
        {{"x"}, "locale_set <index>"},
        {{"5"}, "Locale index out of range."},
        {{"-1"}, "Locale index out of range."},
        {{"1"}, "Set locale to 'Name-fr'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run("locale_set", c.args), c.reply);
    EXPECT_EQ(LocalizationStore::SelectedLocale()->code, "fr");
    // The choice is also written to the preferences under the store's key, besides being made
    // current.
    EXPECT_EQ(Preferences::GetString(LocalizationStore::selectedLocaleKey), "fr");

    EXPECT_EQ(run("locale_debug", {}), "Usage: locale_debug on|off");
    EXPECT_EQ(run("locale_debug", {"maybe"}), "locale_debug on|off");
    EXPECT_EQ(run("locale_debug", {"on"}),
              "Localization debug enabled.\nRuntimePath='" + LocalizationStore::RuntimePath().string() + "'");
    fixtures::LogCapture log;
    manager->GetLocalizedText("list", TextCollections::Internal, false);
    // The log line names the locale in use and then the text found. It is French because
    // locale_set chose it above.
    EXPECT_TRUE(log.Contains("Found localized string for locale Name-fr\nun\ndeux"));
    EXPECT_EQ(run("locale_debug", {"off"}), "Localization debug disabled");
    // The command is found here by an upper-case name, so case does not matter when looking one
    // up.
    EXPECT_EQ(ConsoleCommandsDatabase::GetCommand("LOCALE_SET").description,
              "Sets current locale. Use locale_print to list available locales.");
}

TEST_F(TextManagerTest, LocaleCommandsWithoutLocales)
{
    // Set-up has already worked with three locales. Resetting the store makes it forget them, and
    // removing the file leaves it nothing to read again.
    LocalizationStore::Reset();
    fs::remove(LocalizationFolder() / LocalizationStore::localesFileName);
    Engine::RunFrames(1, 0.02f);
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("locale_print", {}), "No available locales.");
    // With no locales at all, even number 0 gets the same reply as locale_print and not the one
    // about the range.
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("locale_set", {"0"}), "No available locales.");
    EXPECT_EQ(manager->GetLocalizedText("greeting", TextCollections::Internal, false), "<LocaleText-NotFound>");
}

// This fixture has no set-up of its own, so each test can place its files and capture the log
// before the manager exists.
class TextDatabasesTest : public fixtures::TextFixture
{
};

TEST_F(TextDatabasesTest, EveryTextFileLoadsExceptTheDamagedOne)
{
    WriteFile(TextFolder() / "Good.txt", "schema: *key, $text\ngreet, \"Hi, you\"\n");
    // The schema marks no key column, so this file must fail by itself, with its path and reason
    // logged, while "Good" still loads.
    WriteFile(TextFolder() / "Damaged.txt", "schema: key, text\n");
    // Both this file and the one in the subfolder have a valid schema. They are passed over for
    // their extension and their place, not for their content.
    WriteFile(TextFolder() / "Notes.md", "schema: *key, text\n");
    WriteFile(TextFolder() / "Sub" / "Inner.txt", "schema: *key, text\n");
    fixtures::LogCapture log;
    TextManager* manager = TextManager::Instance();

    EXPECT_TRUE(log.Contains("TextManager enumerating text databases."));
    EXPECT_TRUE(log.Contains("TextManager read text database table Good with 1 rows"));
    EXPECT_TRUE(log.Contains(LogType::Error, "TextManager unable to parse text database table " +
                                                 (TextFolder() / "Damaged.txt").string() +
                                                 " with exception message Table must tag at least one column as "
                                                 "primary using *."));
    EXPECT_TRUE(manager->HasDatabase("Good"));
    EXPECT_FALSE(manager->HasDatabase("Damaged"));
    EXPECT_FALSE(manager->HasDatabase("Notes"));
    EXPECT_FALSE(manager->HasDatabase("Inner"));
    EXPECT_EQ(manager->GetText("Good", "greet"), "Hi, you");
    EXPECT_EQ(manager->GetText("Good", "other"), "<TextError-NotFound>");
    // The test writes no "ModSystem" file, yet both of its texts are available.
    EXPECT_EQ(manager->GetText("ModSystem", "removeMod"), "Remove Mod");
    EXPECT_EQ(manager->GetText("ModSystem", "removeModInfo"), "Uninstall the mod");
    EXPECT_EQ(TextManager::Instance(), manager);
}

TEST_F(TextDatabasesTest, TheShippedDatabasesAndEnglishTablesLoad)
{
    // The program's own assets, as the game finds them beside the binary.
    Paths::SetAssetsPath(SourceAsset(""));
    // The assets path has just changed, so the application's paths are reset and given again
    // before the manager is first asked for.
    AppPaths::Reset();
    AppPaths::SetBaseFolder(Base());
    AppPaths::SetDataPath(Data());
    fixtures::LogCapture log;
    TextManager* manager = TextManager::Instance();
    EXPECT_FALSE(log.Contains(LogType::Error, "TextManager unable"));
    EXPECT_EQ(manager->GetText("ModSystem", "removeModConfirmation"),
              "Are you sure you want to remove {0}? This will restart the app.");
    EXPECT_EQ(manager->GetText("GameSettings", "secondary"), "Secondary");
    EXPECT_EQ(manager->GetLocalizedEnemyName(0), "Rat");
    // 146 maps to the last position in the list, so a shipped list with a name missing or added
    // would most likely show here.
    EXPECT_EQ(manager->GetLocalizedEnemyName(146), "City Watch");
    // The demo fight's foes, named in the death alert.
    EXPECT_EQ(manager->GetLocalizedEnemyName(15), "Skeletal Warrior");
    EXPECT_EQ(manager->GetLocalizedEnemyName(141), "Archer");
    // 43 names for ids 0 to 42 and 19 for ids 128 to 146 make 62.
    EXPECT_EQ(manager->GetLocalizedTextList("enemyNames", TextCollections::Internal, true)->size(), 62u);
    // The RSC table holds the forty class questions (9000.1 to 9000.40) only.
    ASSERT_NE(LocalizationStore::GetTable("Internal_RSC"), nullptr);
    EXPECT_EQ(LocalizationStore::GetTable("Internal_RSC")->Count(), 40u);
    // The mouse window picks its choices by index: one per smoothing factor, one per swing mode.
    EXPECT_EQ(manager->GetLocalizedTextList("mouseLookSmoothingStrengths", TextCollections::TextSettings, true)->size(),
              6u);
    EXPECT_EQ(manager->GetLocalizedTextList("weaponSwingModes", TextCollections::TextSettings, true)->size(), 3u);
    for (const char* table : {"Internal_Flats", "Internal_Quests", "Internal_Locations", "Internal_Spells",
                              "Internal_Items", "Internal_MagicItems", "Internal_Factions"})
    {
        SCOPED_TRACE(table);
        // A table that is present but empty differs from one that is missing, so the pointer is
        // checked before the count.
        ASSERT_NE(LocalizationStore::GetTable(table), nullptr);
        EXPECT_EQ(LocalizationStore::GetTable(table)->Count(), 0u);
    }
}

TEST_F(TextDatabasesTest, TheCoreSeamsReachTheManager)
{
    WriteEnglish({{"dayNames", "One\nTwo"}, {"format", "{0}:{1}"}});
    // The core asks for text through these functions without naming the manager. Until they are
    // reset, the answers come from the internal strings written above.
    EXPECT_EQ(ContentServices::LocalizedText("format"), "{0}:{1}");
    EXPECT_EQ(*ContentServices::LocalizedTextList("dayNames", true), (std::vector<std::string>{"One", "Two"}));
    // The flag works as it does on the manager: a missing list is null, or an exception when one
    // is asked for.
    EXPECT_EQ(ContentServices::LocalizedTextList("monthNames", false), nullptr);
    EXPECT_THROW(ContentServices::LocalizedTextList("monthNames", true), std::runtime_error);

    // After the reset the core no longer reaches the manager. Single texts become empty, and even
    // "dayNames", which was found before, is missing.
    ContentServices::Reset();
    EXPECT_EQ(ContentServices::LocalizedText("format"), "");
    try
    {
        ContentServices::LocalizedTextList("dayNames", true);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        // This message has only the key, whereas the manager's own message puts the collection
        // name in front, so it shows which side has thrown.
        EXPECT_STREQ(e.what(), "dayNames array text not found");
    }
}

} // namespace
} // namespace km

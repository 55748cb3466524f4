/*
 * Runs LocalizationStore against real files in a temporary folder: a locales.json list, and one
 * folder per locale code with a JSON file per table. The store, Paths and Preferences keep global
 * state, so the fixture points them at the folder and resets them around each test. Tests write
 * their files first and then query the store, which picks a locale, loads the tables asked for and
 * passes each loaded one to the postprocessor. Rejected input shows up as a null or false result,
 * often with a log message. The last test covers the check for bare file names.
 */
#include "engine/FileNames.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/localization/LocalizationStore.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;

// The order matters at both ends. The member dir exists before the constructor body runs and is
// destroyed after the destructor body, so the global paths lead into the folder only while it
// exists.
class LocalizationStoreTest : public ::testing::Test
{
protected:
    LocalizationStoreTest()
    {
        Paths::SetAssetsPath(dir.Path() / "assets");
        Paths::SetPersistentDataPath(dir.Path() / "persistent");
        Preferences::Reset();
        LocalizationStore::Reset();
    }
    ~LocalizationStoreTest() override
    {
        LocalizationStore::Reset();
        Preferences::Reset();
        Paths::Reset();
    }

    // Creates missing parent folders, so a test can name "en/Words.json" straight away. The stream
    // is a temporary and closes at the end of its statement, so the text is on disk before the
    // store is asked for anything.
    void Write(const fs::path& relative, const std::string& text) const
    {
        const fs::path path = LocalizationStore::RuntimePath() / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    static std::vector<std::string> Codes()
    {
        std::vector<std::string> codes;
        for (const Locale& locale : LocalizationStore::AvailableLocales())
            codes.push_back(locale.code);
        return codes;
    }

    fixtures::TempDir dir{"km-localization"};
};

TEST_F(LocalizationStoreTest, LocalesAreListedAndBadCodesSkipped)
{
    Write("locales.json", R"([{"code": "fr", "name": "French"}, {"code": "../up"}, {"name": "no code"},
                              {"code": "en"}, {"code": "a/b"}])");
    // Capturing starts before the first query, since the warnings come while the list is being
    // read.
    fixtures::LogCapture log;
    EXPECT_EQ(Codes(), (std::vector<std::string>{"fr", "en"}));
    EXPECT_EQ(LocalizationStore::AvailableLocales()[0].name, "French");
    // A locale listed without a name goes by its code.
    EXPECT_EQ(LocalizationStore::AvailableLocales()[1].name, "en");
    EXPECT_TRUE(log.Contains(LogType::Warning, "'../up'"));
    // English is the default over the first in the list.
    EXPECT_EQ(LocalizationStore::SelectedLocale()->code, "en");
}

TEST_F(LocalizationStoreTest, WithoutALocaleListThereIsNothingToSelect)
{
    EXPECT_TRUE(LocalizationStore::AvailableLocales().empty());
    EXPECT_EQ(LocalizationStore::SelectedLocale(), nullptr);
    EXPECT_EQ(LocalizationStore::GetTable("Internal_Strings"), nullptr);
    EXPECT_FALSE(LocalizationStore::SetSelectedLocale("en"));

    // The store has already answered once without a list, so it is reset before the new file is
    // tried. Text that does not parse gets the same error as JSON that is not an array.
    LocalizationStore::Reset();
    Write("locales.json", "{ not json");
    fixtures::LogCapture log;
    EXPECT_TRUE(LocalizationStore::AvailableLocales().empty());
    EXPECT_TRUE(log.Contains(LogType::Error, "is not an array of locales"));
}

TEST_F(LocalizationStoreTest, TheSelectionIsKeptInThePreferences)
{
    Write("locales.json", R"([{"code": "de"}, {"code": "fr"}])");
    EXPECT_EQ(LocalizationStore::SelectedLocale()->code, "de");
    // Without "en" in the list the first locale is the default, and a stored code that is not in
    // the list falls back to it as well.
    Preferences::SetString(LocalizationStore::selectedLocaleKey, "gone");
    EXPECT_EQ(LocalizationStore::SelectedLocale()->code, "de");

    std::vector<std::string> changes;
    Connection connection =
        LocalizationStore::OnSelectedLocaleChanged().Add([&](const Locale& locale) { changes.push_back(locale.code); });
    // A code outside the list is refused and raises no event. Selecting "fr" a second time
    // succeeds but changes nothing, so the handler has run once in all.
    EXPECT_FALSE(LocalizationStore::SetSelectedLocale("it"));
    EXPECT_TRUE(LocalizationStore::SetSelectedLocale("fr"));
    EXPECT_TRUE(LocalizationStore::SetSelectedLocale("fr"));
    EXPECT_EQ(changes, (std::vector<std::string>{"fr"}));

    // Saved: a new run starts in French.
    Preferences::Reset();
    LocalizationStore::Reset();
    EXPECT_EQ(LocalizationStore::SelectedLocale()->code, "fr");
}

TEST_F(LocalizationStoreTest, TablesLoadOncePerLocaleAndArePostprocessedOnce)
{
    Write("locales.json", R"([{"code": "en"}, {"code": "fr"}])");
    Write("en/Words.json", R"({"hello": "Hello", "count": 3})");
    Write("fr/Words.json", R"({"hello": "Bonjour"})");
    Write("en/Broken.json", R"(["not", "an", "object"])");
    std::vector<std::string> processed;
    // Records each call and adds an entry, so the test can tell both how often a table was
    // processed and that callers receive the processed table.
    LocalizationStore::SetTablePostprocessor([&](StringTable* table) {
        processed.push_back(table->LocaleCode() + "/" + table->TableCollectionName());
        table->SetEntry("patched", "yes");
    });

    fixtures::LogCapture log;
    StringTable* words = LocalizationStore::GetTable("Words");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(*words->GetEntry("hello"), "Hello");
    EXPECT_EQ(*words->GetEntry("patched"), "yes");
    // A value that is not a text costs only its own entry; the rest of the table still loads.
    EXPECT_FALSE(words->HasEntry("count"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "entry 'count'"));
    // The same pointer shows that the table was not loaded a second time.
    EXPECT_EQ(LocalizationStore::GetTable("Words"), words);
    EXPECT_EQ(*LocalizationStore::GetTable("Words", "fr")->GetEntry("hello"), "Bonjour");

    EXPECT_EQ(LocalizationStore::GetTable("Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "is not a JSON object of texts"));
    EXPECT_EQ(LocalizationStore::GetTable("Missing"), nullptr);
    EXPECT_EQ(LocalizationStore::GetTable("Words", "it"), nullptr);
    // Two calls in all: the repeated request did not run the postprocessor again, and the tables
    // that failed to load never reached it.
    EXPECT_EQ(processed, (std::vector<std::string>{"en/Words", "fr/Words"}));

    // A change of locale reads the tables again.
    Write("en/Words.json", R"({"hello": "Hi"})");
    // "en" is already selected by default, so the test has to go through "fr" for the selection to
    // change at all.
    ASSERT_TRUE(LocalizationStore::SetSelectedLocale("fr"));
    ASSERT_TRUE(LocalizationStore::SetSelectedLocale("en"));
    EXPECT_EQ(*LocalizationStore::GetTable("Words")->GetEntry("hello"), "Hi");
}

TEST_F(LocalizationStoreTest, TableNamesStayInsideTheLocaleFolder)
{
    Write("locales.json", R"([{"code": "en"}])");
    // These two files exist at the places "../Outside" and "sub/Inner" lead to, so null means that
    // the name was refused and not that the file was missing.
    Write("Outside.json", R"({"a": "b"})");
    Write("en/sub/Inner.json", R"({"a": "b"})");
    for (const char* name : {"../Outside", "sub/Inner", "sub\\Inner", "", ".."})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(LocalizationStore::GetTable(name), nullptr);
    }
}

// One leading dot is allowed, but two dots in a row are refused even inside a name such as "a..b".
// Both kinds of slash are refused, and so is a colon, which on Windows can name a drive.
TEST(FileNamesTest, OnlyPlainNamesAreBare)
{
    for (const char* name : {"Internal_Strings", "a.csv", "name with spaces", ".hidden"})
        EXPECT_TRUE(FileNames::IsBareFileName(name)) << name;
    for (const char* name : {"", ".", "..", "../a", "a/b", "a\\b", "/abs", "C:x", "a..b"})
        EXPECT_FALSE(FileNames::IsBareFileName(name)) << name;
}

} // namespace
} // namespace km

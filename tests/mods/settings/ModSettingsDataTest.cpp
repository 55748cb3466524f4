/*
 * Takes a settings mod from package to disk and back through ModSettingsData. A typical test
 * builds the mod Fair with MakeFairMod, puts a values or preset file where the game would find
 * one, calls Make to read the packaged definition, and only then LoadLocalValues or LoadPresets to
 * lay the stored text over it. The results are checked in three places: the keys held by the
 * object, the files left on disk, and the log, where a refused or replaced file is reported. The
 * order matters, because Make knows only the definition and its defaults until a load is called.
 */
#include "SettingsModFixture.h"

#include "mods/settings/ModSettingsData.h"

#include <gtest/gtest.h>

namespace km {
namespace {

namespace fs = std::filesystem;

class ModSettingsDataTest : public fixtures::SettingsModFixture
{
protected:
    // Both arguments are pasted in as raw JSON, so a version needs its own quotes: R"("2")" gives
    // the text "2", while "null" gives a JSON null. The section "Gone" is in no definition used
    // here, so loading such a file also shows that an unknown section does no harm.
    static std::string Values(const std::string& version, const std::string& travel)
    {
        return R"({"$version": "v1", "SettingsVersion": )" + version + R"(, "Values": {"Travel": )" + travel +
               R"(, "Gone": {"Old": "1"}}})";
    }
    static fs::path SettingsFile() { return ConfigFolder() / "modsettings.json"; }
    // A missing file reads as empty text, on which parse throws, so a test that calls this also
    // fails when nothing was written.
    static nlohmann::json SettingsJson() { return nlohmann::json::parse(ReadText(SettingsFile())); }
};

// The log line that tells a fresh start with defaults from a normal load. Tests look for its
// absence as well as its presence.
constexpr const char* RecreatedMessage = "Settings for Fair are missing or incompatible with current version. New "
                                         "settings have been recreated with default values";

TEST_F(ModSettingsDataTest, MakeReadsTheDefinitionAndItsFailuresNameTheMod)
{
    Mod& mod = MakeFairMod();
    ModSettingsData data = ModSettingsData::Make(mod);
    EXPECT_EQ(data.Version, "2");
    ASSERT_EQ(data.Sections.Count(), 2);
    EXPECT_TRUE(data["Texts"]->IsAdvanced);
    // The definition gives Mode the number 1, and the key reports it as text. It is the index of
    // "ride" in walk, ride, sail, not the option's name.
    EXPECT_EQ((*data["Travel"])["Mode"]->TextValue(), "1");
    // Keys keep the order of the definition: Fast is 0, Speed 1, Mode 2.
    EXPECT_EQ((*data["Travel"])[1]->Name(), "Speed");

    struct BadCase
    {
        const char* what;
        std::string definition;
    };
    // These are well-formed JSON with a wrong shape, so the failure has to come from reading the
    // sections and keys, not from the parser.
    const std::vector<BadCase> cases = {
        {"unknown kind", R"({"Sections": [{"Name": "A", "Keys": [{"$type": "Other.Key", "Name": "k"}]}]})"},
        {"kind missing", R"({"Sections": [{"Name": "A", "Keys": [{"Name": "k"}]}]})"},
        {"section of another version", R"({"Sections": [{"$version": "v2", "Name": "A", "Keys": []}]})"},
        {"sections not a list", R"({"Sections": {"Name": "A"}})"},
    };
    for (const BadCase& c : cases)
    {
        RestartGame();
        Mod& bad = MakeFairMod({}, c.definition);
        // The same message is expected for every case, so a line left by the previous one would
        // hide a missing report.
        log.Clear();
        try
        {
            ModSettingsData::Make(bad);
            // Reached only if Make returns. ADD_FAILURE lets the remaining cases run, where FAIL
            // would leave the test.
            ADD_FAILURE() << c.what;
        }
        catch (const std::invalid_argument& error)
        {
            // The exception names just the mod; the reason goes to the log, checked below.
            EXPECT_STREQ(error.what(), "Failed to load settings for mod Fair.") << c.what;
        }
        EXPECT_TRUE(log.Contains("Fair: Failed to import modsettings.json:\n")) << c.what;
    }

    // A package's definition nested 30 000 deep does not read, like any malformed one.
    RestartGame();
    // The brackets balance, so nothing but the depth can make this text fail. It surfaces as
    // JsonError, a different expectation from the wrongly shaped definitions above.
    Mod& deep = MakeFairMod({}, "{\"Sections\": " + std::string(30000, '[') + std::string(30000, ']') + "}");
    EXPECT_THROW(ModSettingsData::Make(deep), JsonError);
}

// Stored values are used when their version equals the definition's, or when the definition has no
// version to compare with. With a version "2" in the definition, a file of version "1" or null is
// replaced by defaults. A value that does not fit its key is a smaller matter: "fast" for the
// number Speed leaves that key at 5 and does not recreate the file.
TEST_F(ModSettingsDataTest, LocalValuesApplyWhenTheyFitAndAreRewrittenOtherwise)
{
    struct Case
    {
        const char* what;
        std::string definitionVersion;
        std::string values; // empty: no file
        std::string expectedSpeed;
        bool recreated;
    };
    const std::vector<Case> cases = {
        {"no file", R"("2")", "", "5", true},
        {"same version", R"("2")", Values(R"("2")", R"({"Speed": "7"})"), "7", false},
        {"another version", R"("2")", Values(R"("1")", R"({"Speed": "7"})"), "5", true},
        {"values without a version", R"("2")", Values("null", R"({"Speed": "7"})"), "5", true},
        {"empty definition version", R"("")", Values(R"("9")", R"({"Speed": "7"})"), "7", false},
        {"no definition version", "null", Values(R"("9")", R"({"Speed": "7"})"), "7", false},
        {"bad text of its kind", R"("2")", Values(R"("2")", R"({"Speed": "fast"})"), "5", false},
    };
    for (const Case& c : cases)
    {
        RestartGame();
        // Clears what the previous case left, including a file the load itself rewrote, so that a
        // case without values really starts without one.
        fs::remove_all(ModManager::ModDataDirectory());
        Mod& mod = MakeFairMod({}, Definition(c.definitionVersion));
        if (!c.values.empty())
            WriteText(SettingsFile(), c.values);
        log.Clear();
        ModSettingsData data = ModSettingsData::Make(mod);
        data.LoadLocalValues();
        EXPECT_EQ((*data["Travel"])["Speed"]->TextValue(), c.expectedSpeed) << c.what;
        // Compares both ways. The last case also ends with Speed "5", and only the missing message
        // shows that the default was kept for one key and not for the whole file.
        EXPECT_EQ(log.Contains(RecreatedMessage), c.recreated) << c.what;
        if (c.recreated)
        {
            // For "another version" the file held Speed "7" before the load, so "5" here proves
            // that the defaults were written to disk and not just used in memory.
            const nlohmann::json written = SettingsJson();
            EXPECT_EQ(written["Values"]["Travel"]["Speed"], "5") << c.what;
            // "$version" marks the layout of the file and is separate from SettingsVersion, which
            // follows the mod.
            EXPECT_EQ(written["$version"], "v1");
        }
    }
}

// Save writes what the definition knows, not what the file held. Speed "3" comes from the file,
// Fast and Mode fall back to their defaults, and Nowhere and the section Gone disappear.
TEST_F(ModSettingsDataTest, SaveWritesEveryCurrentKeyAndDropsUnknownOnes)
{
    Mod& mod = MakeFairMod();
    // Names a section the definition lacks and leaves out Fast and Mode.
    WriteText(SettingsFile(), Values(R"("2")", R"({"Speed": "3", "Nowhere": "x"})"));
    ModSettingsData data = ModSettingsData::Make(mod);
    data.LoadLocalValues();
    EXPECT_EQ((*data["Travel"])["Fast"]->TextValue(), "True");
    data.Save();
    const std::string text = ReadText(SettingsFile());
    // Looks at the raw text, since parsing would lose the line break and the four spaces.
    EXPECT_NE(text.find("\n    \"SettingsVersion\": \"2\""), std::string::npos) << "indented: " << text;
    const nlohmann::json written = nlohmann::json::parse(text);
    // Values are stored as text whatever their kind: the toggle as "True", the choice as its index
    // "1". Comparing the whole object makes a surplus key fail too.
    EXPECT_EQ(written["Values"], nlohmann::json::parse(R"({"Travel": {"Fast": "True", "Mode": "1", "Speed": "3"},
                                                            "Texts": {"Greeting": ""}})"));
    EXPECT_FALSE(fs::exists(SettingsFile().string() + ".tmp"));
}

TEST_F(ModSettingsDataTest, AFileThatDoesNotReadIsKeptAsBakAndTakenAsMissing)
{
    const std::string deep = "{\"SettingsVersion\": \"2\", \"Values\": " + std::string(30000, '[') +
                             std::string(30000, ']') + "}";
    // Four ways to be unreadable: text cut off, Speed as the number 7 instead of the text "7",
    // another "$version", and nesting too deep. Unlike a text that does not fit its key, a value
    // of the wrong JSON type costs the whole file.
    for (const std::string bad : {std::string("{\"SettingsVersion\": "), Values(R"("2")", R"({"Speed": 7})"),
                                  std::string(R"({"$version": "v2", "SettingsVersion": "2"})"), deep})
    {
        RestartGame();
        fs::remove_all(ModManager::ModDataDirectory());
        Mod& mod = MakeFairMod();
        WriteText(SettingsFile(), bad);
        log.Clear();
        ModSettingsData data = ModSettingsData::Make(mod);
        data.LoadLocalValues();
        // The load goes on to write defaults to the same path, so the old bytes have to be put
        // aside first. Comparing them in full shows that the user's text survives.
        EXPECT_EQ(ReadText(SettingsFile().string() + ".bak"), bad);
        EXPECT_TRUE(log.Contains(LogType::Error, "Failed to import ")) << bad;
        EXPECT_TRUE(log.Contains(RecreatedMessage)) << bad;
        EXPECT_EQ(SettingsJson()["Values"]["Travel"]["Speed"], "5");
    }
}

// The old place for values is a file named after the mod in the mod folder. It wins over the local
// file, 9 against 2, and is moved away so that it cannot win again at the next load.
TEST_F(ModSettingsDataTest, ALegacyValuesFileBesideThePackageReplacesTheLocalOne)
{
    Mod& mod = MakeFairMod();
    WriteText(SettingsFile(), Values(R"("2")", R"({"Speed": "2"})"));
    WriteText(ModFolder() / "Fair.json", Values(R"("2")", R"({"Speed": "9"})"));
    ModSettingsData data = ModSettingsData::Make(mod);
    data.LoadLocalValues();
    EXPECT_EQ((*data["Travel"])["Speed"]->TextValue(), "9");
    EXPECT_FALSE(fs::exists(ModFolder() / "Fair.json"));
    EXPECT_TRUE(log.Contains("Moved "));
}

TEST_F(ModSettingsDataTest, PresetsComeFromTheFiveSourcesInOrder)
{
    // Author is null on purpose; the end of the test checks that it is still null after being
    // saved.
    const std::string preset = R"({"Title": "{0}", "Author": null, "Description": "", "SettingsVersion": "2",
                                   "Values": {"Travel": {"Speed": "8"}}})";
    // Works on a copy of the text, so the same preset can be given several titles. The 3 is the
    // length of "{0}".
    const auto named = [&](const std::string& title) {
        std::string text = preset;
        text.replace(text.find("{0}"), 3, title);
        return text;
    };
    // modpresets.json is a list, while a file under Presets/Fair holds a single preset.
    // Broken.json has a number as its title and must fail alone, without stopping Single.json.
    Mod& mod = MakeFairMod({{"modpresets.json", "[" + named("Packaged") + "]"},
                            {"Assets/Presets/Fair/Single.json", named("From the package")},
                            {"Assets/Presets/Fair/Broken.json", "{\"Title\": 3}"}});
    WriteText(ModFolder() / "Fair_presets.json", "[" + named("Legacy local") + "]");
    WriteText(ModFolder() / "Fair_presets_old.json", "[" + named("Legacy list") + "]");
    ModSettingsData data = ModSettingsData::Make(mod);
    data.LoadPresets();

    std::vector<std::string> titles;
    for (const Preset& p : data.Presets())
        titles.push_back(p.Title + (p.IsLocal ? " (local)" : ""));
    // The order of the list is part of the contract, as presets are picked by index below. Of the
    // two legacy lists only Fair_presets.json counts as local.
    EXPECT_EQ(titles, (std::vector<std::string>{"Packaged", "Legacy local (local)", "From the package",
                                                "Legacy list"}));
    EXPECT_TRUE(data.HasLoadedPresets);
    EXPECT_TRUE(log.Contains("Imported legacy preset for Fair."));
    EXPECT_TRUE(log.Contains(LogType::Error, "Fair: Failed to import a preset of Presets/Fair"));
    // The test never wrote this file: loading brought the legacy local list here.
    EXPECT_TRUE(fs::exists(ConfigFolder() / "modpresets.json"));
    EXPECT_TRUE(fs::exists(ModFolder() / "Fair_presets_old.json")) << "legacy lists stay";

    // The preset names only Speed, which goes from the default 5 to 8.
    data.ApplyPreset(data.Presets()[0]);
    EXPECT_EQ((*data["Travel"])["Speed"]->TextValue(), "8");

    // The last local preset deleted and saved: the file goes.
    data.Presets().erase(data.Presets().begin() + 1);
    // The erased entry at index 1 was the only local one. With none left, the file is removed
    // instead of being written as an empty list.
    data.SavePresets();
    EXPECT_FALSE(fs::exists(ConfigFolder() / "modpresets.json"));
    // Three presets remain, and IsLocal alone decides which are saved, so marking the packaged one
    // gives a file of exactly one.
    data.Presets()[0].IsLocal = true;
    data.SavePresets();
    const nlohmann::json saved = nlohmann::json::parse(ReadText(ConfigFolder() / "modpresets.json"));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["Title"], "Packaged");
    EXPECT_TRUE(saved[0]["Author"].is_null());
}

// Cut-off JSON must not throw out of LoadPresets. The list stays empty and the text is kept under
// another name.
TEST_F(ModSettingsDataTest, ABadLocalPresetListIsKeptAsBakAndAddsNothing)
{
    Mod& mod = MakeFairMod();
    WriteText(ConfigFolder() / "modpresets.json", "[{\"Title\": ");
    ModSettingsData data = ModSettingsData::Make(mod);
    data.LoadPresets();
    EXPECT_TRUE(data.Presets().empty());
    EXPECT_TRUE(fs::exists(ConfigFolder() / "modpresets.json.bak"));
}

// Without adding, only keys the preset already names are updated: Speed goes from "1" to "9", Fast
// stays out, and Other.X, which the mod does not know, is left alone. With adding, the preset
// becomes a full copy of the current settings, so Other is dropped.
TEST_F(ModSettingsDataTest, FillPresetChangesOnlyWhatThePresetNamesUnlessAskedToAdd)
{
    Mod& mod = MakeFairMod();
    ModSettingsData data = ModSettingsData::Make(mod);
    (*data["Travel"])["Speed"]->SetTextValue("9");
    Preset preset;
    preset.Values = PresetValues{{"Travel", {{"Speed", "1"}}}, {"Other", {{"X", "y"}}}};
    data.FillPreset(preset, false);
    EXPECT_EQ(preset.SettingsVersion, "2");
    EXPECT_EQ(*preset.Values, (PresetValues{{"Travel", {{"Speed", "9"}}}, {"Other", {{"X", "y"}}}}));
    data.FillPreset(preset, true);
    EXPECT_EQ(*preset.Values, (PresetValues{{"Travel", {{"Fast", "True"}, {"Mode", "1"}, {"Speed", "9"}}},
                                            {"Texts", {{"Greeting", ""}}}}));

    // Makes the current values the defaults. Speed is 9 now and 2 afterwards, so restoring gives 9
    // and not the 5 of the definition.
    data.SaveDefaults();
    (*data["Travel"])["Speed"]->SetTextValue("2");
    data.RestoreDefaults();
    EXPECT_EQ((*data["Travel"])["Speed"]->TextValue(), "9");
}

TEST_F(ModSettingsDataTest, ImportLegacyIniMakesTogglesOfTrueAndFalseOnly)
{
    ModSettingsData data;
    // "Internal" supplies the version and does not become a section, and "Empty" has no keys and
    // is dropped, which leaves Main alone.
    data.ImportLegacyIni({{{"Internal", {{"SettingsVersion", "3"}}},
                           {"Main", {{"On", "True"}, {"Off", "false"}, {"Name", "x"}}},
                           {"Empty", {}}}});
    EXPECT_EQ(data.Version, "3");
    ASSERT_EQ(data.Sections.Count(), 1);
    const Section& main = *data["Main"];
    EXPECT_EQ(main["On"]->KeyType(), KeyType::Toggle);
    EXPECT_EQ(main["On"]->TextValue(), "True");
    // The spelling has to match exactly: "True" makes a toggle, "false" with a small f stays text.
    EXPECT_EQ(main["Off"]->KeyType(), KeyType::Text);
    EXPECT_EQ(main["Name"]->TextValue(), "x");

    // The version is taken even when no other section follows.
    ModSettingsData onlyVersion;
    onlyVersion.ImportLegacyIni({{{"Internal", {{"SettingsVersion", "4"}}}}});
    EXPECT_EQ(onlyVersion.Version, "4");
    EXPECT_EQ(onlyVersion.Sections.Count(), 0);
}

// A space goes before each capital except at the start, and the first letter is raised. Capitals
// in a row are split one by one, so HUD becomes H U D.
TEST(ModSettingsDataNames, FormattedNameSpacesBeforeCapitals)
{
    EXPECT_EQ(ModSettingsData::FormattedName("mySetting"), "My Setting");
    EXPECT_EQ(ModSettingsData::FormattedName("EnableHUD"), "Enable H U D");
    EXPECT_EQ(ModSettingsData::FormattedName(""), "");
}

} // namespace
} // namespace km

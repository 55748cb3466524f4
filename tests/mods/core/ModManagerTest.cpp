/*
 * Runs a ModManager over packages in a temporary folder and checks what it lists, how it reads and
 * writes "Mods.json", which code and assets it picks, and how it treats versions, GUIDs and
 * messages. Tests put packages, settings and code providers in place first, because making the
 * manager reads the folder and the settings. Raising the Start state then finishes the set-up:
 * settings are written, switched-off mods leave the list and entry points run. Many checks go
 * through the captured log, whose texts are therefore part of what is tested.
 */
#include "FakeCodeProvider.h"
#include "ModFixture.h"

#include "core/settings/SettingsManager.h"
#include "mods/core/ModCodeProviders.h"
#include "mods/core/TextAsset.h"

#include <gtest/gtest.h>

#include <limits>

namespace km {
namespace {

using State = StateManager::StateTypes;
using fixtures::FakeCodeProvider;

class ModManagerTest : public fixtures::ModFixture
{
protected:
    // Keeps the order of the manager's list, so comparing the result checks the load order as well
    // as which mods are present.
    static std::vector<std::string> Titles(const ModManager& manager)
    {
        std::vector<std::string> titles;
        for (const auto& mod : manager.Mods())
            titles.push_back(mod->Title());
        return titles;
    }

    // The registry and the test share the provider, so a test can add entry points to it after
    // registering and read its recorded calls afterwards. Tests register before they raise the
    // Start state, which is when the entry points run.
    std::shared_ptr<FakeCodeProvider> Provide(const std::string& guid)
    {
        auto provider = std::make_shared<FakeCodeProvider>();
        ModCodeProviders::Register(guid, provider);
        return provider;
    }
};

TEST_F(ModManagerTest, WithoutAModsFolderNothingIsListedAndOneWarningSaysSo)
{
    // The fixture has already created the folder, so it has to be taken away before the manager
    // looks for it.
    std::filesystem::remove_all(ModFolder());
    ModManager& manager = MakeManager();
    EXPECT_EQ(manager.LoadedModCount(), 0);
    EXPECT_EQ(log.Count("Mod system is enabled but directory"), 1);
    std::shared_ptr<TextAsset> asset;
    // With nothing loaded, lookups answer with false or null and do not throw, so callers need no
    // check for an empty mod system.
    EXPECT_FALSE(manager.TryGetAsset<TextAsset>("anything.txt", false, asset));
    EXPECT_EQ(manager.GetMod(0), nullptr);
    EXPECT_FALSE(manager.FindAssets<TextAsset>("Text"));
}

TEST_F(ModManagerTest, DiscoveryListsEachTitleOnceAndKeepsModsWithBadManifests)
{
    // The two packages lie in different subfolders, which shows that discovery goes below the mods
    // folder. Both are titled "Same", and the one found first keeps the title.
    WriteMod("First", Manifest("Same"), {}, "a");
    WriteMod("Second", Manifest("Same"), {}, "b");
    // A null manifest makes WriteMod leave the manifest entry out, so this package holds x.txt and
    // nothing else.
    WriteMod("NoManifest", nullptr, {{"x.txt", "x"}});
    {
        ModPackageWriter writer;
        // WriteMod can only store valid JSON, so the broken text goes in through the writer.
        writer.Add("Broken.kmmod.json", "{ not json");
        writer.Write(ModFolder() / "Broken.kmmod");
    }
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the manager reads the folder.
    std::ofstream(ModFolder() / "Junk.kmmod") << "no archive";
    ModManager& manager = MakeManager();

    // First, NoManifest and Broken remain. Second repeats a title and Junk cannot be opened, but a
    // missing or unreadable manifest does not drop a package.
    ASSERT_EQ(manager.LoadedModCount(), 3);
    EXPECT_EQ(manager.GetModFromName("Second"), nullptr);
    EXPECT_NE(manager.GetModFromName("First"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Mod package Second is not loaded: its title \"Same\" is the title "
                                               "of mod package First, which is."));
    EXPECT_TRUE(log.Contains("Couldn't locate modinfo for mod: NoManifest"));
    EXPECT_TRUE(log.Contains("Failed to deserialize manifest file for mod Broken: "))
        << "named by its file, as it has no title";
    EXPECT_TRUE(log.Contains("Failed to open asset package"));
    Mod* bare = manager.GetModFromName("NoManifest");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->GUID(), "invalid");
    // "invalid" stands for having no GUID and may be shared by many mods, so looking it up finds
    // nothing, although this mod reports it as its GUID.
    EXPECT_EQ(manager.GetModFromGUID("invalid"), nullptr);
    EXPECT_EQ(manager.GetModFromGUID(""), nullptr);
}

TEST_F(ModManagerTest, ModsJsonSetsStatesByTitleAndIsWrittenWholeAtInit)
{
    WriteMod("A", Manifest("Alpha"));
    WriteMod("B", Manifest("Beta"));
    WriteMod("C", Manifest("Gamma"));
    // An output stream does not create folders, so without this the settings file would silently
    // not be written.
    std::filesystem::create_directories(ModManager::ModDataDirectory());
    // Beta moves first and is switched off; an unknown title is ignored; Gamma
    // is not in the file and keeps its discovery place and state.
    std::ofstream(ModManager::ModDataDirectory() / "Mods.json") << R"([
        {"FileName": "zzz", "Title": "Beta", "Enabled": false, "LoadPriority": -1},
        {"FileName": "A", "Title": "Nobody", "Enabled": false, "LoadPriority": 9}])";
    ModManager& manager = MakeManager();
    // Beta sorts first with -1, then Alpha with 0 and Gamma with 2, their discovery places. The
    // entry for Beta was matched by title, although its file name "zzz" is wrong.
    EXPECT_EQ(Titles(manager), (std::vector<std::string>{"Beta", "Alpha", "Gamma"}));
    EXPECT_FALSE(manager.GetMod("Beta")->Enabled);
    EXPECT_TRUE(manager.GetMod("Alpha")->Enabled);
    EXPECT_TRUE(manager.GetMod("Gamma")->Enabled);

    // Until this point a switched-off mod is still listed, so its state can be read and saved.
    StateManager::OnStateChange().Raise(State::Start);
    const auto written = nlohmann::json::parse(ModsJsonText());
    // Beta is in the file but gone from the list checked below, so the settings are written before
    // switched-off mods are removed. The other way round, its switched-off state would be lost.
    ASSERT_EQ(written.size(), 3u);
    // The file name is written from the package, so the wrong "zzz" is now "B".
    EXPECT_EQ(written[0], (nlohmann::json{{"FileName", "B"}, {"Title", "Beta"}, {"Enabled", false}, {"LoadPriority", -1}}));
    EXPECT_EQ(Titles(manager), (std::vector<std::string>{"Alpha", "Gamma"}));
    EXPECT_TRUE(log.Contains("removing mod at index: 0"));
    EXPECT_TRUE(log.Contains("ModManager - init finished.  Mod Count: 2"));
}

TEST_F(ModManagerTest, TwoPackagesOfOneGuidBothLoadWithAWarning)
{
    WriteMod("Lamps", Manifest("Lamps", "guid.shared"));
    WriteMod("Lanterns", Manifest("Lanterns", "guid.shared"));
    WriteMod("Plain1", Manifest("Plain1"));
    WriteMod("Plain2", Manifest("Plain2"));
    ModManager& manager = MakeManager();
    EXPECT_EQ(manager.LoadedModCount(), 4);
    // When two mods share a GUID, the lookup gives the first in the list.
    EXPECT_EQ(manager.GetModFromGUID("guid.shared"), manager.GetMod("Lamps"));
    EXPECT_EQ(log.Count("have the same GUID"), 1) << "mods without a GUID share none";
    EXPECT_TRUE(log.Contains(LogType::Warning, "Mod packages Lamps and Lanterns have the same GUID \"guid.shared\""));
}

// A "Mods.json" that does not read is kept beside the defaults it gives way
// to; each reason is named.
TEST_F(ModManagerTest, AModsJsonThatDoesNotReadIsKeptAsRejected)
{
    // Entry numbers in the reasons count from 1, so the stray 7 in second place is reported as
    // "entry 2".
    const struct
    {
        const char* name;
        const char* text;
        const char* reason;
    } cases[] = {
        {"cut", R"([{"Title": "Alpha", "Enabled": fal)", "it is not JSON"},
        {"object", R"({"Title": "Alpha"})", "it is not a list of mods"},
        {"entry", R"([{"Title": "Alpha", "Enabled": false}, 7])", "entry 2: not an object"},
        {"enabled", R"([{"Title": "Alpha", "Enabled": "no"}])", "entry 1: \"Enabled\" is not true or false"},
        {"priority", R"([{"Title": "Alpha", "LoadPriority": "first"}])", "entry 1: \"LoadPriority\" is not a number"},
    };
    WriteMod("A", Manifest("Alpha"));
    const std::filesystem::path file = ModManager::ModDataDirectory() / "Mods.json";
    const std::filesystem::path rejected = ModManager::ModDataDirectory() / "Mods.json.rejected";
    for (const auto& c : cases)
    {
        // Drops the previous manager but keeps the temporary folder, so package A and the two
        // paths above stay valid for every case.
        RestartGame();
        // Without this, the warning of an earlier case could satisfy the checks of a later one.
        log.Clear();
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::trunc) << c.text;
        // Removes the copy kept by the case before, so that the comparison below reads a file made
        // in this round.
        std::filesystem::remove(rejected);
        ModManager& manager = MakeManager();
        // In the case "entry" the first element is valid and switches Alpha off, yet Alpha stays
        // on: one bad element discards the whole file, not just itself.
        EXPECT_TRUE(manager.GetMod("Alpha")->Enabled) << c.name << ": the defaults hold";
        std::ifstream kept(rejected);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.text) << c.name;
        EXPECT_TRUE(log.Contains(LogType::Warning, "Mods.json does not read: ")) << c.name;
        EXPECT_TRUE(log.Contains(c.reason)) << c.name;
        EXPECT_TRUE(log.Contains("It is kept as '" + rejected.string() + "'")) << c.name;
    }
}

TEST_F(ModManagerTest, OutOfRangeLoadPrioritiesAreClampedAndLoggedOnce)
{
    WriteMod("A", Manifest("Alpha"));
    WriteMod("B", Manifest("Beta"));
    WriteMod("C", Manifest("Gamma"));
    std::filesystem::create_directories(ModManager::ModDataDirectory());
    // 1e30 and -99999999999 lie outside the range of int32_t and go to its nearest end. 2.7 is in
    // range and loses its fraction, giving 2, which is not reported as clamped.
    std::ofstream(ModManager::ModDataDirectory() / "Mods.json") << R"([
        {"Title": "Alpha", "LoadPriority": 1e30},
        {"Title": "Beta", "LoadPriority": -99999999999},
        {"Title": "Gamma", "LoadPriority": 2.7}])";
    ModManager& manager = MakeManager();
    EXPECT_EQ(manager.GetMod("Alpha")->LoadPriority(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(manager.GetMod("Beta")->LoadPriority(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(manager.GetMod("Gamma")->LoadPriority(), 2);
    EXPECT_EQ(Titles(manager), (std::vector<std::string>{"Beta", "Gamma", "Alpha"}));
    // Both clamped mods share one log line.
    EXPECT_EQ(log.Count("LoadPriority out of range, clamped: "), 1);
    EXPECT_TRUE(log.Contains("\"Alpha\" 1e+30 to 2147483647, \"Beta\" -99999999999 to -2147483648"));
    // A number out of range is corrected and the rest of the file still counts, unlike a priority
    // that is no number, which gets the file rejected.
    EXPECT_FALSE(std::filesystem::exists(ModManager::ModDataDirectory() / "Mods.json.rejected"));

    StateManager::OnStateChange().Raise(State::Start);
    const auto written = nlohmann::json::parse(ModsJsonText());
    // Entries are written in load order, so the last one is Alpha with the highest priority.
    EXPECT_EQ(written[2]["LoadPriority"], 2147483647) << "written back clamped";
}

TEST_F(ModManagerTest, TheLegacySettingsFileMovesAndAFailedWriteReturnsFalse)
{
    WriteMod("A", Manifest("Alpha"));
    // The old settings file lies in the mods folder itself. Making the manager moves it and
    // applies its content in the same go, as the state and priority below show.
    std::ofstream(ModFolder() / "Mod_Settings.json") << R"([{"Title": "Alpha", "Enabled": false, "LoadPriority": 3}])";
    ModManager& manager = MakeManager();
    EXPECT_FALSE(std::filesystem::exists(ModFolder() / "Mod_Settings.json"));
    EXPECT_TRUE(log.Contains("Moved "));
    EXPECT_FALSE(manager.GetMod("Alpha")->Enabled);
    EXPECT_EQ(manager.GetMod("Alpha")->LoadPriority(), 3);

    // A folder where the file should be: the write fails and says so.
    std::filesystem::remove(ModManager::ModDataDirectory() / "Mods.json");
    // The inner folder x keeps "Mods.json" from being empty, so a plain remove could not clear it
    // out of the way either.
    std::filesystem::create_directories(ModManager::ModDataDirectory() / "Mods.json" / "x");
    EXPECT_FALSE(ModManager::WriteModSettings());
    EXPECT_TRUE(log.Contains("Failed to write mod settings: "));
}

TEST_F(ModManagerTest, EntryPointsRunByModThenPriorityAndStartRunsOnce)
{
    WriteMod("A", Manifest("Alpha", "guid.a"));
    WriteMod("B", Manifest("Beta", "guid.b"));
    WriteMod("Off", Manifest("Off", "guid.off"));
    std::filesystem::create_directories(ModManager::ModDataDirectory());
    std::ofstream(ModManager::ModDataDirectory() / "Mods.json") << R"([{"Title": "Off", "Enabled": false, "LoadPriority": 2}])";
    auto a = Provide("guid.a");
    auto b = Provide("guid.b");
    auto off = Provide("guid.off");
    std::vector<std::string> order;
    // Added out of order on purpose: the priorities 10, -5 and 0 must run as -5, 0, 10, lowest
    // first.
    a->Add(State::Start, "Late", 10, [&](const InitParams&) { order.push_back("A10"); });
    a->Add(State::Start, "Early", -5, [&](const InitParams&) { order.push_back("A-5"); });
    a->Add(State::Start, "Throws", 0, [&](const InitParams&) {
        order.push_back("A0");
        // The exception ends this entry point only. It is logged with the title of the mod, and
        // A10 and B still run after it.
        throw std::runtime_error("boom");
    });
    // Even -100 does not move this ahead of Alpha's entry points, since priorities are compared
    // only within one mod; between mods the load order decides.
    b->Add(State::Start, "Init", -100, [&](const InitParams& params) {
        order.push_back("B");
        EXPECT_EQ(params.ModTitle, "Beta");
        EXPECT_EQ(params.mod->FileName(), "B");
    });
    a->Add(State::Game, "Play", 0);
    off->Add(State::Start, "Never", 0);
    ModManager& manager = MakeManager();

    StateManager::OnStateChange().Raise(State::Start);
    EXPECT_EQ(order, (std::vector<std::string>{"A-5", "A0", "A10", "B"}));
    EXPECT_TRUE(log.Contains(LogType::Error, "Exception has been thrown by entry point \"Throws\" of mod \"Alpha\":\nboom"));
    // The numbers fit Beta at index 1 of the 2 mods left. Off was removed before the entry points
    // ran, so it is not counted.
    EXPECT_EQ(b->calls, std::vector<std::string>{"Init@1/2"});
    EXPECT_TRUE(off->calls.empty());
    EXPECT_EQ(manager.LoadedModCount(), 2);

    // A second Start must neither run the entry points again nor repeat the set-up, so the order
    // still has four names and the init line appears once.
    StateManager::OnStateChange().Raise(State::Start);
    EXPECT_EQ(order.size(), 4u);
    EXPECT_TRUE(log.Contains("Start entry points ran already; not called again"));
    EXPECT_EQ(log.Count("ModManager - init finished."), 1);

    StateManager::OnStateChange().Raise(State::Game);
    StateManager::OnStateChange().Raise(State::Game);
    // Entry points of other states run once too: Game is raised twice but "Play" is recorded a
    // single time.
    EXPECT_EQ(std::count(a->calls.begin(), a->calls.end(), "Play@0/2"), 1);
    EXPECT_EQ(log.Count("No mod loaders found for mod: "), 0);
}

TEST_F(ModManagerTest, PackagesBringNoCodeAndABuiltInGuidBindsOnePackage)
{
    // Names ending in .cs.txt and .dll.bytes are counted as script files, hence the 2 in the
    // message. Code comes only from a registered provider, and guid.fair has none.
    WriteMod("Fair", Manifest("Fair", "guid.fair"), {{"Scripts/A.cs.txt", "// a"}, {"Lib.dll.bytes", "MZ"}});
    WriteMod("Copy", Manifest("Copy", "guid.builtin"));
    WriteMod("Real", Manifest("Real", "guid.builtin"));
    // Copy and Real claim the same GUID. Copy is discovered first and gets the provider, and Real
    // is left without code.
    auto builtin = Provide("guid.builtin");
    builtin->Add(State::Start, "Init", 0);
    MakeManager();
    StateManager::OnStateChange().Raise(State::Start);
    EXPECT_TRUE(log.Contains("[Fair] 2 script file(s) not run: mod packages bring assets only"));
    EXPECT_TRUE(log.Contains("No mod loaders found for mod: Fair"));
    // Only the first package of the built-in GUID runs its code.
    EXPECT_EQ(builtin->calls.size(), 1u);
    EXPECT_TRUE(log.Contains("bound to another package already"));
}

TEST_F(ModManagerTest, AssetNamesAreTheLastPartLowerCased)
{
    // Only the slash separates parts; dots inside the name stay, so "texture.210.png" keeps its
    // number and extension.
    EXPECT_EQ(ModManager::GetAssetName("Textures/TEXTURE.210.PNG"), "texture.210.png");
    EXPECT_EQ(ModManager::GetAssetName("books.txt"), "books.txt");
    struct Case
    {
        const char* path;
        const char* error;
    };
    // A path ending in a slash has its own message. A last part of nothing but blanks, as in "a/
    // ", counts as empty.
    for (const Case& c : {Case{"Textures/", "Path ends with '/' separator."}, Case{"", "Asset name is empty."},
                          Case{"a/  ", "Asset name is empty."}})
    {
        try
        {
            ModManager::GetAssetName(c.path);
            ADD_FAILURE() << c.path;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), c.error) << c.path;
        }
    }
}

TEST_F(ModManagerTest, TheLastModWinsAndNamesAreTriedWithinEachMod)
{
    WriteMod("A", Manifest("Alpha"), {{"Text/shared.txt", "from A"}, {"Text/onlyA.txt", "A"}});
    WriteMod("B", Manifest("Beta"), {{"Text/shared.txt", "from B"}, {"Text/onlyB.txt", "B"}});
    ModManager& manager = MakeManager();
    std::shared_ptr<TextAsset> asset;
    // The name matches whatever its case and without its extension. Both mods have the file, and
    // Beta wins because it loads later.
    ASSERT_TRUE(manager.TryGetAsset<TextAsset>("SHARED", false, asset));
    EXPECT_EQ(asset->text(), "from B");
    // Mods are the outer loop and names the inner one. Beta, the last mod, is asked for onlyA and
    // then onlyB, and has the second, so Alpha is never asked for onlyA although that name comes
    // first.
    ASSERT_TRUE(manager.TryGetAsset<TextAsset>(std::vector<std::string>{"onlyA", "onlyB"}, true, asset));
    EXPECT_EQ(asset->text(), "B");
    ASSERT_TRUE(manager.TryGetAsset<TextAsset>("onlyA.txt", std::nullopt, asset));
    EXPECT_EQ(asset->text(), "A");
    // Loaded straight from the package (no clone asked): not cached.
    EXPECT_FALSE(manager.GetMod("Alpha")->IsAssetLoaded("onlyA.txt"));
    EXPECT_FALSE(manager.TryGetAsset<TextAsset>("missing", false, asset));

    const auto found = manager.FindAssets<TextAsset>("Text", ".txt");
    ASSERT_TRUE(found);
    std::vector<std::string> texts;
    for (const auto& text : *found)
        texts.push_back(text->text());
    // Beta comes before Alpha here too, the last mod first, and within a mod the files keep the
    // order of the manifest: onlyB before shared.
    EXPECT_EQ(texts, (std::vector<std::string>{"B", "from B", "A", "from A"}));
}

TEST_F(ModManagerTest, FindAssetNamesMatchesWholeFolderNames)
{
    // The manifest sets "Files" itself, so WriteMod leaves the list alone. None of these files is
    // in the package; the search goes by the listed paths.
    WriteMod("A", Manifest("Alpha", "", {{"Files", {"WorldData/a.json", "More/WorldData/b.json", "XWorldData/c.json",
                                                      "Data/Text/d.txt", "Text/e.txt", "WorldData/f.txt", "top.json"}}}));
    ModManager& manager = MakeManager();
    const Mod& mod = *manager.GetMod("Alpha");
    struct Case
    {
        const char* folder;
        const char* extension;
        std::vector<std::string> names;
    };
    // A folder may sit at any depth, so More/WorldData matches, but its name must be whole, so
    // XWorldData does not. "Data/Text" needs both folders in a row, while "Text" finds d.txt and
    // e.txt. An empty extension accepts all files. Case counts for folders, unlike for asset
    // names.
    const Case cases[] = {
        {"WorldData", ".json", {"a.json", "b.json"}},
        {"WorldData", "", {"a.json", "b.json", "f.txt"}},
        {"Data/Text", "", {"d.txt"}},
        {"Text", "", {"d.txt", "e.txt"}},
        {"worlddata", "", {}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> names;
        // The return value is the number of names found, which must agree with the list that is
        // filled.
        EXPECT_EQ(mod.FindAssetNames(names, c.folder, c.extension), static_cast<int32_t>(c.names.size())) << c.folder;
        EXPECT_EQ(names, c.names) << c.folder;
    }
}

TEST_F(ModManagerTest, MessagesReachTheReceiverOfTheNamedModOnly)
{
    WriteMod("A", Manifest("Alpha"));
    WriteMod("B", Manifest("Beta"));
    ModManager& manager = MakeManager();
    std::vector<std::string> replies;
    // Answers with the message plus "!" and the number plus one, so a reply also proves that the
    // text and the data arrived: "ping" and 1 come back as "ping!2".
    manager.GetMod("Alpha")->MessageReceiver = [](const std::string& message, const std::any& data,
                                                  const KMModMessageCallback& callback) {
        // The callback may be empty, and calling an empty std::function throws.
        if (callback)
            callback(message + "!", std::any_cast<int>(data) + 1);
    };
    const KMModMessageCallback callback = [&](const std::string& message, const std::any& data) {
        replies.push_back(message + std::to_string(std::any_cast<int>(data)));
    };
    manager.SendModMessage("Alpha", "ping", 1, callback);
    // Beta is loaded but has no receiver, and no mod is called Nobody. Neither call throws or
    // answers, so a sender cannot count on a reply.
    manager.SendModMessage("Beta", "ping", 1, callback);
    manager.SendModMessage("Nobody", "ping", 1, callback);
    EXPECT_EQ(replies, std::vector<std::string>{"ping!2"});
}

TEST_F(ModManagerTest, VersionsCompareByNumberedParts)
{
    struct Case
    {
        const char* first;
        const char* second;
        std::optional<bool> result;
    };
    // Missing parts count as zero, so 1.2 equals 1.2.0, and parts compare as numbers, so 1.10 is
    // above 1.9. Blanks and a plus sign around a number are accepted. Four parts, an empty part or
    // a suffix make a version unreadable, and the result is then no value instead of false.
    const Case cases[] = {
        {"1.2", "1.2.0", true}, {"1.10", "1.9", false}, {"1.2", "1.3", true}, {"1.2.3.4", "2", std::nullopt},
        {"1..2", "2", std::nullopt}, {"1.2-beta", "2", std::nullopt}, {"", "1", std::nullopt}, {" 1 . +2", "1.2", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModManager::IsVersionLowerOrEqual(c.first, c.second), c.result) << c.first << " " << c.second;

    // The highest version that passes is 1.1.1 and 1.1.2 already fails, so these lists depend on
    // the version of the game core and must change with it.
    const char* satisfied[] = {"1.1", "1.1.1", "0.9.5"};
    const char* unsatisfied[] = {"1.1.2", "2"};
    const char* unreadable[] = {"", "1.1.1.1", "1.x"};
    // Runs on through the three loops, so the file names S0 to S2, U3, U4 and R5 to R7 never
    // clash. The mods are found again by title, such as "S1.1".
    int index = 0;
    for (const char* version : satisfied)
        WriteMod("S" + std::to_string(index++), Manifest("S" + std::string(version), "", {{"KMCore_Version", version}}));
    for (const char* version : unsatisfied)
        WriteMod("U" + std::to_string(index++), Manifest("U" + std::string(version), "", {{"KMCore_Version", version}}));
    for (const char* version : unreadable)
        WriteMod("R" + std::to_string(index++), Manifest("R" + std::string(version), "", {{"KMCore_Version", version}}));
    ModManager& manager = MakeManager();
    for (const char* version : satisfied)
        EXPECT_EQ(manager.GetMod("S" + std::string(version))->IsGameVersionSatisfied(), true) << version;
    for (const char* version : unsatisfied)
        EXPECT_EQ(manager.GetMod("U" + std::string(version))->IsGameVersionSatisfied(), false) << version;
    // An unreadable version gives no answer, which callers must tell apart from false, the answer
    // for a game that is too old.
    for (const char* version : unreadable)
        EXPECT_EQ(manager.GetMod("R" + std::string(version))->IsGameVersionSatisfied(), std::nullopt) << version;
}

TEST_F(ModManagerTest, GuidsNameFoldersOnlyWhenSafe)
{
    struct Case
    {
        const char* fileName;
        const char* guid;
        const char* folder;
    };
    // A GUID that cannot name a folder, or is missing, is replaced by "invalid." and the file
    // name, so such mods still get separate folders. ".." and "../../etc" would otherwise lead out
    // of the data folder.
    const Case cases[] = {
        {"Good", "korvanmere.lantern-fair_2", "korvanmere.lantern-fair_2"},
        {"Dots", "..", "invalid.Dots"},
        {"Slash", "../../etc", "invalid.Slash"},
        {"Long", "", "invalid.Long"},
        {"None", nullptr, "invalid.None"},
    };
    // Put in for the "Long" row below, whose empty GUID only marks that the key is to be written.
    // At 65 characters it is refused although each letter is allowed.
    std::string longGuid(65, 'g');
    for (const Case& c : cases)
    {
        nlohmann::json extra = nlohmann::json::object();
        // A null GUID leaves the key out of the manifest, which is a different case from an
        // unusable one.
        if (c.guid)
            extra["GUID"] = std::string(c.fileName) == "Long" ? longGuid : c.guid;
        WriteMod(c.fileName, Manifest(c.fileName, "", extra));
    }
    ModManager& manager = MakeManager();
    for (const Case& c : cases)
    {
        const Mod* mod = manager.GetModFromName(c.fileName);
        ASSERT_TRUE(mod) << c.fileName;
        // The same folder name is used under both the data and the cache root, and persistent data
        // goes one level deeper, into "Data".
        EXPECT_EQ(mod->ConfigurationDirectory(), ModManager::ModDataDirectory() / c.folder) << c.fileName;
        EXPECT_EQ(mod->PersistentDataDirectory(), ModManager::ModDataDirectory() / c.folder / "Data") << c.fileName;
        EXPECT_EQ(mod->TemporaryCacheDirectory(), ModManager::ModCacheDirectory() / c.folder) << c.fileName;
    }
    EXPECT_TRUE(log.Contains("cannot name a folder"));
}

TEST_F(ModManagerTest, TheModSystemSwitchedOffLeavesNoInstance)
{
    // Has to be set before the manager is made, as the manager reads the setting when it starts.
    KorvanmereCore::Settings().SetMirrex_ModSystem(false);
    WriteMod("A", Manifest("Alpha"));
    // The returned reference is left unused, since with the mod system off no instance remains to
    // work with.
    MakeManager();
    EXPECT_EQ(ModManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("Mod System disabled"));
}

} // namespace
} // namespace km

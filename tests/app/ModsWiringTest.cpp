/*
 * Starts the game from a classic save with packages in the mod folder and checks what they bring
 * into it: log lines, service hooks, entry points, spell icons and save records. Extra packages
 * are written with ModPackageWriter, and a package gets code when an IModCodeProvider is
 * registered under its GUID; both must be done before Arrive starts the game. RecordingProvider
 * keeps the InitParams its entry point receives, while SaveDataProvider uses them to hang a
 * CountingSaveData on the mod. The tests share these objects with the game, so they can read or
 * change them once it runs.
 */
#include "GameSceneFixture.h"

#include "core/content/ContentServices.h"
#include "core/game/GameServices.h"
#include "mods/core/ModCodeProviders.h"
#include "mods/core/ModManager.h"
#include "mods/core/ModPackageWriter.h"
#include "mods/core/TextAsset.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/time/Time.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "save/SaveServices.h"
#include "scene/mobiles/MobileServices.h"
#include "ui/elements/PopupText.h"
#include "ui/elements/TextLabel.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/services/spells/SpellIconCollection.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <iterator>

namespace km {
namespace {

namespace fs = std::filesystem;

// Start entry points of a test package: each call keeps its InitParams.
class RecordingProvider : public IModCodeProvider
{
public:
    std::vector<ModEntryPoint> EntryPoints(StateManager::StateTypes state) const override
    {
        // Other states get an empty list, so this provider has nothing to run at Game; the test
        // that uses it expects no log complaint about that.
        if (state != StateManager::StateTypes::Start)
            return {};
        // The entry point captures this, so the provider has to outlive it.
        return {{"Init", 0, [this](const InitParams& params) { calls.push_back(params); }}};
    }
    std::optional<CompiledType> GetCompiledType(const std::string&) const override { return std::nullopt; }

    // Mutable because EntryPoints is const, so the lambda made there sees the provider as const
    // and could not append otherwise.
    mutable std::vector<InitParams> calls;
};

// A mod's save record, a count; asked for it, it throws when told to fail.
class CountingSaveData : public IHasModSaveData
{
public:
    std::string SaveDataType() const override { return "Count"; }
    nlohmann::json NewSaveData() override { return {{"count", 0}}; }
    std::optional<nlohmann::json> GetSaveData() override
    {
        // The flag is looked at on each request, so a test can let one save succeed and make the
        // next one fail. The exception's text is what the log line is later checked for.
        if (fail)
            throw std::runtime_error("the hive is empty");
        return nlohmann::json{{"count", count}};
    }
    // A record without "count" makes at() throw, so it is not quietly read as zero.
    void RestoreSaveData(const nlohmann::json& saveData) override { count = saveData.at("count").get<int32_t>(); }

    // Read when the save asks for it; a value set between two saves shows up in the second.
    int32_t count = 0;
    bool fail = false;
};

// Code whose Start entry point gives its mod the save record.
class SaveDataProvider : public IModCodeProvider
{
public:
    // Inside the initializer, data means the parameter, which hides the member of the same name,
    // so it is the argument that is moved.
    explicit SaveDataProvider(std::shared_ptr<CountingSaveData> data) : data(std::move(data)) {}
    std::vector<ModEntryPoint> EntryPoints(StateManager::StateTypes state) const override
    {
        if (state != StateManager::StateTypes::Start)
            return {};
        // The lambda holds its own shared pointer to the record instead of capturing this, so it
        // does not depend on the provider's lifetime.
        return {{"Init", 0, [record = data](const InitParams& params) { params.mod->SaveDataInterface = record; }}};
    }
    std::optional<CompiledType> GetCompiledType(const std::string&) const override { return std::nullopt; }

    std::shared_ptr<CountingSaveData> data;
};

// The demo's classic save, started as `make play` starts it, with a folder
// of mods that holds The Lantern Fair's built package.
class ModsWiringTest : public fixtures::GameSceneFixture
{
protected:
    // Set in the constructor so that it is in place before a test body calls Arrive.
    ModsWiringTest() { CommandLine::Current().startMethod = "classic:0"; }

    static fs::path ModsJson() { return Paths::PersistentDataPath() / "Mods" / "GameData" / "Mods.json"; }

    static std::string ReadFile(const fs::path& path)
    {
        // A missing file reads as an empty string, which the JSON parser rejects with an
        // exception.
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    // A quick save, with frames until it is written (at most five seconds).
    void QuickSave()
    {
        GameServices::QuickSave(false);
        fixtures::RunFramesUntil([&] { return !SaveLoadManager::Instance()->SaveInProgress(); });
        Frames(3);
    }
};

TEST_F(ModsWiringTest, TheLanternFairStartsAtTheTitleAndNamesItselfInSaves)
{
    UseModFolder(LanternFairFolder());
    ASSERT_TRUE(Arrive());
    ModManager* manager = ModManager::Instance();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->sceneObject().name(), "ModManager");
    EXPECT_EQ(SceneObject::FindObjectsOfType<KorvanmereCore>(true).size(), 1u) << "one content root in the game scene";

    // Comparing parsed values ignores spacing and the order of keys within an object; the order of
    // the array's rows still counts.
    const auto written = nlohmann::json::parse(ReadFile(ModsJson()));
    EXPECT_EQ(written, nlohmann::json::parse(R"([{"FileName": "LanternFair", "Title": "The Lantern Fair",
                                                   "Enabled": true, "LoadPriority": 0}])"));
    EXPECT_TRUE(log.Contains("ModManager - started loading mod: The Lantern Fair"));
    EXPECT_TRUE(log.Contains("[The Lantern Fair] 1 script file(s) not run: mod packages bring assets only"));
    EXPECT_EQ(log.Count("No mod loaders found for mod: The Lantern Fair"), 2) << "at Start and at Game";
    EXPECT_EQ(log.Count("ModManager - init finished.  Mod Count: 1"), 1);
    // A result of 0 from find means the description begins with these words.
    EXPECT_EQ(manager->GetMod("The Lantern Fair")->Localize("Mod.Description").find("Paper lanterns"), 0u);

    ASSERT_TRUE(SaveServices::EnabledMods);
    // The title and version in this row are the ones the conflict message names further down, as
    // "- The Lantern Fair (v. 1.0.0)".
    EXPECT_EQ(SaveServices::EnabledMods(),
              (std::vector<ModInfo_v1>{{"LanternFair", "The Lantern Fair", "korvanmere.lantern-fair", "1.0.0", 0}}));

    // The other hooks reach the manager.
    ASSERT_TRUE(StreamingWorldServices::ModsInitStarted);
    EXPECT_TRUE(StreamingWorldServices::ModsInitStarted());
    ASSERT_TRUE(SaveServices::IsVersionLowerOrEqual);
    // Versions with different numbers of parts can be compared: "1.0" against "1.0.1" counts as
    // lower.
    EXPECT_EQ(SaveServices::IsVersionLowerOrEqual("1.0", "1.0.1"), true);
    ASSERT_TRUE(MobileServices::InstantiateModAsset);
    // An unknown name gives null rather than an exception.
    EXPECT_EQ(MobileServices::InstantiateModAsset("no-such-template"), nullptr);
    Mod* fair = manager->GetMod("The Lantern Fair");
    // Loads the asset first, so that there is something for the pruning below to drop.
    ASSERT_TRUE(fair->GetAsset<TextAsset>("textdatabase.txt"));
    ASSERT_TRUE(ContentServices::PruneModCaches);
    // The time passed in lies 10000 seconds ahead of the clock, far past the 600 given with it, so
    // an asset loaded a moment ago already counts as stale.
    ContentServices::PruneModCaches(Time::realtimeSinceStartup() + 10000.0f, 600.0f);
    EXPECT_FALSE(fair->IsAssetLoaded("textdatabase.txt")) << "pruned through the content root's hook";

    // Saved with the fair; the next run has it switched off and asks.
    QuickSave();
    // A copy, because the name is needed again after ResetGame.
    const std::string name = PlayerEntity::Current()->Name();
    // With the fair loaded in the version that was saved, there is no conflict and so no message.
    EXPECT_FALSE(SaveLoadManager::Instance()->SaveModConflictMessage(name, "QuickSave"));
    // The stream is a temporary, closed at the end of this statement, so the new content is in the
    // file before the next run reads it.
    std::ofstream(ModsJson(), std::ios::trunc)
        << R"([{"FileName": "LanternFair", "Title": "The Lantern Fair", "Enabled": false, "LoadPriority": 0}])";

    // Taken from the manager before the reset; afterwards the manager is fetched anew through
    // Instance.
    const fs::path folder = manager->ModDirectory();
    ResetGame();
    Prepare();
    // The constructor's setting served the first run, so the start method and the mod folder are
    // given again before the second Arrive. The quick save and the edited Mods.json have to
    // outlast the reset for the checks below.
    CommandLine::Current().startMethod = "classic:0";
    UseModFolder(folder);
    ASSERT_TRUE(Arrive());
    EXPECT_EQ(ModManager::Instance()->LoadedModCount(), 0);
    const auto rows = SaveLoadManager::Instance()->SaveModConflictMessage(name, "QuickSave");
    ASSERT_TRUE(rows);
    // The rows are searched by content, so their position in the message is left open.
    EXPECT_NE(std::find(rows->begin(), rows->end(), "- The Lantern Fair (v. 1.0.0)"), rows->end());
    EXPECT_NE(std::find(rows->begin(), rows->end(), "Mod is either not loaded or has been altered"), rows->end());
}

TEST_F(ModsWiringTest, ABuiltInProviderBoundToItsPackageHasItsStartEntryCalledOnce)
{
    const fs::path folder = LanternFairFolder();
    ModPackageWriter writer;
    // The package holds nothing but its manifest; the GUID in it is the key that ties it to the
    // provider registered below.
    writer.Add("Helper.kmmod.json", R"({"ModTitle": "Helper", "ModVersion": "0.1", "GUID": "test.helper"})");
    writer.Write(folder / "Helper.kmmod");
    auto provider = std::make_shared<RecordingProvider>();
    ModCodeProviders::Register("test.helper", provider);
    UseModFolder(folder);
    ASSERT_TRUE(Arrive());

    // Asserted before front(), which must not be called on an empty vector.
    ASSERT_EQ(provider->calls.size(), 1u);
    const InitParams& params = provider->calls.front();
    EXPECT_EQ(params.ModTitle, "Helper");
    // Two, because the fair's package lies in the same folder as Helper.
    EXPECT_EQ(params.LoadedModsCount, 2);
    // Compared with the manager's own answer, so the test does not fix which of the two mods loads
    // first.
    EXPECT_EQ(params.ModIndex, ModManager::Instance()->GetModIndex("Helper"));
    EXPECT_EQ(params.mod, ModManager::Instance()->GetMod("Helper"));
    EXPECT_EQ(log.Count("No mod loaders found for mod: Helper"), 0) << "code without Game entry points is no failure";
}

// A mod's spell icon pack (a PNG atlas and its metadata ".json") joins the
// spell icons once the game has started.
TEST_F(ModsWiringTest, AModsSpellIconPackJoinsTheSpellIcons)
{
    const fs::path folder = LanternFairFolder();
    std::vector<Color32> pixels(64 * 16, Color32(200, 40, 40, 255));
    const std::vector<uint8_t> png = Image::EncodePng(64, 16, pixels);
    SpellIconCollection::SpellIconPack pack;
    pack.displayName = "Stars";
    // Four icons share an atlas 64 pixels wide and 16 high, so they lie side by side, each 64 / 4
    // = 16 pixels wide; the width check at the end expects this 16.
    pack.rowCount = 4;
    pack.iconCount = 4;
    // Runs once the counts are set and before WriteMetadata turns the pack into text.
    SpellIconCollection::CreateEmptyIconSettings(pack, nullptr);
    ModPackageWriter writer;
    // "Stars" under "SpellIcons" matches the base name of both the picture and its metadata file.
    writer.Add("Icons.kmmod.json",
               R"({"ModTitle": "Icons", "ModVersion": "0.1", "GUID": "test.icons", "Contributes": {"SpellIcons": ["Stars"]}})");
    // Built from a pair of iterators, so zero bytes in the PNG do not cut the string short.
    writer.Add("Stars.png", std::string(png.begin(), png.end()));
    writer.Add("Stars.json", SpellIconCollection::WriteMetadata(pack));
    writer.Write(folder / "Icons.kmmod");
    UseModFolder(folder);
    ASSERT_TRUE(Arrive());
    Frames(2);

    auto* icons = dynamic_cast<SpellIconCollection*>(KorvanmereUI::Instance()->SpellIconCollection());
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->GetIconCount("Stars"), 4);
    // Indices start at 0, so 3 is the last of the four icons.
    ASSERT_NE(icons->GetSpellIcon(SpellIcon{"Stars", 3}), nullptr);
    EXPECT_EQ(icons->GetSpellIcon(SpellIcon{"Stars", 3})->width(), 16);
}

// A mod whose save record fails is named on the HUD and in the log; its
// last saved file stays as it was and the other mods' files are written.
TEST_F(ModsWiringTest, AModWhoseSaveDataFailsIsNamedOnTheHUDAndKeepsItsLastFile)
{
    const fs::path folder = LanternFairFolder();
    std::map<std::string, std::shared_ptr<CountingSaveData>> data;
    for (const std::string title : {"Ant", "Bee"})
    {
        ModPackageWriter writer;
        writer.Add(title + ".kmmod.json",
                   nlohmann::json{{"ModTitle", title}, {"ModVersion", "1.0"}, {"GUID", "test." + title}}.dump());
        writer.Write(folder / (title + ".kmmod"));
        data[title] = std::make_shared<CountingSaveData>();
        // Each mod gets a provider and a record of its own, which lets the test make one fail
        // without touching the other.
        ModCodeProviders::Register("test." + title, std::make_shared<SaveDataProvider>(data[title]));
    }
    UseModFolder(folder);
    ASSERT_TRUE(Arrive());
    data["Ant"]->count = 1;
    data["Bee"]->count = 2;
    QuickSave();
    const fs::path save = SaveLoadManager::Instance()->GetSaveFolder(
        SaveLoadManager::Instance()->FindSaveFolderByNames(PlayerEntity::Current()->Name(), "QuickSave"));
    ASSERT_FALSE(save.empty());
    // Kept to compare with after the failing save. The check that it holds count 2 makes sure the
    // later comparison is not between two empty strings.
    const std::string beeBefore = ReadFile(save / "mod_Bee.txt");
    ASSERT_NE(beeBefore.find("\"count\": 2"), std::string::npos) << beeBefore;

    // Both counts change: Ant's 10 proves that the second save wrote files, and Bee's 20 would
    // show up if its file were overwritten.
    data["Ant"]->count = 10;
    data["Bee"]->count = 20;
    data["Bee"]->fail = true;
    int32_t saves = 0;
    // Waiting for this event cannot end before the key press has led to a save, whereas
    // SaveInProgress could still be false at the first look.
    const Connection onSave = SaveLoadManager::OnSave().Add([&](const SaveData_v1&) { ++saves; });
    Input::ReportKey(KeyCode::F9, true);
    Frames(1);
    Input::ReportKey(KeyCode::F9, false);
    fixtures::RunFramesUntil([&] { return saves > 0; });
    ASSERT_EQ(saves, 1) << "F9 saved";
    std::string lines;
    // The popup may hold other messages too, so its rows are joined and searched as one text.
    for (const auto& row : KorvanmereHUD::Current()->PopupText()->TextRows())
        lines += row->Text() + "\n";
    EXPECT_NE(lines.find("Failed to save mod data for `Bee`. Check log for errors."), std::string::npos) << lines;
    EXPECT_TRUE(log.Contains("Failed to save mod data for `Bee`. Exception: the hive is empty"));
    EXPECT_NE(ReadFile(save / "mod_Ant.txt").find("\"count\": 10"), std::string::npos) << "the other mod is saved";
    EXPECT_EQ(ReadFile(save / "mod_Bee.txt"), beeBefore) << "the failed mod's last file stays";
}

} // namespace
} // namespace km

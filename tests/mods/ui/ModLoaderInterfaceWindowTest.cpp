/*
 * Drives the mod list window through a UI manager and checks what it shows, what it keeps to
 * itself and what it hands to ModManager. A test writes packages, opens the window, selects a row
 * and calls the window's handlers directly; Frame then lets boxes appear and the closing stages
 * advance. Edits to order and switches stay in the window's rows until
 * SaveAndCloseButton_OnMouseClick starts the run through Cleanup and CheckDependencies to Close. A
 * box shown on the way holds that run up until it is answered.
 */
#include "ModWindowsFixture.h"

#include "core/settings/SettingsManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Platform.h"
#include "mods/core/Mod.h"
#include "mods/settings/ModSettingsWindow.h"
#include "mods/ui/ModLoaderInterfaceWindow.h"
#include "engine/render/Screen.h"
#include "engine/Resources.h"
#include "engine/fonts/SdfFontAsset.h"
#include "fixtures/media/FntWriter.h"
#include "ui/elements/Panel.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "ui/elements/Button.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/TextLabel.h"

namespace km {
namespace {

namespace fs = std::filesystem;
using Window = ModLoaderInterfaceWindow;

// Packed as modsettings.json, this gives a mod a definition with one key, which is what enables
// the window's settings button for it.
const char* ToggleDefinition = R"({"Version": "1", "Sections": [{"Name": "Fair", "Keys": [
  {"$type": "Brimhold.Game.Utility.ModSupport.ModSettings.ToggleKey", "Name": "LanternsLit", "Value": true}]}]})";

// Holds the window under test and the steps the tests share. Helpers that use ASSERT_* return
// void, and a failed assertion leaves only the helper: the calling test carries on with its next
// line.
class ModLoaderInterfaceWindowTest : public fixtures::ModWindowsFixture
{
protected:
    // Mods "A", "B", "C" (GUIDs "test.a" ...) in that order.
    void ThreeMods()
    {
        // Each title equals its file name, so a row and its package can be looked up by the same
        // letter. Only B has a description, with a line feed in it for the test that splits it.
        WriteMod("A", Manifest("A", "test.a"));
        WriteMod("B", Manifest("B", "test.b", {{"ModDescription", "First line\nSecond line"}}));
        WriteMod("C", Manifest("C", "test.c"));
    }

    // Makes the manager only when there is none, after the test has written its packages. A test
    // that has to set load priorities first calls MakeManager itself, and the window then lists
    // the order that manager holds.
    Window& Open()
    {
        if (!ModManager::Instance())
            MakeManager();
        window = std::make_shared<Window>(&ui->UserInterfaceManager());
        ui->UserInterfaceManager().PushWindow(window);
        Frame();
        Frame();
        return *window;
    }

    // Reads the window's own rows, not the list box or the manager, so it shows moves that are not
    // saved yet. A manifest without a title gives an empty string instead of an exception from the
    // empty optional.
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (const Window::ModSettings& row : window->Rows())
            titles.push_back(row.modInfo->ModTitle.value_or(""));
        return titles;
    }

    // Rows count from 0. The frame lets the detail panel follow the selection, so labels and
    // buttons read afterwards belong to the new row.
    void Select(int32_t row)
    {
        window->ModList().SelectIndex(row);
        Frame();
    }

    // Answers the box on top with its button `index`.
    void Answer(size_t index)
    {
        // The local shared pointer keeps the box alive while its own button closes it.
        std::shared_ptr<KorvanmereMessageBox> box = TopBox();
        ASSERT_TRUE(box);
        // In this window's boxes index 0 is Yes, or OK when it is the only button, and index 1 is
        // No. The bound is checked first because indexing a vector past its end is undefined.
        ASSERT_LT(index, box->Buttons().size());
        box->Buttons()[index]->TriggerMouseClick();
        Frame();
        Frame();
    }

    // Where the manager's order and switches are saved. Tests look at whether it exists to tell if
    // anything was written.
    static fs::path ModsJson() { return ModManager::ModDataDirectory() / "Mods.json"; }

    // The default font as the game has it: a classic font 9 units high (the
    // demo's) with the built-in scalable version, which the game draws.
    void UseTheGamesDefaultFont()
    {
        const char* built = std::getenv("KM_ASSETS_DIR");
        ASSERT_TRUE(built) << "KM_ASSETS_DIR names the built assets";
        const fs::path fonts = fs::path(built) / "Resources" / "Fonts";
        // Both parts of the scalable font, its JSON and its page 0, are registered and the setting
        // is switched on before the KorvanmereFont below is built. The last assertion checks that
        // the scalable version was really taken up, as the layout test would otherwise measure the
        // narrower classic font.
        Resources::RegisterText("Fonts/FONT0003-SDF", ReadText(fonts / "FONT0003-SDF.json"));
        const std::string page = ReadText(fonts / SdfFontAsset::PageFileName("FONT0003-SDF", 0));
        ASSERT_FALSE(page.empty());
        Resources::Register("Fonts/" + SdfFontAsset::PageFileName("FONT0003-SDF", 0),
                            std::vector<uint8_t>(page.begin(), page.end()));
        // The classic file supplies metrics only: 240 glyphs, each 4 wide with one bar in its
        // first row, where 0xF000 sets four bits.
        fixtures::FntWriter classic(5, 9);
        for (int32_t i = 0; i < 240; ++i)
        {
            fixtures::FntWriter::Rows rows{};
            rows[0] = 0xF000;
            classic.Glyph(i, 4, rows);
        }
        fixtures::WriteFile(KorvanmereUI::FontsFolder() / "FONT0003.FNT", classic.Build());
        KorvanmereCore::Settings().SetSDFFontRendering(true);
        ui->SetFont(KorvanmereFont::FontName::FONT0003,
                    std::make_shared<KorvanmereFont>(KorvanmereUI::FontsFolder(), KorvanmereFont::FontName::FONT0003));
        ASSERT_TRUE(KorvanmereUI::DefaultFont()->IsSDFCapable());
    }

    // Held by the fixture so that the reference from Open stays valid after the UI manager has
    // dropped the window; the save tests read CurrentStage at that point.
    std::shared_ptr<Window> window;
};

TEST_F(ModLoaderInterfaceWindowTest, AnEmptyFolderListsNothingAndTheButtonsDoNothing)
{
    Window& w = Open();
    EXPECT_EQ(w.ModList().Count(), 0);
    EXPECT_EQ(w.ModTitleLabel().Text(), Text("modTitle") + ": ");
    EXPECT_EQ(w.ModVersionLabel().Text(), Text("modVersion") + ": ");
    // With no row to act on, each handler has to return without opening a box. The last check
    // proves it by finding the list window still on top after a frame.
    w.IncreaseLoadOrderButton_OnMouseClick();
    w.DecreaseLoadOrderButton_OnMouseClick();
    w.EnableAllButton_OnMouseClick();
    w.ShowModDescriptionButton_OnMouseClick();
    w.ExtractFilesButton_OnMouseClick();
    w.RemoveModButton_OnMouseClick();
    Frame();
    EXPECT_EQ(ui->UserInterfaceManager().TopWindow(), window.get());
}

TEST_F(ModLoaderInterfaceWindowTest, RowsMoveWithinTheListAndNotPastItsEnds)
{
    ThreeMods();
    Window& w = Open();
    ASSERT_EQ(Titles(), (std::vector<std::string>{"A", "B", "C"}));
    // The cases share one window, so each starts from the order the one before left. "middle up"
    // takes B from row 1 to row 0 and leaves B A C; "first down" then picks row 0, which is B, and
    // restores A B C with the selection on row 1. Changing the order of the cases changes what
    // they expect.
    struct Case
    {
        const char* what;
        int32_t selected;
        bool up;
        std::vector<std::string> expected;
        int32_t selectedAfter;
    };
    const Case cases[] = {
        {"up at the top", 0, true, {"A", "B", "C"}, 0},
        {"down at the bottom", 2, false, {"A", "B", "C"}, 2},
        {"middle up", 1, true, {"B", "A", "C"}, 0},
        {"first down", 0, false, {"A", "B", "C"}, 1},
    };
    for (const Case& c : cases)
    {
        Select(c.selected);
        c.up ? w.IncreaseLoadOrderButton_OnMouseClick() : w.DecreaseLoadOrderButton_OnMouseClick();
        EXPECT_EQ(Titles(), c.expected) << c.what;
        EXPECT_EQ(w.ModList().SelectedIndex(), c.selectedAfter) << c.what;
        // The list box holds its own text for each row, so it is compared as well. If a move
        // updated just one of the two, the user would see one mod and act on another.
        for (int32_t i = 0; i < w.ModList().Count(); ++i)
            EXPECT_EQ(w.ModList().GetItem(i).textLabel->Text(), c.expected[static_cast<size_t>(i)]) << c.what;
    }
}

TEST_F(ModLoaderInterfaceWindowTest, ASingleRowMovesNeitherWay)
{
    WriteMod("A", Manifest("A", "test.a"));
    // Nothing is selected by hand, since the window opens with its first row selected. That row is
    // first and last at once, so both limits are met by the same row.
    Window& w = Open();
    w.IncreaseLoadOrderButton_OnMouseClick();
    w.DecreaseLoadOrderButton_OnMouseClick();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(w.ModList().SelectedIndex(), 0);
}

TEST_F(ModLoaderInterfaceWindowTest, SwitchesColourRowsAndRefreshDiscardsThem)
{
    ThreeMods();
    Window& w = Open();
    Select(1);
    EXPECT_TRUE(w.ModEnabledCheckBox().IsChecked());
    // The handler is what carries the check box state into the selected row, so it is called after
    // the box is set and not before.
    w.ModEnabledCheckBox().SetIsChecked(false);
    w.ModEnabledCheckBox_OnToggleState();
    EXPECT_FALSE(w.Rows()[1].enabled);
    // Row 1 gets the disabled colour although it is the selected row, and row 0 shows that the
    // change did not spread.
    EXPECT_EQ(w.ModList().GetItem(1).textColor, Window::disabledModTextColor);
    EXPECT_EQ(w.ModList().GetItem(0).textColor, Window::unselectedTextColor);

    w.DisableAllButton_OnMouseClick();
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(w.Rows()[static_cast<size_t>(i)].enabled);
        EXPECT_EQ(w.ModList().GetItem(i).textColor, Window::disabledModTextColor);
    }
    w.EnableAllButton_OnMouseClick();
    EXPECT_TRUE(w.Rows()[1].enabled);
    EXPECT_EQ(w.ModList().GetItem(1).textColor, Window::unselectedTextColor);

    // The switches have changed rows only, while each mod still has its own Enabled flag. Refresh
    // takes the rows from the mods again, so all three come back on; the manager's flag for A is
    // read too, to show that it was never touched.
    w.DisableAllButton_OnMouseClick();
    w.RefreshButton_OnMouseClick();
    for (const Window::ModSettings& row : w.Rows())
        EXPECT_TRUE(row.enabled) << "the mods' stored state comes back";
    EXPECT_TRUE(ModManager::Instance()->GetMod("A")->Enabled);
}

TEST_F(ModLoaderInterfaceWindowTest, DetailButtonsSitHigherForAModWithSettings)
{
    WriteMod("Plain", Manifest("Plain", "test.plain"));
    WriteMod("Fair", Manifest("Fair", "test.fair"), {{"modsettings.json", ToggleDefinition}});
    Window& w = Open();
    // Expected heights of the buttons in the detail panel. Without settings three buttons stand 22
    // apart: 95, 117, 139. With settings there are four, so they start 12 higher and stand 20
    // apart: 83, 103, 123, 143.
    struct Case
    {
        const char* title;
        bool settings;
        float description, extract, refresh;
    };
    for (const Case& c : {Case{"Plain", false, 95, 117, 139}, Case{"Fair", true, 83, 123, 143}})
    {
        // The row is looked up by title, which keeps the case independent of the order in which
        // the two mods are listed.
        Select(w.ModList().FindIndex(c.title));
        EXPECT_EQ(w.ModSettingsButton().Enabled(), c.settings) << c.title;
        EXPECT_FLOAT_EQ(w.ShowModDescriptionButton().Position().y, c.description) << c.title;
        EXPECT_FLOAT_EQ(w.ExtractFilesButton().Position().y, c.extract) << c.title;
        EXPECT_FLOAT_EQ(w.RefreshButton().Position().y, c.refresh) << c.title;
    }
    // Fair is still selected from the last case, so the settings button is enabled here and fills
    // the slot between 83 and 123.
    EXPECT_FLOAT_EQ(w.ModSettingsButton().Position().y, 103.0f);

    w.ModSettingsButton_OnMouseClick();
    auto* settings = Top<ModSettingsWindow>();
    ASSERT_TRUE(settings) << "the settings window opens over the list";
}

TEST_F(ModLoaderInterfaceWindowTest, DetailsShowTheVersionInRedWhenTheGameIsTooOld)
{
    // A mod asking for 0.0.1 is content with the running game, and one asking for 99.0.0 is not.
    // The names describe the version asked for, so it is New that gets the warning colour.
    WriteMod("Old", Manifest("Old", "test.old", {{"KMCore_Version", "0.0.1"}}));
    WriteMod("New", Manifest("New", "test.new", {{"KMCore_Version", "99.0.0"}}));
    WriteMod("Script", Manifest("Script", "test.script"), {{"Main.cs.txt", "class Main {}"}});
    Window& w = Open();
    // The list comes out in alphabetical order although Old was written first, so row 0 is New,
    // row 1 Old and row 2 Script. With no priorities set by hand a mod's load priority equals its
    // row, hence the 1 expected for Old.
    ASSERT_EQ(Titles(), (std::vector<std::string>{"New", "Old", "Script"}));
    Select(1);
    EXPECT_NE(w.ModKMKITVersionLabel().TextColor(), Window::versionWarningColor);
    EXPECT_EQ(w.ModKMKITVersionLabel().Text(), Text("modKMKITVersion") + ": 0.0.1");
    EXPECT_EQ(w.ModNoteLabel().Text(), "");
    EXPECT_EQ(w.ModLoadPriorityLabel().Text(), Text("modLoadPriority") + ": 1");
    Select(0);
    EXPECT_EQ(w.ModKMKITVersionLabel().TextColor(), Window::versionWarningColor);
    // Main.cs.txt in the package is what brings up the note. Old has no such file, and its note
    // was empty above.
    Select(2);
    EXPECT_EQ(w.ModNoteLabel().Text(), Text("scriptsNotRun"));
    EXPECT_FLOAT_EQ(w.ModNoteLabel().Position().y, 14.0f);
    EXPECT_FLOAT_EQ(w.ModNoteLabel().TextScale(), 0.8f);
}

TEST_F(ModLoaderInterfaceWindowTest, TheDescriptionIsSplitAtLineFeeds)
{
    ThreeMods();
    Window& w = Open();
    // A has no description. Its button is greyed but the handler can still be called, so the
    // handler itself has to refuse.
    Select(0);
    w.ShowModDescriptionButton_OnMouseClick();
    EXPECT_EQ(w.ModDescriptionMessageBox(), nullptr) << "no description, no box";
    EXPECT_EQ(w.ShowModDescriptionButton().BackgroundColor(), Window::disabledButtonBackground);
    Select(1);
    EXPECT_EQ(w.ShowModDescriptionButton().BackgroundColor(), Window::textColor);
    w.ShowModDescriptionButton_OnMouseClick();
    ASSERT_TRUE(w.ModDescriptionMessageBox());
    // The window has its box as soon as the handler returns, but the box is looked for on top of
    // the window stack only after a frame.
    Frame();
    ASSERT_TRUE(TopBox());
    ASSERT_EQ(TopBox()->Label()->TextLabels().size(), 2u) << "one row per line";
    EXPECT_EQ(TopBox()->Label()->TextLabels()[0]->Text(), "First line");
    EXPECT_EQ(TopBox()->Label()->TextLabels()[1]->Text(), "Second line");
}

TEST_F(ModLoaderInterfaceWindowTest, ExtractWritesTheTextAssetsUnderTheirNames)
{
    // Each entry tries one naming rule. Data/items.json loses its folder and keeps its name,
    // Main.cs.txt loses .txt, Lib.dll.bytes loses .bytes, and picture.png is not a text asset, so
    // it is not written at all.
    WriteMod("Texty", Manifest("Texty", "test.texty"),
             {{"Data/items.json", "{}"}, {"Main.cs.txt", "class Main {}"}, {"Lib.dll.bytes", "MZ"},
              {"picture.png", "png"}});
    Window& w = Open();
    w.ExtractFilesButton_OnMouseClick();
    const fs::path folder = SettingsManager::PersistentDataPath() / "Mods" / "ExtractedFiles" / "Texty";
    EXPECT_EQ(ReadText(folder / "items.json"), "{}");
    EXPECT_EQ(ReadText(folder / "Main.cs"), "class Main {}");
    EXPECT_EQ(ReadText(folder / "Lib.dll"), "MZ");
    EXPECT_FALSE(fs::exists(folder / "picture.png"));
    // The result box needs a frame to appear. It has to name the target folder, since that is how
    // the user learns where the files went.
    Frame();
    EXPECT_NE(BoxText().find(folder.string()), std::string::npos);
}

TEST_F(ModLoaderInterfaceWindowTest, RemoveDeletesTheFileAndAsksForARestart)
{
    ThreeMods();
    Window& w = Open();
    // The restart counter is compared with its value from before, so the test does not rely on it
    // starting at zero. The cast is to a reference and throws std::bad_cast if another backend is
    // in place.
    auto& headless = dynamic_cast<HeadlessPlatform&>(Platform::backend());
    const int32_t restarts = headless.restarts;
    Select(1);
    w.RemoveModButton_OnMouseClick();
    Frame();
    Answer(1); // No
    EXPECT_TRUE(fs::exists(ModFolder() / "B.kmmod"));
    // After No the row for B is still selected, so the same button asks about B again. Yes deletes
    // the package, drops the row and asks the platform for exactly one restart.
    w.RemoveModButton_OnMouseClick();
    Frame();
    Answer(0); // Yes
    EXPECT_FALSE(fs::exists(ModFolder() / "B.kmmod"));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(headless.restarts, restarts + 1);
}

TEST_F(ModLoaderInterfaceWindowTest, BackWritesNothing)
{
    ThreeMods();
    Window& w = Open();
    // Any file from before is removed first, so that finding one afterwards could only mean that
    // the window wrote it. fs::remove does not throw when there is nothing to remove.
    fs::remove(ModsJson());
    w.DisableAllButton_OnMouseClick();
    w.BackButton_OnMouseClick();
    Frame();
    EXPECT_FALSE(fs::exists(ModsJson()));
    EXPECT_TRUE(ModManager::Instance()->GetMod("A")->Enabled);
}

TEST_F(ModLoaderInterfaceWindowTest, SaveAndCloseAppliesRowsCleansUpAndWrites)
{
    ThreeMods();
    // This manifest has no GUID. The mod is listed all the same, and its data folder is named
    // "invalid." followed by its file name.
    WriteMod("NoGuid", nlohmann::json{{"ModTitle", "NoGuid"}, {"ModVersion", "1.0"}});
    // Two folders belong to listed mods, invalid.NoGuid and test.a, and have to survive the
    // cleanup. The other two, invalid and test.gone, match no mod and have to go. Without such
    // leftovers the cleanup question would have no cause.
    fs::create_directories(ModManager::ModDataDirectory() / "invalid.NoGuid");
    fs::create_directories(ModManager::ModDataDirectory() / "invalid");
    fs::create_directories(ModManager::ModDataDirectory() / "test.gone");
    fs::create_directories(ModManager::ModDataDirectory() / "test.a");
    Window& w = Open();
    ASSERT_EQ(Titles(), (std::vector<std::string>{"A", "B", "C", "NoGuid"}));
    Select(2);
    // The selection moves with C from row 2 to row 1, so the check box calls below switch off C
    // and not B.
    w.IncreaseLoadOrderButton_OnMouseClick(); // A C B NoGuid
    w.ModEnabledCheckBox().SetIsChecked(false);
    w.ModEnabledCheckBox_OnToggleState(); // C off
    w.SaveAndCloseButton_OnMouseClick();
    // The handler sets the stage at once, but the question is on the screen only after the next
    // frame.
    EXPECT_EQ(w.CurrentStage(), Window::Stage::Cleanup);
    Frame();
    EXPECT_EQ(BoxText(), Text("cleanConfigurationDir"));
    Answer(0); // Yes
    EXPECT_FALSE(fs::exists(ModManager::ModDataDirectory() / "invalid"));
    EXPECT_FALSE(fs::exists(ModManager::ModDataDirectory() / "test.gone"));
    EXPECT_TRUE(fs::exists(ModManager::ModDataDirectory() / "test.a"));
    EXPECT_TRUE(fs::exists(ModManager::ModDataDirectory() / "invalid.NoGuid")) << "a listed mod's folder stays";
    for (int32_t i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(w.CurrentStage(), Window::Stage::Close);
    EXPECT_FALSE(ui->UserInterfaceManager().ContainsWindow(window.get()));

    ModManager& manager = *ModManager::Instance();
    // Saving carries the rows over to the manager: its indices now follow A C B, and C at index 1
    // has load priority 1 and is off.
    EXPECT_EQ(manager.GetMod(0)->Title(), "A");
    EXPECT_EQ(manager.GetMod(1)->Title(), "C");
    EXPECT_EQ(manager.GetMod(2)->Title(), "B");
    EXPECT_EQ(manager.GetMod("C")->LoadPriority(), 1);
    EXPECT_FALSE(manager.GetMod("C")->Enabled);
    // A malformed file makes parse throw, which fails the test, so the syntax is proved before the
    // plain text search for the quoted title.
    const nlohmann::json json = nlohmann::json::parse(ReadText(ModsJson()));
    ASSERT_TRUE(json.is_object() || json.is_array());
    EXPECT_NE(ReadText(ModsJson()).find("\"C\""), std::string::npos);
}

TEST_F(ModLoaderInterfaceWindowTest, TheDependencyReportAsksToSortWhenSortingHelps)
{
    // B needs A loaded first, but comes before it.
    WriteMod("B", Manifest("B", "test.b", {{"Dependencies", {{{"Name", "A"}, {"IsPeer", false}}}}}));
    WriteMod("A", Manifest("A", "test.a"));
    WriteMod("Z", Manifest("Z", "test.z", {{"KMCore_Version", "99.0.0"}}));
    // The manager is made here and not by Open, so that the wrong order can be set up first.
    // SortMods orders by load priority and does not look at dependencies, so B stays ahead of the
    // A it needs, as the titles below confirm.
    MakeManager();
    ModManager& manager = *ModManager::Instance();
    manager.GetMod("B")->SetLoadPriority(0);
    manager.GetMod("A")->SetLoadPriority(1);
    manager.GetMod("Z")->SetLoadPriority(2);
    manager.SortMods();
    Window& w = Open();
    ASSERT_EQ(Titles(), (std::vector<std::string>{"B", "A", "Z"}));
    w.SaveAndCloseButton_OnMouseClick();
    for (int32_t i = 0; i < 3; ++i)
        Frame();
    ASSERT_EQ(w.CurrentStage(), Window::Stage::CheckDependencies);
    std::shared_ptr<KorvanmereMessageBox> box = TopBox();
    ASSERT_TRUE(box);
    const std::string report = BoxText();
    // rfind with position 0 can match only at the very start, so this asks whether the report
    // begins with the message.
    EXPECT_EQ(report.rfind(Text("dependencyErrorMessage"), 0), 0u) << report;
    EXPECT_NE(report.find("- B"), std::string::npos) << report;
    EXPECT_NE(report.find("- Z"), std::string::npos) << report;
    // The text comes from a table at run time, so fmt cannot check it when compiling and needs
    // fmt::runtime.
    EXPECT_NE(report.find(fmt::format(fmt::runtime(Text("gameVersionUnsatisfied")), "99.0.0")), std::string::npos);
    EXPECT_NE(report.find(Text("sortModsQuestion")), std::string::npos) << report;
    ASSERT_EQ(box->Buttons().size(), 2u);
    Answer(0); // Yes: sorted, then saved
    for (int32_t i = 0; i < 3; ++i)
        Frame();
    // Sorting mends the order of A and B but not the game version Z asks for. The window still
    // closes, so an issue that remains does not block saving.
    EXPECT_TRUE(log.Contains("Mods have been sorted automatically"));
    EXPECT_LT(manager.GetModIndex("A"), manager.GetModIndex("B"));
    EXPECT_EQ(w.CurrentStage(), Window::Stage::Close);
}

TEST_F(ModLoaderInterfaceWindowTest, ModsThatDependOnEachOtherAreNamedAndNotCalledSorted)
{
    // A needs B and B needs A; B loads first, so A's need looks like an order problem.
    WriteMod("B", Manifest("Beta", "test.b", {{"Dependencies", {{{"Name", "A"}}}}}));
    // Titles differ from file names here on purpose: a dependency names the file, "A" or "B",
    // while GetMod and the cycle message use the titles Alpha and Beta.
    WriteMod("A", Manifest("Alpha", "test.a", {{"Dependencies", {{{"Name", "B"}}}}}));
    MakeManager();
    ModManager& manager = *ModManager::Instance();
    manager.GetMod("Beta")->SetLoadPriority(0);
    manager.GetMod("Alpha")->SetLoadPriority(1);
    manager.SortMods();
    Window& w = Open();
    ASSERT_EQ(Titles(), (std::vector<std::string>{"Beta", "Alpha"}));
    w.SaveAndCloseButton_OnMouseClick();
    for (int32_t i = 0; i < 3; ++i)
        Frame();
    ASSERT_EQ(w.CurrentStage(), Window::Stage::CheckDependencies);
    ASSERT_NE(BoxText().find(Text("sortModsQuestion")), std::string::npos) << BoxText();
    Answer(0); // Yes: the sort fails
    // No order can satisfy both mods, so the sort must not be logged as done. A second box names
    // the mods in the cycle in their load order, and the stage stays where it is until that box is
    // answered.
    EXPECT_FALSE(log.Contains("Mods have been sorted automatically"));
    EXPECT_EQ(BoxText(), fmt::format(fmt::runtime(Text("sortModsCycle")), "Beta, Alpha"));
    EXPECT_EQ(w.CurrentStage(), Window::Stage::CheckDependencies) << "waits for the box";
    Answer(0); // OK
    for (int32_t i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(w.CurrentStage(), Window::Stage::Close);
    // Saving goes on after the failed sort, with Beta still first, and the values are written.
    EXPECT_EQ(manager.GetModIndex("Beta"), 0) << "the order is unchanged";
    EXPECT_TRUE(fs::exists(ModsJson()));
}

TEST_F(ModLoaderInterfaceWindowTest, APackageBeyondTheManifestLimitsIsNotListedButNamed)
{
    // The manifest lists 300 dependencies where 256 are allowed, so the whole package is refused.
    // A shows that the other packages still load.
    nlohmann::json dependencies = nlohmann::json::array();
    for (int32_t i = 0; i < 300; ++i)
        dependencies.push_back({{"Name", "Gone" + std::to_string(i)}});
    WriteMod("Many", Manifest("Many", "test.many", {{"Dependencies", dependencies}}));
    WriteMod("A", Manifest("A", "test.a"));
    Window& w = Open();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"A"}));
    ASSERT_TRUE(TopBox());
    EXPECT_EQ(BoxText(), fmt::format(fmt::runtime(Text("packagesNotLoaded")),
                                     "Many.kmmod: its manifest many.kmmod.json lists 300 dependencies, more than the "
                                     "256 a manifest may list."));
    // Once closed, the notice must not return on a later frame, and it must not hold up the save
    // that follows.
    TopBox()->CloseWindow();
    Frame();
    EXPECT_EQ(TopBox(), nullptr) << "named once";
    w.SaveAndCloseButton_OnMouseClick();
    for (int32_t i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(w.CurrentStage(), Window::Stage::Close);
}

TEST_F(ModLoaderInterfaceWindowTest, AReportWithoutASortIssueHasOneOkButton)
{
    // A single mod leaves no order to mend: its one issue is the game version. The report
    // therefore drops the sorting question and offers one button, after which the save completes.
    WriteMod("Z", Manifest("Z", "test.z", {{"KMCore_Version", "99.0.0"}}));
    Window& w = Open();
    w.SaveAndCloseButton_OnMouseClick();
    for (int32_t i = 0; i < 3; ++i)
        Frame();
    ASSERT_EQ(w.CurrentStage(), Window::Stage::CheckDependencies);
    std::shared_ptr<KorvanmereMessageBox> box = TopBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(BoxText().find(Text("sortModsQuestion")), std::string::npos);
    ASSERT_EQ(box->Buttons().size(), 1u);
    Answer(0);
    for (int32_t i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(w.CurrentStage(), Window::Stage::Close);
    EXPECT_TRUE(fs::exists(ModsJson()));
}

// The game's 1280 x 800 window with its scalable font, which is wider than
// the classic font the sizes were made for: no button lies over another,
// every text stays inside its button or the detail panel, and the boxes the
// window shows stay on the screen. All in native units.
TEST_F(ModLoaderInterfaceWindowTest, AtTwelveEightyByEightHundredEveryElementKeepsItsPlace)
{
    // Font and screen size are set before the window opens, so its layout is worked out with both.
    UseTheGamesDefaultFont();
    Screen::SetSize(1280, 800);
    // Forty of the letter W, among the widest in a proportional font, go into each text the detail
    // panel shows for this mod. Its dependency is twice as long and matches no package.
    const std::string wide(40, 'W');
    WriteMod("Wide", Manifest(wide, "test.wide",
                              {{"ModVersion", wide},
                               {"ModAuthor", wide},
                               {"ContactInfo", wide},
                               {"KMCore_Version", wide},
                               {"Dependencies", {{{"Name", wide + wide}}}}}));
    WriteMod("Plain", Manifest("Plain", "test.plain"));
    Window& w = Open();

    Panel& native = *w.NativePanel();
    const Rect screen = native.Rectangle();
    const float scale = native.LocalScale().x;
    // The native screen is 320 x 200, so 1280 / 320 and 800 / 200 both give 4. units takes off the
    // screen's origin and divides by this: 640 pixels from the left edge become 160.
    ASSERT_FLOAT_EQ(scale, 4.0f);
    const auto units = [&](BaseScreenComponent& element) {
        const Rect r = element.Rectangle();
        return Rect((r.x - screen.x) / scale, (r.y - screen.y) / scale, r.width / scale, r.height / scale);
    };
    const auto inside = [](const Rect& inner, const Rect& outer) {
        // Absorbs the rounding of the float division, so an element that ends exactly on an edge
        // counts as inside.
        constexpr float slack = 0.01f;
        return inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack &&
               inner.yMin() >= outer.yMin() - slack && inner.yMax() <= outer.yMax() + slack;
    };
    const auto text = [](const Rect& r) {
        return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
               std::to_string(r.height);
    };
    const Rect whole(0.0f, 0.0f, 320.0f, 200.0f);

    for (int32_t row : {0, 1})
    {
        Select(row);
        // The two panels: their buttons apart, their texts inside.
        for (const auto& child : native.Components())
        {
            auto* panel = dynamic_cast<Panel*>(child.get());
            // Passes over children that are not panels, are disabled or hold fewer than three
            // components, as the checks are meant for the two panels that carry buttons and texts.
            if (!panel || !panel->Enabled() || panel->Components().Count() < 3)
                continue;
            const Rect area = units(*panel);
            ASSERT_TRUE(inside(area, whole)) << text(area);
            std::vector<std::pair<std::string, Rect>> buttons;
            for (const auto& element : panel->Components())
            {
                // A disabled element has no place to keep. For Plain the settings button is one,
                // and the others are laid out without it.
                if (!element->Enabled())
                    continue;
                if (auto* button = dynamic_cast<Button*>(element.get()))
                {
                    const std::string name = button->Label().Text();
                    const Rect box = units(*button);
                    EXPECT_TRUE(inside(box, area)) << name << " " << text(box);
                    EXPECT_TRUE(inside(units(button->Label()), box))
                        << name << ": its text " << text(units(button->Label())) << " in " << text(box);
                    // Each button is compared with those collected before it and then added, so
                    // every pair within a panel is tested once.
                    for (const auto& [other, otherBox] : buttons)
                        EXPECT_FALSE(box.Overlaps(otherBox)) << name << " " << text(box) << " over " << other << " "
                                                             << text(otherBox);
                    buttons.emplace_back(name, box);
                }
                else if (auto* label = dynamic_cast<TextLabel*>(element.get()))
                    EXPECT_TRUE(inside(units(*label), area)) << label->Text() << " " << text(units(*label));
            }
        }
    }

    // The boxes: a refusal, the restart question, the removal of the
    // wide-titled mod and the report of its missing dependency.
    const auto boxStaysOnTheScreen = [&](const char* name) {
        Frame();
        std::shared_ptr<KorvanmereMessageBox> box = TopBox();
        ASSERT_TRUE(box) << name;
        const Rect area = units(*box->MessagePanel());
        EXPECT_TRUE(inside(area, whole)) << name << " " << text(area);
        // The box is closed without pressing a button, which clears the way for the next one to
        // open over the list window.
        box->CloseWindow();
        Frame();
    };
    w.ShowMessageBox("'Garbage.kmmod' cannot be imported: it is not a readable ZIP archive (Not a zip archive). "
                     "Nothing was copied.");
    boxStaysOnTheScreen("refusal");
    w.ShowConfirmationBox("A mod was upgraded; this requires restarting the game. Restart now?", nullptr, nullptr);
    boxStaysOnTheScreen("restart");
    Select(0);
    w.RemoveModButton_OnMouseClick();
    boxStaysOnTheScreen("remove");
    // Wide's dependency has a name of 80 letters that no package here has, so the save stops at
    // the dependency check with a report that has to fit the screen.
    w.SaveAndCloseButton_OnMouseClick();
    for (int32_t i = 0; i < 3; ++i)
        Frame();
    ASSERT_EQ(w.CurrentStage(), Window::Stage::CheckDependencies);
    boxStaysOnTheScreen("dependency report");
}

} // namespace
} // namespace km

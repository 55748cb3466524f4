/*
 * Checks the window that edits one mod's settings, from the layout of its controls to the values
 * it saves. FairMod packs a definition and makes a manager, Open shows the mod's window, and the
 * tests then change controls and call the button handlers. Opened for live change, the window also
 * shows a note and tells the mod's callback what changed; otherwise the tests look at the values
 * file alone. The last test measures a mod from the source tree on the demo's screen, with each
 * part compared in native units.
 */
#include "ModWindowsFixture.h"

#include "engine/render/Screen.h"
#include "fixtures/ScreenParts.h"
#include "fixtures/SharedDemoData.h"
#include "fixtures/demo/DemoScreens.h"

#include "mods/core/Mod.h"
#include "mods/settings/ModSettings.h"
#include "mods/settings/ModSettingsChange.h"
#include "mods/settings/ModSettingsWindow.h"
#include "mods/settings/Key.h"
#include "mods/settings/PresetPicker.h"
#include "mods/settings/Section.h"
#include "mods/ui/ModWindowsRegistration.h"
#include "ui/elements/Button.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Paginator.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/windows/KorvanmereListPickerWindow.h"

#include <optional>
#include <set>

namespace km {
namespace {

namespace fs = std::filesystem;

// One section "Fair" of `count` toggles "T0" ... (T0 on, the others off).
std::string Toggles(int32_t count)
{
    // Starting from an explicit array keeps "Keys" an array even for a count of 0, where a plain
    // json value would be null.
    nlohmann::json keys = nlohmann::json::array();
    for (int32_t i = 0; i < count; ++i)
        keys.push_back({{"$type", "Brimhold.Game.Utility.ModSupport.ModSettings.ToggleKey"},
                        {"Name", "T" + std::to_string(i)},
                        {"Value", i == 0}});
    return nlohmann::json{{"Version", "1"}, {"Sections", {{{"Name", "Fair"}, {"Keys", keys}}}}}.dump();
}

class ModSettingsWindowTest : public fixtures::ModWindowsFixture
{
protected:
    // Packs the definition and makes the manager from it. emplace does not replace an entry, so a
    // modsettings.json passed in files would win over definition. The returned mod belongs to the
    // manager, so the reference is good only as long as that manager is.
    Mod& FairMod(const std::string& definition, std::map<std::string, std::string> files = {})
    {
        files.emplace("modsettings.json", definition);
        WriteMod("Fair", Manifest("Fair", "test.fair"), files);
        return *MakeManager().GetMod("Fair");
    }

    // Opening again replaces the window held by the fixture, so Toggle then refers to the new one.
    // A reference from an earlier call should not be used after that.
    ModSettingsWindow& Open(Mod& mod, bool liveChange)
    {
        window = std::make_shared<ModSettingsWindow>(&ui->UserInterfaceManager(), mod, liveChange);
        ui->UserInterfaceManager().PushWindow(window);
        Frame();
        Frame();
        return *window;
    }

    // The key has to exist in section "Fair" and be a check box: the control is dereferenced
    // unchecked, and the cast to a reference throws std::bad_cast for another kind of control.
    Checkbox& Toggle(const std::string& key) const
    {
        return dynamic_cast<Checkbox&>(*window->Control("Fair", key));
    }

    // The folder is named by the mod's GUID, not its title. The file shares its name with the
    // definition in the package but holds the user's values.
    static fs::path ValuesFile() { return ModManager::ModDataDirectory() / "test.fair" / "modsettings.json"; }

    std::shared_ptr<ModSettingsWindow> window;
};

TEST_F(ModSettingsWindowTest, FortyTogglesFillTwoColumnsAndASecondPage)
{
    ModSettingsWindow& w = Open(FairMod(Toggles(40)), false);
    // The first page takes 17 rows in the left column, where the section title uses one, and 18 in
    // the right. That makes 35, so T35 to T39 go to a second page.
    ASSERT_EQ(w.Pages().size(), 2u);
    ASSERT_TRUE(w.GetPaginator());
    EXPECT_EQ(w.GetPaginator()->Total(), 2);
    EXPECT_TRUE(w.Pages()[0]->Enabled());
    EXPECT_FALSE(w.Pages()[1]->Enabled());

    // Each toggle's check box sits 95 right of its row's x, at the row's y.
    struct Row
    {
        int32_t key;
        float x;
        float y;
        size_t page;
    };
    const Row rows[] = {
        {0, 105, 23, 0},  {16, 105, 151, 0}, // left column: 17 rows under the title
        {17, 265, 15, 0}, {34, 265, 151, 0}, // right column: 18 rows
        {35, 105, 15, 1}, {39, 105, 47, 1},
    };
    for (const Row& row : rows)
    {
        BaseScreenComponent* box = w.Control("Fair", "T" + std::to_string(row.key));
        ASSERT_TRUE(box) << row.key;
        EXPECT_FLOAT_EQ(box->Position().x, row.x) << row.key;
        EXPECT_FLOAT_EQ(box->Position().y, row.y) << row.key;
        EXPECT_EQ(box->Parent(), w.Pages()[row.page].get()) << row.key;
    }
    // The page's focus outline, then five labels and five check boxes.
    EXPECT_EQ(w.Pages()[1]->Components().Count(), 11);

    w.GetPaginator()->Next();
    EXPECT_FALSE(w.Pages()[0]->Enabled());
    EXPECT_TRUE(w.Pages()[1]->Enabled());
}

TEST_F(ModSettingsWindowTest, PageDownOnASinglePageDoesNothing)
{
    ModSettingsWindow& single = Open(FairMod(Toggles(3)), false);
    EXPECT_EQ(single.Pages().size(), 1u);
    // One page gets no paginator at all, so the key handler must cope with a null pointer here.
    EXPECT_EQ(single.GetPaginator(), nullptr);
    Press(KeyCode::PageDown);
    EXPECT_TRUE(single.Pages()[0]->Enabled());
}

TEST_F(ModSettingsWindowTest, PageDownGoesToTheNextPageAndPageUpBack)
{
    ModSettingsWindow& w = Open(FairMod(Toggles(40)), false);
    Press(KeyCode::PageDown);
    // The selected page counts from 0, so 1 is the second of two.
    EXPECT_EQ(w.GetPaginator()->Selected(), 1);
    EXPECT_TRUE(w.Pages()[1]->Enabled());
    Press(KeyCode::PageUp);
    EXPECT_EQ(w.GetPaginator()->Selected(), 0);
    EXPECT_TRUE(w.Pages()[0]->Enabled());
}

TEST_F(ModSettingsWindowTest, SectionTitlesTakeTheAdvancedColoursAndTheLiveNoteShows)
{
    const std::string definition = R"({"Version": "1", "Sections": [
      {"Name": "Fair", "Keys": [{"$type": "Brimhold.Game.Utility.ModSupport.ModSettings.ToggleKey",
                                 "Name": "LanternsLit", "Value": true}]},
      {"Name": "Advanced", "IsAdvanced": true, "Description": "For the curious.", "Keys": []}]})";
    ModSettingsWindow& w = Open(FairMod(definition), true);
    // The advanced section has no keys and still gets its title.
    ASSERT_EQ(w.SectionTitles().size(), 2u);
    EXPECT_EQ(w.SectionTitles()[0]->Text(), "Fair");
    EXPECT_EQ(w.SectionTitles()[0]->TextColor(), ModSettingsWindow::sectionTitleColor);
    EXPECT_EQ(w.SectionTitles()[1]->TextColor(), ModSettingsWindow::sectionTitleAdvColor);
    EXPECT_EQ(w.SectionTitles()[1]->ShadowColor(), ModSettingsWindow::sectionTitleAdvShadow);
    // The label splits the key's name at its capitals, while lookups go on using the unsplit name.
    EXPECT_EQ(w.KeyLabel("Fair", "LanternsLit")->Text(), "Lanterns Lit");
    EXPECT_TRUE(Toggle("LanternsLit").IsChecked());
    ASSERT_TRUE(w.LiveChangeNote());
    EXPECT_EQ(w.LiveChangeNote()->Text(), Internal("settingsNotApplied"));
    // Below the panel (8 + 175), clear of its buttons.
    EXPECT_FLOAT_EQ(w.LiveChangeNote()->Position().y, 185.0f);
}

// What the mod's settings callback heard.
struct Heard
{
    // Counts the calls and keeps a copy of the last change, which can be read after the callback
    // has returned. change is empty until the first call, so the tests assert the count before
    // they read it.
    int32_t calls = 0;
    std::optional<ModSettingsChange> change;
};

TEST_F(ModSettingsWindowTest, LiveSaveReportsOnlyWhatChanged)
{
    Mod& mod = FairMod(Toggles(3));
    Heard heard;
    mod.LoadSettingsCallback = [&](const ModSettings&, const ModSettingsChange& change) {
        ++heard.calls;
        heard.change = change;
    };

    // Nothing touched: the window closes without a call.
    Open(mod, true).SaveButton_OnMouseClick();
    Frame();
    EXPECT_EQ(heard.calls, 0);
    EXPECT_EQ(ui->UserInterfaceManager().TopWindow(), nullptr);

    // One toggle: its entry and its section, nothing else.
    ModSettingsWindow& w = Open(mod, true);
    // T1 starts off, so this is a real change, while T0 keeps its value and must not be reported.
    Toggle("T1").SetIsChecked(true);
    w.SaveButton_OnMouseClick();
    // The callback has run and the values file is written by the time the handler returns; the
    // frame further down only lets the window close before the next one opens.
    ASSERT_EQ(heard.calls, 1);
    EXPECT_TRUE(heard.change->HasChanged("Fair"));
    EXPECT_TRUE(heard.change->HasChanged("Fair", "T1"));
    EXPECT_FALSE(heard.change->HasChanged("Fair", "T0"));
    EXPECT_FALSE(heard.change->HasChanged("Other"));
    EXPECT_NE(ReadText(ValuesFile()).find(R"("T1": "True")"), std::string::npos);
    Frame();

    // Reset (Yes), then Save: everything counts as changed.
    ModSettingsWindow& again = Open(mod, true);
    again.ResetButton_OnMouseClick();
    Frame();
    std::shared_ptr<KorvanmereMessageBox> box = TopBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(BoxText(), Text("resetConfirmation"));
    ASSERT_EQ(box->Buttons().size(), 2u);
    // Button 0 is Yes. T1 was saved as on in the step before, so finding it off shows that the
    // reset went back to the definition's default and not to the last saved value.
    box->Buttons()[0]->TriggerMouseClick();
    Frame();
    EXPECT_TRUE(again.HasChangesFromPresets());
    EXPECT_FALSE(Toggle("T1").IsChecked());
    again.SaveButton_OnMouseClick();
    ASSERT_EQ(heard.calls, 2);
    // After a reset the change answers yes for any name, even for a section and key that do not
    // exist, so a mod reloads everything.
    EXPECT_TRUE(heard.change->HasChanged("Anything", "AtAll"));
    EXPECT_NE(ReadText(ValuesFile()).find(R"("T1": "False")"), std::string::npos);
}

TEST_F(ModSettingsWindowTest, CancelLeavesTheValuesFileAndSaveWritesIt)
{
    Mod& mod = FairMod(Toggles(2));
    ModSettingsWindow& w = Open(mod, false);
    const std::string before = ReadText(ValuesFile());
    // The file exists before anything is saved by hand. The check matters because comparing two
    // empty texts would let the cancel test pass with nothing proved.
    ASSERT_FALSE(before.empty());
    Toggle("T0").SetIsChecked(false);
    w.CancelButton_OnMouseClick();
    Frame();
    EXPECT_EQ(ReadText(ValuesFile()), before);

    ModSettingsWindow& again = Open(mod, false);
    // The reopened window shows T0 on again, so the cancelled edit was not kept in memory either.
    EXPECT_TRUE(Toggle("T0").IsChecked());
    Toggle("T0").SetIsChecked(false);
    again.SaveButton_OnMouseClick();
    EXPECT_NE(ReadText(ValuesFile()).find(R"("T0": "False")"), std::string::npos);
}

TEST_F(ModSettingsWindowTest, TheConsoleRoutineWaitsThenOpensTheLiveWindow)
{
    WritePicker();
    Mod& mod = FairMod(Toggles(2));
    bool waiting = true;
    // Without a settings callback the mod takes no changes during play.
    ModManager::Instance()->StartRoutine(ModWindowsRegistration::OpenSettingsWindow({"Fair"}, [] { return false; }));
    Frame();
    EXPECT_EQ(Top<ModSettingsWindow>(), nullptr);
    EXPECT_TRUE(ModManager::Instance()->LiveSettingsMods().empty());

    // Setting a callback is enough to make the mod count as one that takes changes during play.
    mod.LoadSettingsCallback = [](const ModSettings&, const ModSettingsChange&) {};
    EXPECT_EQ(ModManager::Instance()->LiveSettingsMods(), std::vector<std::string>{"Fair"});
    ModManager::Instance()->StartRoutine(
        ModWindowsRegistration::OpenSettingsWindow({"Fair"}, [&waiting] { return waiting; }));
    Frame();
    Frame();
    EXPECT_EQ(Top<ModSettingsWindow>(), nullptr) << "nothing opens while it waits";
    // The routine asks the condition again as frames pass and reads this variable through a
    // reference, so clearing it here lets the routine go on.
    waiting = false;
    Frame();
    Frame();
    // The picker comes first, even for one mod.
    KorvanmereListPickerWindow* picker = Top<KorvanmereListPickerWindow>();
    ASSERT_TRUE(picker);
    ASSERT_EQ(picker->ListBox().Count(), 1);
    picker->ListBox().SelectIndex(0);
    picker->ListBox().UseSelectedItem();
    Frame();
    EXPECT_EQ(Top<KorvanmereListPickerWindow>(), nullptr) << "the pick closes the picker";
    ModSettingsWindow* live = Top<ModSettingsWindow>();
    ASSERT_TRUE(live);
    // The note appears only for live change, so it proves that the routine opened the window in
    // that mode.
    EXPECT_TRUE(live->LiveChangeNote());
}

} // namespace
} // namespace km

namespace km {
namespace {

// The travel mod's settings as the game opens them from the pause menu, on
// a 1280 x 800 screen in the demo's fonts with the scalable versions the
// game draws: the note below the panel, each button's word inside it, the
// whole window on the screen.
TEST_F(ModSettingsWindowTest, TheTravelModsLiveSettingsReadWholeOnTheDemoScreen)
{
    const fs::path demo = fixtures::SharedDemoData(KM_MAKE_DEMO_DATA) / "VESSA2";
    ASSERT_TRUE(fs::exists(demo)) << "the demo tool failed";
    // Screen size, fonts and package all have to be in place before the manager and the window are
    // made.
    Screen::SetSize(1280, 800);
    fixtures::DemoScreens::UseFonts(demo, *ui, true);
    ModPackageWriter::PackFolder(fs::path(KM_SOURCE_DIR) / "assets" / "ModSources" / "TravelOptions",
                                 ModFolder() / "TravelOptions.kmmod");
    ModSettingsWindow& w = Open(*MakeManager().GetMod("TravelOptions"), true);
    Frame();
    using fixtures::ScreenParts;
    // Measured after the extra frame, once the window is laid out. The Part pointers below point
    // into this object, so it has to outlive them.
    const ScreenParts parts(*w.NativePanel(), *w.NativePanel());
    const ScreenParts::Part* note = parts.Of(*w.LiveChangeNote());
    ASSERT_NE(note, nullptr);
    const ScreenParts::Part* panel = parts.Of(*w.MainPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(ScreenParts::Holds(Rect(0, 0, 320, 200), note->rect)) << note->what;
    EXPECT_FALSE(ScreenParts::Overlap(note->rect, panel->rect)) << note->what << " on " << panel->what;
    // Each button with its whole outline inside the panel and its whole word inside the button.
    const Rect inside(panel->rect.x + 1, panel->rect.y + 1, panel->rect.width - 2, panel->rect.height - 2);
    for (Button* button : {w.ResetButton(), w.SaveButton(), w.CancelButton(), w.PresetsButton()})
    {
        const ScreenParts::Part* shown = parts.Of(*button);
        const ScreenParts::Part* word = parts.Of(button->Label());
        ASSERT_TRUE(shown && word);
        EXPECT_TRUE(ScreenParts::Holds(inside, shown->rect)) << shown->what << " for " << word->what;
        EXPECT_TRUE(ScreenParts::Holds(shown->rect, word->rect)) << word->what << " in " << shown->what;
        EXPECT_FALSE(ScreenParts::Overlap(note->rect, shown->rect)) << note->what << " on " << word->what;
    }
    // Each key's name ends before the control on its row ("Allow Targeting Map Coordinates").
    int32_t rows = 0;
    for (const std::shared_ptr<Section>& section : w.Settings().Sections)
        for (const std::shared_ptr<Key>& key : section->Keys())
        {
            TextLabel* label = w.KeyLabel(section->Name(), key->Name());
            BaseScreenComponent* control = w.Control(section->Name(), key->Name());
            ASSERT_TRUE(label && control) << key->Name();
            const Rect name = parts.Native(*label), beside = parts.Native(*control);
            // Only a control to the right of its label and starting above the label's lower edge
            // shares its row. Any other has the full width for its name and is passed over.
            if (beside.x <= name.x || beside.y >= name.y + name.height)
                continue; // below its name
            ++rows;
            EXPECT_LE(name.x + name.width, beside.x) << label->Text() << " runs under its control";
        }
    // Guards the loop itself: if every control were passed over, the comparison above would never
    // run and the test would pass without measuring anything.
    EXPECT_GT(rows, 5);
}

} // namespace
} // namespace km

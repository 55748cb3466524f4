/*
 * Tests the preset picker of a mod's settings window, from the list it shows down to the files it
 * writes. Open builds the "Fair" mod with two packaged presets, opens its settings window and then
 * the picker; presets from the local file follow the packaged ones, so the first local preset has
 * index 2. Button handlers are called directly, and changes to the local file are checked after
 * the picker is popped and a frame has run. Exported presets go to a folder of their own, one file
 * per preset.
 */
#include "ModWindowsFixture.h"

#include "core/settings/SettingsManager.h"
#include "mods/core/Mod.h"
#include "mods/settings/ModSettingsWindow.h"
#include "mods/settings/PresetPicker.h"
#include "ui/elements/Button.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/TextLabel.h"

namespace km {
namespace {

namespace fs = std::filesystem;

// The version "2" is what preset versions are compared with. The toggle starts as true, so loading
// a preset that holds "False" makes a visible change.
const char* Definition = R"({"Version": "2", "Sections": [{"Name": "Fair", "Keys": [
  {"$type": "Brimhold.Game.Utility.ModSupport.ModSettings.ToggleKey", "Name": "LanternsLit", "Value": true}]}]})";

std::string PresetJson(const std::string& title, const std::string& version, bool lit)
{
    // Toggle values are the strings "True" and "False", not JSON booleans, and the null author
    // stands for a preset without one.
    return nlohmann::json{{"Title", title},
                          {"Author", nullptr},
                          {"Description", "About " + title},
                          {"SettingsVersion", version},
                          {"Values", {{"Fair", {{"LanternsLit", lit ? "True" : "False"}}}}}}
        .dump();
}

class PresetPickerTest : public fixtures::ModWindowsFixture
{
protected:
    // The package holds "Packaged" (version 2) and "Old" (version 1).
    PresetPicker& Open(const std::string& localPresets = "")
    {
        WriteMod("Fair", Manifest("Fair", "test.fair"),
                 {{"modsettings.json", Definition},
                  {"modpresets.json", "[" + PresetJson("Packaged", "2", false) + "," + PresetJson("Old", "1", true) +
                                          "]"}});
        // The local file has to be there before the picker opens. With the default empty argument
        // none is written, and the list holds the two packaged presets alone.
        if (!localPresets.empty())
            WriteFile(LocalFile(), localPresets);
        Mod& mod = *MakeManager().GetMod("Fair");
        settingsWindow = std::make_shared<ModSettingsWindow>(&ui->UserInterfaceManager(), mod, false);
        ui->UserInterfaceManager().PushWindow(settingsWindow);
        Frame();
        Frame();
        settingsWindow->PresetButton_OnMouseClick();
        Frame();
        Frame();
        PresetPicker* picker = settingsWindow->LastPresetPicker();
        EXPECT_TRUE(picker);
        return *picker;
    }

    // The folder is named by the mod's GUID, "test.fair", whereas exports go under "Fair".
    static fs::path LocalFile() { return ModManager::ModDataDirectory() / "test.fair" / "modpresets.json"; }

    void Select(PresetPicker& picker, int32_t index)
    {
        // Selecting the row is followed by an explicit ShowSelected, so labels and buttons can be
        // checked at once, without running a frame.
        picker.ListBox().SelectIndex(index);
        picker.ShowSelected();
    }

    // Held by the fixture so that a test can still read the settings controls, or open the picker
    // a second time, after the picker has been popped.
    std::shared_ptr<ModSettingsWindow> settingsWindow;
};

TEST_F(PresetPickerTest, PackagePresetsCannotBeSavedOrDeletedAndOldOnesWarn)
{
    PresetPicker& picker = Open();
    ASSERT_EQ(picker.ListBox().Count(), 2);
    // Nothing has been selected by the test yet: the checks down to the labels show that the
    // picker opens on row 0. Its version equals that of the settings, so the version label stays
    // empty.
    EXPECT_EQ(picker.ListBox().GetItem(0).textColor, PresetPicker::titleColor);
    EXPECT_EQ(picker.ListBox().GetItem(1).textColor, PresetPicker::warningColor);
    EXPECT_EQ(picker.SaveButton().BackgroundColor(), PresetPicker::disabledButtonColor);
    EXPECT_EQ(picker.DeleteButton().BackgroundColor(), PresetPicker::disabledButtonColor);
    EXPECT_EQ(picker.LoadButton().BackgroundColor(), PresetPicker::enabledButtonColor);
    EXPECT_EQ(picker.DescriptionLabel().Text(), "About Packaged");
    EXPECT_EQ(picker.VersionLabel().Text(), "");

    Select(picker, 1);
    // The preset's own version comes first and that of the settings second, so "Old" reads 1/2.
    EXPECT_EQ(picker.VersionLabel().Text(), Text("versionMismatch") + " (1/2)");
    // The handler is called although the button looks disabled, so the refusal has to come from
    // the handler and not just from the colour.
    picker.DeleteButton_OnMouseClick();
    EXPECT_EQ(picker.ListBox().Count(), 2) << "a package preset stays";

    // Load: the settings take the preset and the window shows it.
    Select(picker, 0);
    picker.LoadButton_OnMouseClick();
    Frame();
    // The box starts checked and "Packaged" holds "False", so an unchecked box shows that the
    // preset's value reached the control.
    EXPECT_FALSE(dynamic_cast<Checkbox&>(*settingsWindow->Control("Fair", "LanternsLit")).IsChecked());
    EXPECT_TRUE(settingsWindow->HasChangesFromPresets());
}

TEST_F(PresetPickerTest, ANewPresetWithoutAuthorIsLocalAndDeletingTheLastRemovesTheFile)
{
    PresetPicker& picker = Open();
    // The empty author is stored as no value at all, not as an empty string, while the label shows
    // both as empty text.
    picker.CreatePreset("Mine", "My lanterns", "");
    ASSERT_EQ(picker.ListBox().Count(), 3);
    EXPECT_EQ(picker.ListBox().SelectedIndex(), 2);
    EXPECT_EQ(picker.AuthorLabel().Text(), "");
    ASSERT_TRUE(picker.SelectedPreset());
    EXPECT_FALSE(picker.SelectedPreset()->Author.has_value());
    EXPECT_EQ(picker.SaveButton().BackgroundColor(), PresetPicker::enabledButtonColor);
    EXPECT_EQ(picker.DeleteButton().BackgroundColor(), PresetPicker::enabledButtonColor);

    // Closing the picker and running a frame comes before the look at the disk, here and after the
    // deletion below.
    ui->UserInterfaceManager().PopWindow();
    Frame();
    ASSERT_TRUE(fs::exists(LocalFile()));
    EXPECT_NE(ReadText(LocalFile()).find("\"Mine\""), std::string::npos);

    // A second picker is opened to show that "Mine" comes back from the file, at index 2 after the
    // two packaged presets.
    settingsWindow->PresetButton_OnMouseClick();
    Frame();
    Frame();
    PresetPicker& again = *settingsWindow->LastPresetPicker();
    ASSERT_EQ(again.ListBox().Count(), 3);
    Select(again, 2);
    // Row 2 of three is deleted, which leaves rows 0 and 1, so the selection has to move from 2 to
    // 1 to stay inside the list.
    again.DeleteButton_OnMouseClick();
    EXPECT_EQ(again.ListBox().Count(), 2);
    EXPECT_EQ(again.ListBox().SelectedIndex(), 1) << "the new last row is selected";
    ui->UserInterfaceManager().PopWindow();
    Frame();
    // With "Mine" gone no local preset is left, and the file itself is removed instead of being
    // kept with an empty list.
    EXPECT_FALSE(fs::exists(LocalFile()));
}

TEST_F(PresetPickerTest, UntitledPresetsShowTheMissingTitleButKeepTheirOwn)
{
    PresetPicker& picker = Open("[" + PresetJson("", "2", true) + "]");
    ASSERT_EQ(picker.ListBox().Count(), 3);
    // The replacement text comes from ShownTitle alone; the preset keeps its empty title, as the
    // saved file shows below.
    EXPECT_EQ(picker.ShownTitle(2), Text("missingTitle"));
    Select(picker, 2);
    picker.SaveButton_OnMouseClick();
    ui->UserInterfaceManager().PopWindow();
    Frame();
    const nlohmann::json saved = nlohmann::json::parse(ReadText(LocalFile()));
    // Three presets are listed but one is saved: the two from the package do not go into the local
    // file.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["Title"], "") << "the shown text is never written";
}

TEST_F(PresetPickerTest, ExportNamesStayInTheirFolder)
{
    const fs::path folder = SettingsManager::PersistentDataPath() / "Mods" / "ExportedPresets" / "Fair";
    struct Case
    {
        std::string title;
        std::string file;
    };
    // Each character unfit for a file name becomes one underscore, so the second title, with eight
    // of them, gets eight. Titles that would leave no usable name ("", "." and "..") take the
    // fallback passed as the third argument.
    const Case cases[] = {
        {"Night/Day", "Night_Day.json"}, {"a<b>c:d\"e\\f|g?h*i", "a_b_c_d_e_f_g_h_i.json"},
        {"tab\there", "tab_here.json"},  {"", "Untitled.json"},
        {".", "Untitled.json"},          {"..", "Untitled.json"},
    };
    for (const Case& c : cases)
    {
        const fs::path path = PresetPicker::ExportPath(c.title, "Fair", "Untitled");
        EXPECT_EQ(path, folder / c.file) << c.title;
    }
    EXPECT_EQ(PresetPicker::ExportPath("x", "..", "Untitled").parent_path().parent_path(),
              folder.parent_path());
}

TEST_F(PresetPickerTest, ExportWritesThePresetOnOk)
{
    PresetPicker& picker = Open("[" + PresetJson("Night/Day", "2", true) + "]");
    Select(picker, 2);
    picker.ExportButton_OnMouseClick();
    Frame();
    std::shared_ptr<KorvanmereMessageBox> box = TopBox();
    ASSERT_TRUE(box);
    // The box offers one button, so the click on index 0 below is the OK that the export waits
    // for.
    ASSERT_EQ(box->Buttons().size(), 1u);
    box->Buttons()[0]->TriggerMouseClick();
    Frame();
    const fs::path file =
        SettingsManager::PersistentDataPath() / "Mods" / "ExportedPresets" / "Fair" / "Night_Day.json";
    ASSERT_TRUE(fs::exists(file));
    const nlohmann::json written = nlohmann::json::parse(ReadText(file));
    // The slash is replaced in the file name only: "Night/Day" is written to Night_Day.json but
    // stays as it is inside the file.
    EXPECT_EQ(written["Title"], "Night/Day");
    EXPECT_EQ(written["Values"]["Fair"]["LanternsLit"], "True");
}

} // namespace
} // namespace km

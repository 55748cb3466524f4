/*
 * Drives the mod windows frame by frame and checks that what a player changes there reaches the
 * files and the running game. The first test walks from the setup wizard to the mod list, on to
 * the settings window and back, then presses Play; it relies at each step on the window left on
 * top by the step before. The other two start the game directly and give the fair a
 * LoadSettingsCallback, which is what makes it count as a mod with live settings. One of them
 * opens the live window through the WindowsServices hooks, the other through the console command
 * and a list picker.
 */
#include "GameSceneFixture.h"

#include "android/setup/KorvanmereCoreSetupGameWizard.h"
#include "core/console/ConsoleCommandsDatabase.h"
#include "mods/core/Mod.h"
#include "mods/core/ModManager.h"
#include "mods/settings/ModSettings.h"
#include "mods/settings/ModSettingsChange.h"
#include "mods/settings/ModSettingsWindow.h"
#include "mods/settings/Section.h"
#include "mods/ui/ModLoaderInterfaceWindow.h"
#include "ui/console/ConsoleObject.h"
#include "ui/console/ConsoleUI.h"
#include "ui/elements/Button.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/UIServices.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/WindowsServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace km {
namespace {

namespace fs = std::filesystem;

// The start-up scene with the options shown at start and The Lantern Fair's
// built package: the setup wizard's Mods button opens the mod list.
class ModWindowsWiringTest : public fixtures::GameSceneFixture
{
protected:
    static IUserInterfaceManager& Windows() { return KorvanmereUI::Instance()->UserInterfaceManager(); }
    template <typename W>
    static W* Top()
    {
        // Gives null both for an empty stack's null pointer and for a top window of another type,
        // so one assertion covers the two cases.
        return dynamic_cast<W*>(Windows().TopWindow());
    }
    // Waits are counted in frames of FrameTime, not in wall-clock time.
    static void Frames(int32_t count) { Engine::RunFrames(count, FrameTime); }
    static std::string ReadFile(const fs::path& path)
    {
        // A file that cannot be opened reads as an empty string, so the searches on the result
        // fail instead of throwing.
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
};

TEST_F(ModWindowsWiringTest, TheWizardOpensTheFairsListAndSettingsAndItsSwitchReachesTheGame)
{
    // The mod folder and the setting go in before the scene loads; ten frames later the wizard is
    // expected at its Options stage.
    UseModFolder(LanternFairFolder());
    KorvanmereCore::Settings().SetShowOptionsAtStart(true);
    SceneManager::LoadScene(0);
    Frames(10);
    auto* wizard = Top<KorvanmereCoreSetupGameWizard>();
    ASSERT_TRUE(wizard);
    ASSERT_EQ(wizard->CurrentStage(), SetupStages::Options);
    ASSERT_TRUE(wizard->ModsButton());
    EXPECT_TRUE(UIServices::ModGameVersionChecks);

    wizard->ModsButton()->TriggerMouseClick();
    Frames(3);
    auto* list = Top<ModLoaderInterfaceWindow>();
    ASSERT_TRUE(list) << "the Mods button opens the mod list";
    // The count is asserted first because the next line reads item 0.
    ASSERT_EQ(list->ModList().Count(), 1);
    EXPECT_EQ(list->ModList().GetItem(0).textLabel->Text(), "The Lantern Fair");
    // The expected label is built from the same text lookup the game offers, so a change of
    // wording does not break the test; the version number is fixed.
    EXPECT_EQ(list->ModVersionLabel().Text(), ModManager::GetText("modVersion") + ": 1.0.0");
    EXPECT_EQ(list->ModNoteLabel().Text(), ModManager::GetText("scriptsNotRun"));
    EXPECT_TRUE(list->ModSettingsButton().Enabled());
    EXPECT_FLOAT_EQ(list->ModSettingsButton().Position().y, 103.0f);

    // The fair's settings: its two sections, the lanterns lit; unticked and saved.
    list->ModSettingsButton_OnMouseClick();
    Frames(3);
    auto* settings = Top<ModSettingsWindow>();
    ASSERT_TRUE(settings);
    ASSERT_EQ(settings->Settings().Sections.Count(), 2);
    EXPECT_EQ(settings->Settings()[0]->Name(), "Fair");
    EXPECT_EQ(settings->Settings()[1]->Name(), "Advanced");
    ASSERT_EQ(settings->SectionTitles().size(), 2u);
    // Titles follow the order of the sections, so index 1 is the title of "Advanced".
    EXPECT_EQ(settings->SectionTitles()[1]->TextColor(), ModSettingsWindow::sectionTitleAdvColor);
    auto* lit = dynamic_cast<Checkbox*>(settings->Control("Fair", "LanternsLit"));
    ASSERT_TRUE(lit);
    EXPECT_TRUE(lit->IsChecked());
    lit->SetIsChecked(false);
    settings->SaveButton_OnMouseClick();
    Frames(2);
    const fs::path values = ModManager::ModDataDirectory() / "korvanmere.lantern-fair" / "modsettings.json";
    // The value is stored as the quoted text "False", not as a JSON boolean, and the search also
    // depends on the single space after the colon.
    EXPECT_NE(ReadFile(values).find("\"LanternsLit\": \"False\""), std::string::npos) << ReadFile(values);
    // Compares pointers: the list that opened the settings must be on top again, not a second
    // list.
    ASSERT_EQ(Top<ModLoaderInterfaceWindow>(), list);

    // Switched off and saved: "Mods.json" has it off.
    list->ModEnabledCheckBox().SetIsChecked(false);
    list->ModEnabledCheckBox_OnToggleState();
    list->SaveAndCloseButton_OnMouseClick();
    // Saving may raise questions before the list closes, so frames run one at a time, at most 30,
    // until the list has left the windows. A list that stays open is caught by the wizard
    // assertion after the loop.
    for (int32_t i = 0; i < 30 && Windows().ContainsWindow(list); ++i)
    {
        Frames(1);
        // A stage's question (stale folders, problems) is answered with its last button.
        if (auto* box = Top<KorvanmereMessageBox>(); box && !box->Buttons().empty())
            box->Buttons().back()->TriggerMouseClick();
    }
    ASSERT_EQ(Top<KorvanmereCoreSetupGameWizard>(), wizard);
    const std::string modsJson = ReadFile(ModManager::ModDataDirectory() / "Mods.json");
    const nlohmann::json json = nlohmann::json::parse(modsJson);
    EXPECT_NE(modsJson.find("The Lantern Fair"), std::string::npos);
    // Here the flag is a JSON boolean, unlike the quoted values in the settings file.
    EXPECT_NE(modsJson.find("\"Enabled\": false"), std::string::npos) << modsJson;

    wizard->PlayButton()->TriggerMouseClick();
    // Stops at the first frame with scene 1 active; the assertion after the loop reports a scene
    // that has not come within 120 frames.
    for (int32_t i = 0; i < 120 && SceneManager::activeSceneIndex() != 1; ++i)
        Frames(1);
    ASSERT_EQ(SceneManager::activeSceneIndex(), 1);
    Frames(5);
    // The fair is the one mod in the list, so index 0 can only mean the fair.
    EXPECT_TRUE(log.Contains("removing mod at index: 0"));
    EXPECT_TRUE(log.Contains("Mods with settings during play: "));
}

// The pause menu's hooks: the mods that take settings during play, and their live window.
TEST_F(ModWindowsWiringTest, ThePauseMenuListsAndOpensLiveSettings)
{
    UseModFolder(LanternFairFolder());
    ASSERT_TRUE(StartGame());
    // The first two hooks are called below, so an unset one stops the test here.
    ASSERT_TRUE(WindowsServices::LiveSettingsMods);
    ASSERT_TRUE(WindowsServices::OpenModSettings);
    ASSERT_TRUE(UIServices::CreateModListWindow);
    EXPECT_TRUE(WindowsServices::LiveSettingsMods().empty()) << "the fair hears no changes during play";
    EXPECT_TRUE(log.Contains("Mods with settings during play: none"));

    Mod* fair = ModManager::Instance()->GetMod("The Lantern Fair");
    ASSERT_TRUE(fair);
    int32_t calls = 0;
    // The callback refers to the local counter, which is why the test's last line takes it off the
    // mod again.
    fair->LoadSettingsCallback = [&calls](const ModSettings&, const ModSettingsChange&) { ++calls; };
    // The same hook gave an empty list a moment ago, so its answer follows the callback's presence
    // at the time of the call.
    EXPECT_EQ(WindowsServices::LiveSettingsMods(), std::vector<std::string>{"The Lantern Fair"});
    WindowsServices::OpenModSettings("The Lantern Fair");
    Frames(3);
    auto* settings = Top<ModSettingsWindow>();
    ASSERT_TRUE(settings);
    ASSERT_TRUE(settings->LiveChangeNote());
    // The reference form of dynamic_cast throws when the control is not a checkbox.
    dynamic_cast<Checkbox&>(*settings->Control("Fair", "LanternsLit")).SetIsChecked(false);
    settings->SaveButton_OnMouseClick();
    // No frame runs between the save and this check, so the callback has to be called from within
    // the save handler.
    EXPECT_EQ(calls, 1);
    fair->LoadSettingsCallback = nullptr;
}

// The console's change_modsettings opens the live window once the console is closed.
TEST_F(ModWindowsWiringTest, TheConsoleOpensLiveSettingsOnceItCloses)
{
    UseModFolder(LanternFairFolder());
    ASSERT_TRUE(StartGame());
    // Asked before a callback is set, the command answers with the refusal and has nothing to
    // open.
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("change_modsettings", {}),
              "There are no mods that support live changes to settings.");
    Mod* fair = ModManager::Instance()->GetMod("The Lantern Fair");
    ASSERT_TRUE(fair);
    // An empty body is enough, because it is having a callback that makes the mod eligible.
    fair->LoadSettingsCallback = [](const ModSettings&, const ModSettingsChange&) {};

    auto* console = SceneObject::Find(ConsoleObject::objectName)->GetComponent<ConsoleUI>();
    // This call toggles: it opens the console here, and the same call further down closes it.
    console->ToggleConsole(true);
    ASSERT_TRUE(console->isConsoleOpen());
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("change_modsettings", {}),
              "Found 1 mod(s) that support live changes to settings. Close the console to open settings window.");
    // These frames give a window the chance to appear, so that its absence means the request is
    // being held back.
    Frames(3);
    EXPECT_FALSE(Top<ModSettingsWindow>()) << "nothing opens while the console is open";
    console->ToggleConsole(true);
    Frames(3);
    // The mods to choose from first, then the chosen one's window.
    KorvanmereListPickerWindow* picker = Top<KorvanmereListPickerWindow>();
    ASSERT_TRUE(picker);
    ASSERT_EQ(picker->ListBox().Count(), 1);
    picker->ListBox().SelectIndex(0);
    // Acts on the current selection, so SelectIndex has to come first.
    picker->ListBox().UseSelectedItem();
    Frames(1);
    ASSERT_TRUE(Top<ModSettingsWindow>());
    EXPECT_TRUE(Top<ModSettingsWindow>()->LiveChangeNote());
    fair->LoadSettingsCallback = nullptr;
}

} // namespace
} // namespace km

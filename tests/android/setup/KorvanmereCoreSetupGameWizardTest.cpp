/*
 * Takes the setup wizard through its stages, from the game folder to the resolution and the
 * options, and through a move of the data folder, by calling its handlers and stepping frames. The
 * fixture has texts, valid game data and display modes ready before Open pushes the window. A
 * validated folder together with ShowOptionsAtStart makes the wizard begin at the options, which
 * several tests use to skip the earlier stages. A handler asks for the next stage and a later
 * frame builds it, so a Frame comes before the stage is read. Message boxes are found as the top
 * window.
 */
#include "android/setup/KorvanmereCoreSetupGameWizard.h"

#include "windows/SettingsFixture.h"

#include "android/setup/FolderBrowser.h"
#include "core/app/AppPaths.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/KorvanmereCore.h"
#include "engine/scene/Object.h"
#include "engine/scene/SingleInstance.h"
#include "core/settings/SettingsManager.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "fixtures/EmptyArchives.h"
#include "fixtures/FileDamage.h"
#include "fixtures/LogCapture.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/UIServices.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <fmt/format.h>

namespace km {
namespace {

namespace fs = std::filesystem;

class SetupGameWizardTest : public fixtures::SettingsFixture
{
protected:
    SetupGameWizardTest()
    {
        // The wizard's texts and the sliders' lists, read by a new text manager.
        TextManager::Register();
        // The real texts are copied in, because tests compare the wizard's labels with whole
        // sentences.
        WriteFile(AppPaths::StreamingAssetsPath() / TextManager::textFolderName / "MainMenu.txt",
            ReadFile(SourceAsset("Text") / "MainMenu.txt"));
        // A text manager made earlier has not seen the file written above. It is destroyed at once
        // and its instance cleared, so that the next one to be created reads the new file.
        if (TextManager* early = SingleInstance<TextManager>::Find())
            Object::DestroyImmediate(&early->sceneObject());
        SingleInstance<TextManager>::Clear();
        LocalizationStore::Reset();
        WriteFolderWithVideos(Games() / "VESSA2");
        auto& headless = dynamic_cast<HeadlessPlatform&>(Platform::backend());
        // The resolution list is filled from these modes; the walk below picks index 1 and expects
        // 1280 x 720.
        headless.modes = {{800, 600, 60}, {1280, 720, 60}, {1920, 1080, 60}};
    }

    // A data folder that passes the validation with videos.
    static void WriteFolderWithVideos(const fs::path& folder)
    {
        WriteValidFolder(folder);
        // The files are empty, as their names and number are enough to pass: MOVIE00.VID,
        // MOVIE01.VID and so on, up to the least number the validator accepts.
        for (int32_t i = 0; i < KMValidator::minVidCount; ++i)
            fixtures::WriteTextFile(folder / fmt::format("MOVIE{:02}.VID", i), "");
    }

    fs::path Games() const { return Data() / "Games"; }

    // The wizard pushed and shown; its first stage is built in the second frame.
    KorvanmereCoreSetupGameWizard& Open()
    {
        // The fixture shares ownership, so tests can still use the wizard after the window manager
        // has let go of it.
        wizard = std::make_shared<KorvanmereCoreSetupGameWizard>(&ui->UserInterfaceManager());
        ui->UserInterfaceManager().PushWindow(wizard);
        Frame();
        Frame();
        return *wizard;
    }

    std::shared_ptr<KorvanmereCoreSetupGameWizard> wizard;
};

TEST_F(SetupGameWizardTest, WalksFromTheFolderToTheOptionsAndPlays)
{
    KorvanmereCoreSetupGameWizard& w = Open();
    ASSERT_EQ(w.CurrentStage(), SetupStages::GameFolder);
    ASSERT_NE(w.DesktopBrowser(), nullptr) << "the folder browser on the desktop";
    EXPECT_EQ(w.ImportBrowser(), nullptr);
    EXPECT_FALSE(w.DesktopBrowser()->ConfirmEnabled());

    // Walking to a folder without data, then to the one with it.
    w.DesktopBrowser()->OpenFolder((Games() / "VESSA2").string());
    // The data folder itself is not accepted: the wizard looks for VESSA2 inside the opened
    // folder, so its parent has to be chosen.
    EXPECT_FALSE(w.DesktopBrowser()->ConfirmEnabled());
    EXPECT_EQ(w.Vessa2Path(), "");
    w.DesktopBrowser()->OpenFolder(Games().string());
    EXPECT_TRUE(w.DesktopBrowser()->ConfirmEnabled());
    EXPECT_EQ(w.HelpLabel()->Text(), KorvanmereCoreSetupGameWizard::GetText("pathValidated"));
    EXPECT_EQ(w.Vessa2Path(), (Games() / "VESSA2").string());

    w.DesktopBrowser()->ConfirmButton_OnMouseClick();
    // The setting stores the parent, Games, whereas Vessa2Path names the data folder within it.
    EXPECT_EQ(KorvanmereCore::Settings().MyKorvanmerePath(), Games().string());
    Frame();
    ASSERT_EQ(w.CurrentStage(), SetupStages::Resolution);
    EXPECT_FALSE(w.BrowserPanel()->Enabled());

    // The resolution needs two clicks: Test applies, OK stores.
    w.ResolutionList()->SetSelectedIndex(1);
    w.ResolutionTestOrConfirmButton_OnMouseClick();
    EXPECT_EQ(w.TestOrConfirmButton()->Label().Text(), "OK");
    // A change of selection takes the button back from OK to Test, so a resolution that was never
    // tried cannot be stored. That is why two more clicks follow.
    w.ResolutionChanged(); // a list click in between
    EXPECT_EQ(w.TestOrConfirmButton()->Label().Text(), "Test");
    w.ResolutionTestOrConfirmButton_OnMouseClick();
    w.ResolutionTestOrConfirmButton_OnMouseClick();
    EXPECT_EQ(KorvanmereCore::Settings().ResolutionWidth(), 1280);
    EXPECT_EQ(KorvanmereCore::Settings().ResolutionHeight(), 720);
    Frame();
    ASSERT_EQ(w.CurrentStage(), SetupStages::Options);

    for (const char* key : {"alwayShowOptions", "vsync", "swapHealthAndFatigue", "invertMouseVertical",
             "leftHandWeapons", "playerNudity", "sdfFontRendering", "enableController"})
        EXPECT_NE(w.Option(key), nullptr) << key;
    EXPECT_NE(w.MouseSmoothingSlider(), nullptr);
    EXPECT_NE(w.WeaponSwingModeSlider(), nullptr);

    // Ticking the box changes only the control; the setting is written when the options are
    // confirmed.
    w.Option("vsync")->SetIsChecked(true);
    w.OptionsConfirmButton_OnMouseClick();
    EXPECT_TRUE(KorvanmereCore::Settings().VSync());
    Frame();
    // After one frame the load may still be pending or already be done, so either state counts.
    // Scene 1 is the game scene.
    EXPECT_TRUE(SceneManager::loadPending() || SceneManager::activeSceneIndex() == 1) << "Play loads the game scene";
}

TEST_F(SetupGameWizardTest, ADamagedArchiveIsNamedAndTheFolderCannotBeConfirmed)
{
    // The file is there but cut to 2 bytes, less than its 4-byte header, so a check for existence
    // alone would let it pass.
    fixtures::WriteFile(Games() / "VESSA2" / "MAPS.BSA", fixtures::CutTo(2).AppliedTo(fixtures::EmptyArchive("MAPS.BSA")));
    fixtures::LogCapture log;
    KorvanmereCoreSetupGameWizard& w = Open();
    w.DesktopBrowser()->OpenFolder(Games().string());
    EXPECT_EQ(w.HelpLabel()->Text(), "VESSA2 was found, but MAPS.BSA is damaged; copy it again from your game.");
    EXPECT_FALSE(w.DesktopBrowser()->ConfirmEnabled());
    // The folder was found, yet its path stays empty, so no later step can pick up damaged data.
    EXPECT_EQ(w.Vessa2Path(), "");
    // The player reads only which file to copy again; the sizes behind that verdict go to the log.
    EXPECT_TRUE(log.Contains(LogType::Warning, "holds a damaged MAPS.BSA: it is 2 bytes long, shorter than its "
                                               "4-byte header."));
}

TEST_F(SetupGameWizardTest, OpenedOverTheChosenFolderItSaysAtOnceWhatIsWrongThere)
{
    // The chosen folder lacks WOODS.WLD: the browser opens there, not at the
    // root, so the first line the player reads names the file.
    fs::remove(Games() / "VESSA2" / "WOODS.WLD");
    // Set before Open, since the wizard picks the browser's first folder as it builds the stage.
    // No OpenFolder call follows, so the help text comes from the opening itself.
    KorvanmereCore::Settings().SetMyKorvanmerePath(Games().string());
    KorvanmereCoreSetupGameWizard& w = Open();
    ASSERT_NE(w.DesktopBrowser(), nullptr);
    EXPECT_EQ(w.BrowserPath(), Games().string());
    EXPECT_EQ(w.HelpLabel()->Text(), "VESSA2 was found, but WOODS.WLD is missing.");
}

TEST_F(SetupGameWizardTest, PlayKeepsValuesItsControlsCannotShowUnlessChanged)
{
    KorvanmereCore::Settings().SetShowOptionsAtStart(true);
    WriteFolderWithVideos(Classic());
    // The folder is filled first, as it has to pass validation for the wizard to begin at the
    // options.
    core->ChangeVessa2Path(Classic().string());
    // A tick box knows two states and cannot stand for 2, and 0.37 is a value the slider cannot
    // show. Reading the controls back blindly would replace both.
    KorvanmereCore::Settings().SetHandedness(2);
    KorvanmereCore::Settings().SetMouseLookSmoothingFactor(0.37f);
    KorvanmereCoreSetupGameWizard& w = Open();
    ASSERT_EQ(w.CurrentStage(), SetupStages::Options) << "a validated folder and ShowOptionsAtStart";
    // Stages that were skipped are never built, so their panels are null; a stage that was
    // completed keeps its panel, merely disabled.
    EXPECT_EQ(w.BrowserPanel(), nullptr);
    EXPECT_EQ(w.ResolutionPanel(), nullptr);
    w.SaveOptionsAndContinue();
    EXPECT_EQ(KorvanmereCore::Settings().Handedness(), 2);
    // Compared exactly: a value that had gone through the slider and back would come out
    // different.
    EXPECT_EQ(KorvanmereCore::Settings().MouseLookSmoothingFactor(), 0.37f);

    // Now the player has changed the control, so its value wins and the stored 2 becomes 1.
    w.Option("leftHandWeapons")->SetIsChecked(true);
    w.SaveOptionsAndContinue();
    EXPECT_EQ(KorvanmereCore::Settings().Handedness(), 1);
}

TEST_F(SetupGameWizardTest, UntickingAlwaysShowOptionsExplainsBeforePlaying)
{
    KorvanmereCore::Settings().SetShowOptionsAtStart(true);
    WriteFolderWithVideos(Classic());
    core->ChangeVessa2Path(Classic().string());
    KorvanmereCoreSetupGameWizard& w = Open();
    ASSERT_EQ(w.CurrentStage(), SetupStages::Options);
    w.Option("alwayShowOptions")->SetIsChecked(false);
    w.OptionsConfirmButton_OnMouseClick();
    // Play does not go ahead yet: the box lies on top of the wizard, and the save waits until it
    // is closed.
    auto* box = dynamic_cast<KorvanmereMessageBox*>(ui->UserInterfaceManager().TopWindow());
    ASSERT_NE(box, nullptr) << "the explanation box";
    EXPECT_TRUE(KorvanmereCore::Settings().ShowOptionsAtStart()) << "not saved yet";
    const std::shared_ptr<KorvanmereMessageBox> keep = box->shared_from_this(); // outlives its pop
    keep->CloseWindow();
    EXPECT_FALSE(KorvanmereCore::Settings().ShowOptionsAtStart());
}

TEST_F(SetupGameWizardTest, TheOptionsStageShowsRestartAndModsOnlyWhenTheyApply)
{
    KorvanmereCore::Settings().SetShowOptionsAtStart(true);
    // Switching the mod system off is what removes the Mods button; the restart button does not
    // depend on it.
    KorvanmereCore::Settings().SetMirrex_ModSystem(false);
    WriteFolderWithVideos(Classic());
    core->ChangeVessa2Path(Classic().string());
    KorvanmereCoreSetupGameWizard& w = Open();
    ASSERT_EQ(w.CurrentStage(), SetupStages::Options);
    EXPECT_EQ(w.ModsButton(), nullptr);
    ASSERT_NE(w.RestartButton(), nullptr);
    std::vector<int32_t> loaded;
    // The list is declared before the connection, so it is still there when the listener goes at
    // the end of the test.
    auto connection = SceneManager::sceneLoaded().Add([&loaded](int32_t index) { loaded.push_back(index); });
    w.RestartButton_OnMouseClick();
    Frame();
    // Restart forgets the chosen folder, so the start-up scene begins again with the choice of
    // one.
    EXPECT_EQ(KorvanmereCore::Settings().MyKorvanmerePath(), "");
    EXPECT_EQ(loaded, (std::vector<int32_t>{0})) << "the start-up scene again";
}

TEST_F(SetupGameWizardTest, PlayAsksAboutAnIncompatibleModAndLogsAnUnreadableOne)
{
    KorvanmereCore::Settings().SetShowOptionsAtStart(true);
    WriteFolderWithVideos(Classic());
    core->ChangeVessa2Path(Classic().string());
    using Check = UIServices::GameVersionCheck;
    // The third answer, No, is left out at first, to show that neither of these two stops the game
    // from starting.
    std::vector<UIServices::ModVersionCheck> mods = {{"Old Roads", Check::Unknown}, {"Fine Mod", Check::Yes}};
    // The hook refers to the local vector and copies it on each call, so a mod added later is seen
    // by the next save.
    UIServices::ModGameVersionChecks = [&mods] { return std::optional(mods); };
    KorvanmereCoreSetupGameWizard& w = Open();
    ASSERT_EQ(w.CurrentStage(), SetupStages::Options);
    fixtures::LogCapture log;
    w.SaveOptionsAndContinue();
    EXPECT_TRUE(log.Contains(LogType::Warning,
        "Unknown format for property \"KMCore_Version\" of mod Old Roads. Please use x.y.z version"));
    EXPECT_EQ(ui->UserInterfaceManager().TopWindow(), wizard.get()) << "an unreadable version never blocks";

    mods.push_back({"Too New", Check::No});
    w.SaveOptionsAndContinue();
    // Too New is the only mod added since the last save, so the box is due to its answer No; Old
    // Roads still only logs a line.
    auto* box = dynamic_cast<KorvanmereMessageBox*>(ui->UserInterfaceManager().TopWindow());
    ASSERT_NE(box, nullptr) << "the incompatible mod asks";
    // The hook is static and would outlive the vector it refers to, so it is taken away while that
    // still exists.
    UIServices::ModGameVersionChecks = nullptr;
    box->shared_from_this()->CloseWindow();

    // Empties the capture, so that the line looked for next can only come from this click.
    log.Clear();
    // With no mod list window to open, the click leaves a line in the log and opens nothing.
    w.ModsButton_OnOnMouseBlick();
    EXPECT_TRUE(log.Contains("No mod list window"));
}

TEST_F(SetupGameWizardTest, ChangeMovesTheDataFolderAndRestartsOnce)
{
    KorvanmereCore::Settings().SetShowOptionsAtStart(true);
    WriteFolderWithVideos(Classic());
    core->ChangeVessa2Path(Classic().string());
    KorvanmereCoreSetupGameWizard& w = Open();
    ASSERT_EQ(w.CurrentStage(), SetupStages::Options);
    ASSERT_NE(w.SettingsPathLabel(), nullptr);
    EXPECT_EQ(w.SettingsPathLabel()->Text(), KorvanmereCoreApplication::PersistentDataPath().string());
    EXPECT_FALSE(w.DataPathProgressPanel()->Enabled());

    w.ChangeDataPathButton_OnMouseClick();
    auto* question = dynamic_cast<KorvanmereMessageBox*>(ui->UserInterfaceManager().TopWindow());
    ASSERT_NE(question, nullptr) << "Change asks first";
    // Closing the question without an answer starts no move. It also leaves the wizard on top
    // again, which the check during the move relies on.
    question->shared_from_this()->CloseWindow();

    const fs::path target = Data() / "MovedData";
    std::vector<int32_t> loaded;
    auto connection = SceneManager::sceneLoaded().Add([&loaded](int32_t index) { loaded.push_back(index); });
    // Called directly with a target, which skips the question and the choice of a folder.
    w.ApplyDataPathChange(target.string(), false);
    // The flag is set within the call, before a frame runs, so a second click has no gap to slip
    // through.
    EXPECT_TRUE(w.DataPathChangeInProgress());
    EXPECT_TRUE(w.DataPathProgressPanel()->Enabled());
    w.ChangeDataPathButton_OnMouseClick();
    EXPECT_EQ(ui->UserInterfaceManager().TopWindow(), wizard.get()) << "Change during a move does nothing";
    // Frames run until the first scene load is reported, for at most 200 steps of 0.05 seconds, or
    // 10 seconds of game time.
    for (int32_t i = 0; i < 200 && loaded.empty(); ++i)
        Frame(0.05f);
    EXPECT_EQ(loaded, (std::vector<int32_t>{0})) << "the restart reloads the start-up scene once";
    // The record holds the resolved path, so the expected one is resolved too; otherwise a
    // temporary folder reached through a symbolic link would differ in text while being the same
    // place.
    EXPECT_EQ(KorvanmereCoreApplication::CustomPersistentDataPath(), fs::weakly_canonical(target).string());
    EXPECT_TRUE(fs::exists(target / "settings.ini") || !fs::is_empty(target));
}

} // namespace
} // namespace km

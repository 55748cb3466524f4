#include "GameSceneFixture.h"

#include "android/setup/FolderBrowser.h"
#include "android/setup/FolderBrowserAndroid.h"
#include "engine/platform/HeadlessPlatform.h"
#include "fixtures/FileDamage.h"
#include "engine/platform/Platform.h"
#include "android/setup/KorvanmereCoreSetupGameWizard.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/UIServices.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The first run as the game runs it: the start-up scene asks for the setup
// wizard, which the game has registered.
class SetupWizardWiringTest : public fixtures::GameSceneFixture
{
protected:
    static std::shared_ptr<KorvanmereCoreSetupGameWizard> Wizard()
    {
        return std::dynamic_pointer_cast<KorvanmereCoreSetupGameWizard>(
            KorvanmereUI::Instance()->UserInterfaceManager().TopWindowPtr());
    }
    static void Frames(int32_t count) { Engine::RunFrames(count, FrameTime); }
};

// A first run: no data folder, the interface's own fonts, the browser
// walked to the demo's folder, the resolution tried and kept, then Play.
TEST_F(SetupWizardWiringTest, WithoutADataFolderTheWizardFindsTheDemoAndPlays)
{
    KorvanmereCore::Settings().SetMyKorvanmerePath("");
    SceneManager::LoadScene(0);
    Frames(10);
    std::shared_ptr<KorvanmereCoreSetupGameWizard> wizard = Wizard();
    ASSERT_NE(wizard, nullptr) << "the start-up scene opens the wizard";
    ASSERT_EQ(wizard->CurrentStage(), SetupStages::GameFolder);
    ASSERT_NE(wizard->DesktopBrowser(), nullptr);

    wizard->DesktopBrowser()->OpenFolder(DemoFolder().string());
    EXPECT_TRUE(wizard->DesktopBrowser()->ConfirmEnabled()) << wizard->HelpLabel()->Text();
    wizard->DesktopBrowser()->ConfirmButton().TriggerMouseClick();
    Frames(2);
    ASSERT_EQ(wizard->CurrentStage(), SetupStages::Resolution);
    EXPECT_EQ(KorvanmereCore::Settings().MyKorvanmerePath(), DemoFolder().string());
    wizard->ResolutionList()->SetSelectedIndex(0);
    wizard->TestOrConfirmButton()->TriggerMouseClick();
    wizard->TestOrConfirmButton()->TriggerMouseClick();
    Frames(2);
    ASSERT_EQ(wizard->CurrentStage(), SetupStages::Options);
    wizard->PlayButton()->TriggerMouseClick();
    for (int32_t i = 0; i < 120 && SceneManager::activeSceneIndex() != 1; ++i)
        Frames(1);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1) << "Play starts the game";
}

// The phone's first run: the demo's ZIP imported into "Korvanmere", validated,
// and the wizard goes on to the resolution.
TEST_F(SetupWizardWiringTest, OnAPhoneTheDemoZipIsImportedAndValidated)
{
    KorvanmereCoreApplication::SetMobileProfile(true);
    KorvanmereCore::Settings().SetMyKorvanmerePath("");
    SceneManager::LoadScene(0);
    Frames(10);
    std::shared_ptr<KorvanmereCoreSetupGameWizard> wizard = Wizard();
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->CurrentStage(), SetupStages::GameFolder);
    ASSERT_NE(wizard->ImportBrowser(), nullptr) << "the import in the mobile profile";
    EXPECT_EQ(wizard->ImportBrowser()->Size(), Vector2(250.0f, 104.0f)) << "the browser's place and size";
    EXPECT_EQ(wizard->DesktopBrowser(), nullptr);

    const std::string zip = (DemoFolder() / "demo-data.zip").string();
    dynamic_cast<HeadlessPlatform&>(Platform::backend()).pickAnswers = {zip};
    wizard->ImportBrowser()->ImportDataButton().TriggerMouseClick();
    for (int32_t i = 0; i < 3000 && wizard->CurrentStage() == SetupStages::GameFolder; ++i)
        Frames(1);
    EXPECT_TRUE(log.Contains("Imported classic data: "));
    EXPECT_EQ(wizard->ImportBrowser()->PathLabel().Text(), zip) << "the label shows the ZIP's path";
    EXPECT_EQ(wizard->CurrentStage(), SetupStages::Resolution);
    EXPECT_TRUE(std::filesystem::is_directory(KorvanmereCoreApplication::PersistentDataPath() / "Korvanmere" / "VESSA2"));
}

// A classic folder copied from an old disk with one archive damaged: the
// start-up check reads each archive's header and table, so the game does
// not start into an empty world; the wizard opens over the folder and its
// help line names the file, as it names a missing one.
TEST_F(SetupWizardWiringTest, ADamagedArchiveOpensTheWizardNamingTheFile)
{
    const std::vector<fixtures::DamagedArchiveCase> cases = fixtures::DamagedArchiveCases();
    for (const fixtures::DamagedArchiveCase& c : cases)
    {
        const std::string what = c.fileName + " " + c.damage.what;
        if (&c != &cases.front())
        {
            ResetGame();
            Prepare();
        }
        const std::filesystem::path file = std::filesystem::path("VESSA2") / c.fileName;
        const std::filesystem::path mirror = DemoFolderWith(file, c.damage.AppliedTo(DemoFile(file)));
        KorvanmereCore::Settings().SetMyKorvanmerePath(mirror.string());
        log.Clear();
        SceneManager::LoadScene(0);
        Frames(10);
        EXPECT_EQ(SceneManager::activeSceneIndex(), 0) << what << ": no game over a damaged folder";
        std::shared_ptr<KorvanmereCoreSetupGameWizard> wizard = Wizard();
        ASSERT_NE(wizard, nullptr) << what;
        ASSERT_EQ(wizard->CurrentStage(), SetupStages::GameFolder) << what;
        EXPECT_EQ(wizard->HelpLabel()->Text(),
                  "VESSA2 was found, but " + c.fileName + " is damaged; copy it again from your game.")
            << what;
        EXPECT_FALSE(wizard->DesktopBrowser()->ConfirmEnabled()) << what;
        EXPECT_TRUE(log.Contains(LogType::Warning, "holds a damaged " + c.fileName + ": ")) << what;
    }
}

TEST_F(SetupWizardWiringTest, ShowOptionsAtStartOpensTheOptionsStageAndPlayStartsTheGame)
{
    ASSERT_TRUE(UIServices::CreateSetupGameWizard) << "registered by the game";
    KorvanmereCore::Settings().SetShowOptionsAtStart(true);
    SceneManager::LoadScene(0);
    Frames(10);
    std::shared_ptr<KorvanmereCoreSetupGameWizard> wizard = Wizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->CurrentStage(), SetupStages::Options);
    EXPECT_EQ(wizard->BrowserPanel(), nullptr);
    wizard->PlayButton()->TriggerMouseClick();
    for (int32_t i = 0; i < 120 && SceneManager::activeSceneIndex() != 1; ++i)
        Frames(1);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1) << "Play starts the game";
}

} // namespace
} // namespace km

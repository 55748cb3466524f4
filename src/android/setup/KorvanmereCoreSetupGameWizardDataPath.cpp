// The options stage's data folder block: the folder shown, Change with its
// questions, the move's progress bar, its errors and the restart.
#include "android/setup/DataFolderMove.h"
#include "android/setup/KorvanmereCoreSetupGameWizard.h"

#include "core/app/AndroidUtils.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/KorvanmereCore.h"
#include "core/content/RoutineManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "ui/elements/Button.h"
#include "ui/elements/Outline.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

// Lays out the data folder controls on the options panel and carries a folder change from the
// click to the restart. A click leads through a question and the folder picker to
// ApplyDataPathChange, which starts a routine and hands it a listener whose callbacks report back
// to this window. When the routine asks about overwriting, a Yes goes through ApplyDataPathChange
// a second time with the confirmation set. dataPathChangeInProgress keeps a second change from
// starting, and the alive token lets late callbacks notice that the window is gone.
void KorvanmereCoreSetupGameWizard::BuildDataPathBlock()
{
    // With HideLoginName set, the path label and the Change button are not created and their
    // pointers stay null, so later code has to test settingsPathLabel before using it. The
    // progress panel below is built in either case.
    if (!KorvanmereCore::Settings().HideLoginName())
    {
        std::shared_ptr<Panel> block = KorvanmereUI::AddPanel(Rect(0.0f, 130.0f, 318.0f, 16.0f), optionsPanel.get());
        block->SetHorizontalAlignment(HorizontalAlignment::Center);
        std::shared_ptr<TextLabel> caption = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(),
            Vector2(0.0f, 0.0f), GetText("settingsFolder"), block.get());
        caption->SetHorizontalAlignment(HorizontalAlignment::Center);
        std::shared_ptr<Panel> pathBox = KorvanmereUI::AddPanel(Rect(0.0f, 7.0f, 268.0f, 10.0f), block.get());
        settingsPathLabel = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(0.0f, 1.0f),
            KorvanmereCoreApplication::PersistentDataPath().string(), pathBox.get());
        settingsPathLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
        // Four units narrower than the path box of 268, which leaves two on each side of a centred
        // path at full width.
        settingsPathLabel->SetMaxWidth(264);
        settingsPathLabel->SetShadowPosition(Vector2(0.0f, 0.0f));
        settingsPathLabel->SetTextColor(secondaryTextColor);
        settingsPathLabel->SetToolTip(DefaultToolTip());
        settingsPathLabel->SetToolTipText("Tap to open folder");
        settingsPathLabel->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { SettingsPathLabel_OnMouseClick(); })
            .Release();
        changeDataPathButton = KorvanmereUI::AddButton(Vector2(270.0f, 7.0f), Vector2(42.0f, 10.0f), block.get());
        changeDataPathButton->Label().SetText("Change");
        changeDataPathButton->SetBackgroundColor(Color(0.0f, 0.5f, 0.0f, 0.4f));
        changeDataPathButton->Outline().SetEnabled(true);
        changeDataPathButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) {
            ChangeDataPathButton_OnMouseClick();
        }).Release();
    }
    dataPathProgressPanel = KorvanmereUI::AddPanel(Rect(54.0f, 145.0f, 210.0f, 10.0f), optionsPanel.get());
    dataPathProgressPanel->SetBackgroundColor(Color(0.0f, 0.0f, 0.0f, 0.75f));
    dataPathProgressPanel->Outline().SetEnabled(true);
    dataPathProgressBarBg = KorvanmereUI::AddPanel(Rect(8.0f, 1.0f, 194.0f, 8.0f), dataPathProgressPanel.get());
    dataPathProgressBarBg->SetBackgroundColor(Color(0.6f, 0.6f, 0.6f, 1.0f));
    dataPathProgressBarBg->Outline().SetEnabled(true);
    // Starts with no width and sits one unit inside the grey bar on each side: the bar begins at
    // 8, 1 and the fill at 9, 2. SetDataPathProgress takes the same two units off the bar's size,
    // so the two must change together.
    dataPathProgressBarFill = KorvanmereUI::AddPanel(Rect(9.0f, 2.0f, 0.0f, 6.0f), dataPathProgressPanel.get());
    dataPathProgressBarFill->SetBackgroundColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    dataPathProgressText = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(0.0f, 1.0f), "",
        dataPathProgressPanel.get());
    dataPathProgressText->SetHorizontalAlignment(HorizontalAlignment::Center);
    dataPathProgressText->SetTextColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
    dataPathProgressText->SetShadowPosition(Vector2(0.0f, 0.0f));
    // Stays hidden until ApplyDataPathChange shows it; the listener's ended callback hides it
    // again.
    dataPathProgressPanel->SetEnabled(false);
}

void KorvanmereCoreSetupGameWizard::SettingsPathLabel_OnMouseClick()
{
    // Asks for the folder at the moment of the click and does not rely on the label's text.
    AndroidUtils::OpenFolder(KorvanmereCoreApplication::PersistentDataPath().string());
}

// The button handler captures nothing of the wizard, so the box can still be closed after the
// wizard has gone.
void KorvanmereCoreSetupGameWizard::ShowMessage(const std::string& text)
{
    auto box = std::make_shared<KorvanmereMessageBox>(uiManager, nullptr, true);
    box->SetText(text);
    box->AddButton(MessageBoxButtons::OK, true);
    box->OnButtonClick().Add([](KorvanmereMessageBox* sender, MessageBoxButtons) { sender->CloseWindow(); }).Release();
    box->Show();
}

void KorvanmereCoreSetupGameWizard::ChangeDataPathButton_OnMouseClick()
{
    // The flag covers a change begun by this window. Running also covers a move that outlived an
    // earlier wizard, for which a new window's flag would still be false.
    if (dataPathChangeInProgress || DataFolderMove::Running())
        return;
    // Read once and captured below, so the answer is judged by the question that was shown. No
    // means a reset to the default path when a custom folder is set, and nothing otherwise.
    const bool custom = KorvanmereCoreApplication::HasCustomPersistentDataPath();
    auto box = std::make_shared<KorvanmereMessageBox>(uiManager, nullptr, true);
    box->SetAllowCancel(true);
    if (custom)
    {
        box->SetText("Change data folder? Yes: choose a new folder. No: reset to default path. Cancel: do nothing.");
        box->AddButton(MessageBoxButtons::Yes);
        box->AddButton(MessageBoxButtons::No);
        box->AddButton(MessageBoxButtons::Cancel, true);
    }
    else
    {
        box->SetText("Change where Korvanmere Core stores data? Current data will be copied to the new folder and the "
                     "app will restart.");
        box->AddButton(MessageBoxButtons::Yes);
        box->AddButton(MessageBoxButtons::No, true);
    }
    // The handlers hold a raw this, so they carry a weak pointer to alive and test it before
    // touching the wizard. A plain expired test is enough because everything here runs on the main
    // thread.
    std::weak_ptr<bool> watch = alive;
    box->OnButtonClick().Add([this, watch, custom](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        // Closed before the test, so the box goes away even when the wizard no longer exists.
        sender->CloseWindow();
        if (watch.expired())
            return;
        if (button == MessageBoxButtons::Yes)
            AndroidUtils::PickFolder([this, watch](std::optional<std::string> path) {
                // Tested again because the picker answers later, and the wizard may have been
                // destroyed while the user was choosing.
                if (!watch.expired())
                    OnDataPathFolderPicked(path);
            });
        else if (button == MessageBoxButtons::No && custom)
            ApplyDataPathChange(KorvanmereCoreApplication::DefaultPersistentDataPath().string(), true);
    }).Release();
    box->Show();
}

// No value or an empty path means no folder was chosen, and nothing is changed.
void KorvanmereCoreSetupGameWizard::OnDataPathFolderPicked(const std::optional<std::string>& path)
{
    if (path && !path->empty())
        ApplyDataPathChange(*path, false, false);
}

void KorvanmereCoreSetupGameWizard::ApplyDataPathChange(const std::string& newPath, bool resetToDefault,
    bool overwriteConfirmed)
{
    // Checked again here because time passes between the click on Change and the answer from a box
    // or the picker.
    if (dataPathChangeInProgress || DataFolderMove::Running())
        return;
    // The flag and the panel are set before the routine starts, so an ended callback that came
    // during the start would still have the last word.
    dataPathChangeInProgress = true;
    if (dataPathProgressPanel)
        dataPathProgressPanel->SetEnabled(true);
    SetDataPathProgress(0, "Checking folder...");

    auto listener = std::make_shared<DataFolderMove::Listener>();
    std::weak_ptr<bool> watch = alive;
    listener->progress = [this, watch](float percent, const std::string& status) {
        if (!watch.expired())
            SetDataPathProgress(percent, status);
    };
    // The routine has to call this for every outcome that leaves the window open. Otherwise the
    // flag stays set and both Change and a confirmed overwrite return at their first check.
    listener->ended = [this, watch] {
        if (watch.expired())
            return;
        dataPathChangeInProgress = false;
        if (dataPathProgressPanel)
            dataPathProgressPanel->SetEnabled(false);
    };
    listener->needsAllFilesAccess = [this, watch] {
        if (!watch.expired())
            PromptForAllFilesAccess();
    };
    // Path and reset choice are captured by value, since the answer comes after this call has
    // returned and its reference parameters may be gone.
    listener->askOverwrite = [this, watch, newPath, resetToDefault](int32_t count) {
        if (!watch.expired())
            PromptForDataPathOverwrite(newPath, resetToDefault, count);
    };
    listener->failed = [this, watch](const std::string& message) {
        if (!watch.expired())
            ShowMessage("Could not use this folder:\n" + message);
    };
    listener->moved = [this, watch](const std::string& target) {
        if (!watch.expired() && settingsPathLabel)
            settingsPathLabel->SetText(target);
    };
    listener->restart = [this, watch] {
        if (!watch.expired())
            RestartAfterDataPathChange();
    };
    // The routine is hosted by the RoutineManager and not by the wizard, so it doesn't depend on
    // this window staying open. A host is created when there is none yet.
    RoutineManager* host = RoutineManager::Instance();
    if (!host)
        host = SceneObject::Create("RoutineManager")->AddComponent<RoutineManager>();
    host->StartRoutine(DataFolderMove::ApplyDataPathChangeRoutine(newPath, resetToDefault, overwriteConfirmed, listener));
}

// Yes only opens the system settings. The change is not resumed afterwards, so the user has to
// choose the folder again.
void KorvanmereCoreSetupGameWizard::PromptForAllFilesAccess()
{
    auto box = std::make_shared<KorvanmereMessageBox>(uiManager, nullptr, true);
    box->SetText("Android requires all files access to use this custom data folder. Grant Korvanmere Core all files "
                 "access, then choose the folder again.");
    box->AddButton(MessageBoxButtons::Yes);
    box->AddButton(MessageBoxButtons::No, true);
    box->OnButtonClick().Add([](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        sender->CloseWindow();
        if (button == MessageBoxButtons::Yes)
            AndroidUtils::OpenAllFilesAccessSettings();
    }).Release();
    box->Show();
}

void KorvanmereCoreSetupGameWizard::PromptForDataPathOverwrite(const std::string& newPath, bool resetToDefault,
    int32_t overwriteCount)
{
    auto box = std::make_shared<KorvanmereMessageBox>(uiManager, nullptr, true);
    box->SetText(DataFolderMove::OverwriteQuestion(overwriteCount));
    box->AddButton(MessageBoxButtons::Yes);
    box->AddButton(MessageBoxButtons::No, true);
    std::weak_ptr<bool> watch = alive;
    // Yes starts a fresh routine with the same arguments and the overwrite confirmed, which works
    // only once the first one has ended. No just closes the box.
    box->OnButtonClick().Add([this, watch, newPath, resetToDefault](KorvanmereMessageBox* sender,
                                 MessageBoxButtons button) {
        sender->CloseWindow();
        if (button == MessageBoxButtons::Yes && !watch.expired())
            ApplyDataPathChange(newPath, resetToDefault, true);
    }).Release();
    box->Show();
}

void KorvanmereCoreSetupGameWizard::SetDataPathProgress(float percent, const std::string& status)
{
    if (!dataPathProgressBarBg || !dataPathProgressBarFill || !dataPathProgressText)
        return;
    const Vector2 bar = dataPathProgressBarBg->Size();
    // The grey bar of 194 by 8 leaves 192 by 6 for the fill, so 50 percent gives a width of 96.
    // Clamping keeps the fill inside the bar for values below 0 or above 100.
    dataPathProgressBarFill->SetSize(Vector2(std::clamp(percent / 100.0f, 0.0f, 1.0f) * (bar.x - 2.0f), bar.y - 2.0f));
    dataPathProgressText->SetText(fmt::format("{} {:.0f}%", status, percent));
}

void KorvanmereCoreSetupGameWizard::RestartAfterDataPathChange()
{
    // The scene load after this is reached only if the restart call returns, and then takes the
    // app back to its first scene.
    AndroidUtils::RestartAndroid();
    SceneManager::LoadScene(0);
}

} // namespace km

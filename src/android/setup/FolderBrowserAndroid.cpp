/*
 * Runs the import from the click to the confirmed folder: the click starts a short countdown in
 * Update, the countdown opens the system picker, and the picked file goes to OnFilePicked, which
 * starts the import routine. The routine reports back through a listener whose callbacks set the
 * label, the bar and finally currentPath. Picker and routine can both finish after this panel is
 * gone, so their callbacks hold a weak reference to `alive` and check it before touching a member.
 */
#include "android/setup/FolderBrowserAndroid.h"

#include "android/setup/ClassicDataImport.h"
#include "core/content/RoutineManager.h"
#include "engine/Paths.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "ui/elements/Button.h"
#include "ui/elements/Outline.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace km {
namespace {

// Frames between the click and the picker, so that "Loading data..." is drawn first.
constexpr int32_t pickerDelayFrames = 4;

bool EndsInZip(std::string path)
{
    // The path is taken by value and lowered in place, so "Data.ZIP" matches. Going through
    // unsigned char matters: tolower is undefined for negative values, which bytes of non-ASCII
    // names can be.
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".zip") == 0;
}

} // namespace

FolderBrowserAndroid::FolderBrowserAndroid()
{
    const float w = std::max(Size().x, static_cast<float>(minWidth));
    const float h = std::max(Size().y, static_cast<float>(minHeight));
    SetSize(Vector2(w, h));

    pathLabel = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(2.0f, 2.0f), "", this);
    pathLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
    pathLabel->SetVerticalAlignment(VerticalAlignment::Middle);
    pathLabel->SetShadowPosition(Vector2(0.0f, 0.0f));
    pathLabel->SetMaxWidth(static_cast<int32_t>(w) - 4);

    importDataButton = KorvanmereUI::AddButton(Vector2(100.0f, 75.0f), Vector2(100.0f, 12.0f), this);
    importDataButton->SetHorizontalAlignment(HorizontalAlignment::Center);
    importDataButton->Outline().SetEnabled(true);
    importDataButton->Label().SetText(importDataText);
    importDataButton->SetBackgroundColor(importDataButtonColor);
    importDataButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { ImportDataButton_OnMouseClick(); })
        .Release();

    const Vector2 barSize(w - 20.0f, 10.0f);
    progressBarBg = KorvanmereUI::AddPanel(Rect(w - barSize.x + 15.0f, h - 40.0f, barSize.x, barSize.y), this);
    progressBarBg->SetBackgroundColor(Color(0.6f, 0.6f, 0.6f, 1.0f));
    progressBarBg->Outline().SetEnabled(true);
    progressBarFill = KorvanmereUI::AddPanel(
        Rect(progressBarBg->Position().x + 1.0f, progressBarBg->Position().y + 1.0f, 0.0f, barSize.y - 2.0f), this);
    progressBarFill->SetBackgroundColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    progressText = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(w * 0.5f - 50.0f, h - 38.0f), "", this);
    progressText->SetHorizontalAlignment(HorizontalAlignment::Center);
    progressText->SetTextColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
    HideProgressBar();
}

bool FolderBrowserAndroid::ProgressShown() const
{
    return progressBarBg->Enabled();
}

void FolderBrowserAndroid::Update()
{
    Panel::Update();
    // Counts down from 4 and opens the picker on reaching 0. The first test keeps an idle counter
    // at 0 instead of letting it run negative.
    if (importDataButtonWasClicked > 0 && --importDataButtonWasClicked == 0)
        PickVessa2Folder();
}

void FolderBrowserAndroid::ImportDataButton_OnMouseClick()
{
    // The countdown counts as busy too, since no import has been started yet at that point.
    if (ClassicDataImport::Running() || importDataButtonWasClicked > 0)
        return; // one import at a time
    SetPathLabelText("Loading data...");
    importDataButtonWasClicked = pickerDelayFrames;
}

void FolderBrowserAndroid::PickVessa2Folder()
{
    std::weak_ptr<bool> watch = alive;
    // No choice arrives as an empty path, which OnFilePicked answers by clearing "Loading
    // data...".
    Platform::PickFile("application/zip", [this, watch](std::optional<std::string> path) {
        if (!watch.expired())
            OnFilePicked(path.value_or(""));
    });
}

void FolderBrowserAndroid::OnFilePicked(const std::string& filePath)
{
    if (filePath.empty() || !EndsInZip(filePath))
    {
        SetPathLabelText("");
        return;
    }
    // Checked again, since another import may have started while the picker was open.
    if (ClassicDataImport::Running())
        return;
    ShowProgressBar();
    auto listener = std::make_shared<ClassicDataImport::Listener>();
    std::weak_ptr<bool> watch = alive;
    listener->progress = [this, watch](float percent, const std::string& status) {
        if (!watch.expired())
            SetProgress(percent, status);
    };
    listener->showProgress = [this, watch](bool shown) {
        if (watch.expired())
            return;
        if (shown)
            ShowProgressBar();
        else
            HideProgressBar();
    };
    listener->label = [this, watch](const std::string& text, bool error) {
        if (!watch.expired())
            error ? SetPathLabelText(text, errorColor) : SetPathLabelText(text);
    };
    listener->imported = [this, watch](const std::string& path) {
        if (watch.expired())
            return;
        // The order matters: a handler of OnPathChanged reads currentPath and may take
        // confirmEnabled back, and the setup wizard accepts OnConfirmPath only after its path
        // handler has approved the folder.
        currentPath = path;
        confirmEnabled = true;
        RaisePathChangedEvent();
        RaiseOnConfirmPathEvent();
    };
    listener->failed = [this, watch] {
        if (!watch.expired())
            confirmEnabled = false;
    };
    // The routine runs on the shared manager and not on this panel, so it can go on after the
    // panel has gone. A manager is created when none exists.
    RoutineManager* host = RoutineManager::Instance();
    if (!host)
        host = SceneObject::Create("RoutineManager")->AddComponent<RoutineManager>();
    host->StartRoutine(ClassicDataImport::ImportVessa2Routine(filePath, Paths::PersistentDataPath().string(),
        Paths::CachePath().string(), listener));
}

void FolderBrowserAndroid::SetPathLabelText(const std::string& text)
{
    // Resets the colour as well, so a text that follows a red error is not red.
    SetPathLabelText(text, KorvanmereUI::KorvanmereDefaultTextColor);
}

void FolderBrowserAndroid::SetPathLabelText(const std::string& text, const Color& color)
{
    pathLabel->SetText(text);
    pathLabel->SetTextColor(color);
}

void FolderBrowserAndroid::ShowProgressBar()
{
    // The casts give the initializer list one element type; Panel and TextLabel pointers would not
    // deduce a common one.
    for (BaseScreenComponent* part : {static_cast<BaseScreenComponent*>(progressBarBg.get()),
             static_cast<BaseScreenComponent*>(progressBarFill.get()), static_cast<BaseScreenComponent*>(progressText.get())})
        part->SetEnabled(true);
}

void FolderBrowserAndroid::HideProgressBar()
{
    for (BaseScreenComponent* part : {static_cast<BaseScreenComponent*>(progressBarBg.get()),
             static_cast<BaseScreenComponent*>(progressBarFill.get()), static_cast<BaseScreenComponent*>(progressText.get())})
        part->SetEnabled(false);
}

void FolderBrowserAndroid::SetProgress(float percent, const std::string& status)
{
    // The fill stays 1 unit inside the background on each side: a bar 180 wide at 50 percent gives
    // 0.5 * 178 = 89. Only the width is clamped to 0..100 percent; the text prints the value as
    // given, rounded to a whole number.
    const Vector2 bar = progressBarBg->Size();
    progressBarFill->SetSize(Vector2(std::clamp(percent / 100.0f, 0.0f, 1.0f) * (bar.x - 2.0f), bar.y - 2.0f));
    progressText->SetText(fmt::format("{} {:.0f}%", status, percent));
}

} // namespace km

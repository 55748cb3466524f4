#pragma once

#include "android/setup/FolderPickerPanel.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <memory>
#include <string>

namespace km {

class Button;
class TextLabel;

// The phone's import browser: one button picks a ZIP archive of the classic
// game with the system file picker and imports it (ClassicDataImport) into
// "Korvanmere" under the persistent folder, showing the progress and any
// error in red. A finished, validated import raises OnPathChanged, then
// OnConfirmPath. While an import runs the button is ignored. Main thread only.
class FolderBrowserAndroid : public FolderPickerPanel
{
public:
    static constexpr Color importDataButtonColor{0.0f, 0.5f, 0.0f, 0.4f};
    static constexpr Color errorColor{1.0f, 0.0f, 0.0f, 1.0f};

    FolderBrowserAndroid();

    // --- parts, for the owner and tests ---
    TextLabel& PathLabel() const { return *pathLabel; }
    Button& ImportDataButton() const { return *importDataButton; }
    Panel& ProgressBarFill() const { return *progressBarFill; }
    TextLabel& ProgressText() const { return *progressText; }
    bool ProgressShown() const;

    void Update() override;
    void ImportDataButton_OnMouseClick();
    void PickVessa2Folder();
    void OnFilePicked(const std::string& filePath);
    void SetPathLabelText(const std::string& text);
    void SetPathLabelText(const std::string& text, const Color& color);
    void ShowProgressBar();
    void HideProgressBar();
    void SetProgress(float percent, const std::string& status);

private:
    std::string importDataText = "Import Korvanmere Game Data";
    std::shared_ptr<TextLabel> pathLabel;
    std::shared_ptr<Button> importDataButton;
    std::shared_ptr<Panel> progressBarBg;
    std::shared_ptr<Panel> progressBarFill;
    std::shared_ptr<TextLabel> progressText;
    int32_t importDataButtonWasClicked = 0;
    // Outlives the element's import when the element goes first.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace km

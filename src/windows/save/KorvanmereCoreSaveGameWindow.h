#pragma once

#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "ui/windows/KorvanmerePopupWindow.h"
#include "ui/windows/MessageBoxButtons.h"
#include "ui/windows/SaveWindowMode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace km {

class BaseScreenComponent;
class Button;
class KorvanmereMessageBox;
class ListBox;
class Panel;
class TextBox;
class TextLabel;
class VerticalScrollBar;

// The window in which the player saves under a name of their choice or loads
// one of the saves of a character, newest first, with the selected save's
// version, folder and dates. Save mode writes through the save/load manager
// and returns to the HUD; load mode asks the manager (which may prompt about
// mods) and loads one or two frames later, the "loading" label shown
// meanwhile. Main thread only.
class KorvanmereCoreSaveGameWindow : public KorvanmerePopupWindow
{
public:
    using Modes = SaveWindowMode;

    static constexpr int32_t maxSaveNameCharacters = 26;
    static constexpr int32_t listRows = 16;
    static inline const Color mainPanelBackgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    static inline const Color namePanelBackgroundColor{0.2f, 0.2f, 0.2f, 1.0f};
    static inline const Color saveButtonBackgroundColor{0.0f, 0.5f, 0.0f, 0.4f};
    static inline const Color cancelButtonBackgroundColor{0.7f, 0.0f, 0.0f, 0.4f};
    static inline const Color savesListBackgroundColor{0.1f, 0.1f, 0.1f, 0.4f};
    static inline const Color savesListTextColor{0.8f, 0.8f, 0.8f, 1.0f};
    static inline const Color saveFolderColor{0.7f, 0.7f, 0.7f, 0.5f};
    static inline const Color classicButtonColor{0.2f, 0.2f, 0.0f, 1.0f};

    KorvanmereCoreSaveGameWindow(IUserInterfaceManager* uiManager, Modes mode,
                                 std::shared_ptr<IUserInterfaceWindow> previous = nullptr,
                                 bool displayMostRecentChar = false);
    ~KorvanmereCoreSaveGameWindow() override;

    Modes Mode() const { return mode; }
    const std::string& CurrentPlayerName() const { return currentPlayerName; }
    bool Loading() const { return loading; }

    Panel* MainPanel() const { return mainPanel.get(); }
    TextLabel* PromptLabel() const { return promptLabel.get(); }
    km::TextBox* SaveNameTextBox() const { return saveNameTextBox.get(); }
    ListBox* SavesList() const { return savesList.get(); }
    Button* GoButton() const { return goButton.get(); }
    Button* CancelButton() const { return cancelButton.get(); }
    Button* RenameButton() const { return renameSaveButton.get(); }
    Button* DeleteButton() const { return deleteSaveButton.get(); }
    Button* SwitchCharButton() const { return switchCharButton.get(); }
    Button* SwitchClassicButton() const { return switchClassicButton.get(); }
    Panel* ScreenshotPanel() const { return screenshotPanel.get(); }
    TextLabel* VersionLabel() const { return saveVersionLabel.get(); }
    TextLabel* FolderLabel() const { return saveFolderLabel.get(); }
    TextLabel* RealDateLabel() const { return saveTimeLabel.get(); }
    TextLabel* GameDateLabel() const { return gameTimeLabel.get(); }
    TextLabel* LoadingLabel() const { return loadingLabel.get(); }

    void Update() override;
    void OnPush() override;
    void OnPop() override;

    virtual void UpdateSavesList();
    virtual void UpdateSelectedSaveInfo();
    virtual void SaveGame();
    virtual void LoadGame();
    virtual void SetMode(Modes value);
    // A fill: the replacement texture of that name when a mod supplies one
    // (an element's or a button's), else the colour.
    virtual void SetBackground(BaseScreenComponent& element, const Color& color, const std::string& textureName);
    virtual void SetBackground(Button& button, const Color& color, const std::string& textureName);
    // Go, Return and a double-click on a row.
    virtual void SaveLoadEventHandler();
    virtual void SaveNameTextBox_OnType();
    virtual void SavesList_OnSelectItem();
    // With a row selected: an input box for the new name.
    virtual void RenameSaveButton_OnMouseClick();
    virtual void RenameSaveButton_OnGotUserInput(const std::string& newName);
    // With a row selected: asks before deleting.
    virtual void DeleteSaveButton_OnMouseClick();
    // Deletes the save named in the box; false when it names none.
    virtual bool ConfirmDelete();
    // A picker of the characters that have saves.
    virtual void SwitchCharButton_OnMouseClick();
    virtual void Picker_OnItemPicked(const std::string& characterName);
    // The classic saves' window, when one is registered.
    virtual void SwitchClassicButton_OnMouseClick();
    // Shows the folder of the save named in the box in the file browser.
    virtual void SaveFolderLabel_OnMouseClick();

protected:
    void Setup() override;

private:
    static std::string Text(const std::string& key);
    std::string TypedName() const;
    // The window on top of the stack, drawn beneath a box this window opens.
    std::shared_ptr<IUserInterfaceWindow> Top() const;
    // A box over the window with the question, an empty row and two buttons
    // (no default); the handler closes it.
    void Ask(const std::string& question, MessageBoxButtons first, MessageBoxButtons second,
             std::function<void(KorvanmereMessageBox*, MessageBoxButtons)> onButton);

    Modes mode;
    bool displayMostRecentChar;
    std::string currentPlayerName;
    bool loading = false;
    int32_t loadingCountdown = 2;
    IMECompositionMode prevIME = IMECompositionMode::Auto;

    std::shared_ptr<Panel> mainPanel;
    std::shared_ptr<Panel> namePanel;
    std::shared_ptr<Panel> savesPanel;
    std::shared_ptr<Panel> screenshotPanel;
    std::shared_ptr<Panel> infoPanel;
    std::shared_ptr<TextLabel> promptLabel;
    std::shared_ptr<km::TextBox> saveNameTextBox;
    std::shared_ptr<ListBox> savesList;
    std::shared_ptr<VerticalScrollBar> savesScroller;
    std::shared_ptr<Button> renameSaveButton;
    std::shared_ptr<Button> deleteSaveButton;
    std::shared_ptr<Button> goButton;
    std::shared_ptr<Button> switchClassicButton;
    std::shared_ptr<Button> cancelButton;
    std::shared_ptr<Button> switchCharButton;
    std::shared_ptr<TextLabel> saveVersionLabel;
    std::shared_ptr<TextLabel> saveFolderLabel;
    std::shared_ptr<TextLabel> saveTimeLabel;
    std::shared_ptr<TextLabel> gameTimeLabel;
    std::shared_ptr<TextLabel> loadingLabel;
};

} // namespace km

#pragma once

#include "classic_data/text/TextFile.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/gui/GuiEvent.h"
#include "engine/math/Color.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/windows/KorvanmerePopupWindow.h"
#include "ui/windows/MessageBoxButtons.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Button;
class IMacroContextProvider;
class MultiFormatTextLabel;
class Panel;
class VerticalScrollBar;

// The game's standard dialog: a parchment panel centred over the window
// beneath it, with formatted text (macros expanded), an optional picture
// above the text and an optional row of classic buttons from "BUTTONS.RCI".
// Without buttons it closes on a click anywhere (when ClickAnywhereToClose
// is set) or on Return; with buttons Return fires the default button. A
// chained next box is shown when this one is dismissed, and closing the
// chained box closes this one too. The box never closes itself on a button:
// the OnButtonClick handler does (or does not).
//
// Keys: Return, keypad Enter and ExtraProceedBinding act when they are
// released after a press seen by the box, so a key already down when the
// box opened does not dismiss it. Clicks earlier than minTimePresented
// after Show, and clicks while the swing-weapon key is held, are ignored.
// Boxes are made with std::make_shared (Show pushes the box itself).
// Sizes are native units; the panel's sides snap to the parchment's 22-unit
// tiles. A line of text wider than 288 units (the widest box that fits the
// 320-unit screen) wraps by words, with or without `wrapText`. Main thread
// only.
class KorvanmereMessageBox : public KorvanmerePopupWindow, public std::enable_shared_from_this<KorvanmereMessageBox>
{
public:
    using Tokens = std::vector<TextFile::Token>;

    static constexpr const char* buttonsFilename = "BUTTONS.RCI";
    static constexpr float minTimePresented = 0.0833f;
    static constexpr int32_t minBoxWidth = 132;
    static constexpr int32_t wrappedTextWidth = 288;
    static constexpr int32_t wheelStep = 6;
    static constexpr int32_t singleButtonDrop = 11;
    static constexpr int32_t parchmentTile = 22;
    static constexpr int32_t minPanelSide = 44;

    // An empty box; `wrapText` wraps every line at 288 units (the box is then
    // always that wide); a top position of 0
    // or more places the box's top there instead of centring it.
    KorvanmereMessageBox(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous = nullptr,
                         bool wrapText = false, int32_t topPosition = -1);
    KorvanmereMessageBox(IUserInterfaceManager* uiManager, CommonMessageBoxButtons buttons, const Tokens& tokens,
                         std::shared_ptr<IUserInterfaceWindow> previous = nullptr,
                         IMacroContextProvider* mcp = nullptr);
    KorvanmereMessageBox(IUserInterfaceManager* uiManager, CommonMessageBoxButtons buttons, int32_t textId,
                         std::shared_ptr<IUserInterfaceWindow> previous = nullptr,
                         IMacroContextProvider* mcp = nullptr);
    KorvanmereMessageBox(IUserInterfaceManager* uiManager, CommonMessageBoxButtons buttons, const std::string& text,
                         std::shared_ptr<IUserInterfaceWindow> previous = nullptr);
    ~KorvanmereMessageBox() override;

    // Text, then the common buttons.
    void SetupBox(const Tokens& tokens, CommonMessageBoxButtons buttons, IMacroContextProvider* mcp = nullptr);
    void SetupBox(int32_t textId, CommonMessageBoxButtons buttons, IMacroContextProvider* mcp = nullptr);
    void SetupBox(const std::string& text, CommonMessageBoxButtons buttons, IMacroContextProvider* mcp = nullptr);

    // --- text ---
    void SetText(const std::string& text, IMacroContextProvider* mcp = nullptr);
    // One token per row, a new line between rows.
    void SetText(const std::vector<std::string>& rows, IMacroContextProvider* mcp = nullptr);
    void SetTextTokens(const Tokens& tokens, IMacroContextProvider* mcp = nullptr, bool expandMacros = true);
    // Classic text record `id` (nothing shown when the record is missing).
    void SetTextTokens(int32_t id, IMacroContextProvider* mcp = nullptr);
    void SetHighlightColor(const Color& color);
    // Shows at most `height` units of text with a scroll bar; 0 or less does nothing.
    void EnableVerticalScrolling(int32_t height);

    // --- buttons ---
    std::shared_ptr<Button> AddButton(MessageBoxButtons messageBoxButton, bool defaultButton = false);
    void AddCommonButtons(CommonMessageBoxButtons buttons);
    // The first button in row order marked default; nullptr when none.
    Button* GetDefaultButton() const;
    const std::vector<std::shared_ptr<Button>>& Buttons() const { return buttons; }
    // The dialog shortcut of a button; none (logged) for Counter, _12MON, _36MON.
    static KorvanmereShortcut::Buttons ToShortcutButton(MessageBoxButtons button);

    // --- settings ---
    int32_t ButtonSpacing = 32;
    int32_t ButtonTextDistance = 4;
    float TextScale = 1.0f;
    bool ClickAnywhereToClose = false;
    // A further key code that acts like Return (0: none).
    int32_t ExtraProceedBinding = 0;
    MessageBoxButtons SelectedButton() const { return selectedButton; }

    // --- showing and chaining ---
    // Sets up, lays out, pushes the box and records the time.
    void Show();
    void AddNextMessageBox(std::shared_ptr<KorvanmereMessageBox> box) { nextMessageBox = std::move(box); }
    const std::shared_ptr<KorvanmereMessageBox>& NextMessageBox() const { return nextMessageBox; }
    float PresentationTime() const { return presentationTime; }

    // --- elements ---
    Panel* MessagePanel() const { return messagePanel.get(); }
    Panel* ButtonPanel() const { return buttonPanel.get(); }
    Panel* ImagePanel() const { return imagePanel.get(); }
    Panel* ScrollingPanel() const { return scrollingPanel.get(); }
    MultiFormatTextLabel* Label() const { return label.get(); }
    VerticalScrollBar* ScrollBar() const { return scrollBar.get(); }

    // Raised when a button is activated, with the box and the button.
    Event<KorvanmereMessageBox*, MessageBoxButtons>& OnButtonClick() { return onButtonClick; }

    void Update() override;
    void OnPush() override;
    void OnPop() override;

    // A side of the parchment panel: above 44 rounded up to a multiple of 22, else 44.
    static int32_t SnapPanelSide(int32_t value);

protected:
    void Setup() override;

private:
    void EnsureSetup();
    void UpdatePanelSizes();
    void ActivateButton(Button& button);
    void ButtonKeyEvent(Button& button, const GuiEvent& event);
    void ClickToDismiss();
    void ShowNext();

    std::shared_ptr<Panel> messagePanel;
    std::shared_ptr<Panel> scrollingPanel;
    std::shared_ptr<MultiFormatTextLabel> label;
    std::shared_ptr<Panel> buttonPanel;
    std::shared_ptr<Panel> imagePanel;
    std::shared_ptr<VerticalScrollBar> scrollBar;
    std::vector<std::shared_ptr<Button>> buttons;
    std::shared_ptr<KorvanmereMessageBox> nextMessageBox;
    MessageBoxButtons selectedButton = MessageBoxButtons::Cancel;
    int32_t customYPos = -1;
    float presentationTime = 0.0f;
    bool boxSetup = false;
    bool buttonClicked = false;
    bool isActivateButtonDeferred = false;
    bool isNextMessageDeferred = false;
    int32_t lastScrollIndex = 0;
    int32_t currentScrollIndex = 0;
    std::vector<Connection> clickConnections;
    Event<KorvanmereMessageBox*, MessageBoxButtons> onButtonClick;
};

} // namespace km

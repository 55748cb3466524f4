#pragma once

#include "classic_data/text/TextFile.h"
#include "engine/Event.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km {

class IMacroContextProvider;
class MultiFormatTextLabel;
class Panel;
class TextBox;
class TextLabel;

// A popup that asks for one line of text: a prompt (classic text record or
// tokens, macros expanded) above a text box with an optional label before
// it. Return, keypad Enter or the on-screen keyboard's submit ends it: the
// box closes, the UI root's timeClosedInputMessageBox is set, and
// OnGotUserInput gets the text as typed (an empty text too). The input
// method's composition mode is switched on while the box is open and
// restored when it closes. Main thread only.
class KorvanmereInputMessageBox : public KorvanmerePopupWindow,
                                  public std::enable_shared_from_this<KorvanmereInputMessageBox>
{
public:
    using Tokens = std::vector<TextFile::Token>;

    KorvanmereInputMessageBox(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous = nullptr);
    KorvanmereInputMessageBox(IUserInterfaceManager* uiManager, int32_t textId, int32_t maxCharacters,
                              const std::string& textBoxLabel, bool useParchmentStyle, bool showAtTopOfScreen,
                              std::shared_ptr<IUserInterfaceWindow> previous);
    KorvanmereInputMessageBox(IUserInterfaceManager* uiManager, const Tokens* tokens, int32_t maxCharacters,
                              const std::string& textBoxLabel, bool useParchmentStyle,
                              std::shared_ptr<IUserInterfaceWindow> previous);
    ~KorvanmereInputMessageBox() override;

    void SetupBox(int32_t textId);
    void SetupBox(const Tokens* tokens);
    void SetTextTokens(int32_t id, IMacroContextProvider* mcp = nullptr);
    void SetTextTokens(const Tokens& tokens, IMacroContextProvider* mcp = nullptr);
    // Empty labels are ignored.
    void SetTextBoxLabel(const std::string& text);
    // Pushes the box (it must be made with std::make_shared).
    void Show();
    // Ends the input with the text (the text box's accept handler).
    void textBox_OnAcceptUserInputHandler(TextBox* sender, const std::string& text);

    km::TextBox& TextBox() const { return *textBox; }
    Panel* MessagePanel() const { return messagePanel.get(); }
    TextLabel* TextBoxLabel() const { return textBoxLabel.get(); }
    MultiFormatTextLabel* Prompt() const { return multiLineLabel.get(); }

    const Color& ParentPanelColor() const { return parentPanelColor; }
    void SetParentPanelColor(const Color& value);

    int32_t TextPanelDistanceX = 0;
    int32_t TextPanelDistanceY = 12;
    int32_t InputDistanceX = 0;
    int32_t InputDistanceY = 0;
    bool ClickAnywhereToClose = false;
    bool AllowIME = true;
    bool UseParchmentStyle() const { return useParchmentStyle; }
    bool ShowAtTopOfScreen() const { return showAtTopOfScreen; }

    Event<KorvanmereInputMessageBox*, const std::string&>& OnGotUserInput() { return onGotUserInput; }

    void Update() override;
    void OnPush() override;
    void OnPop() override;

protected:
    void Setup() override;

private:
    void UpdatePanelSizes();
    void EndInput(const std::string& text);

    std::shared_ptr<Panel> messagePanel;
    std::shared_ptr<Panel> textPanel;
    std::shared_ptr<MultiFormatTextLabel> multiLineLabel;
    std::shared_ptr<km::TextBox> textBox;
    std::shared_ptr<TextLabel> textBoxLabel;
    Color parentPanelColor = Color::clear();
    bool useParchmentStyle = true;
    bool showAtTopOfScreen = false;
    IMECompositionMode savedImeMode = IMECompositionMode::Auto;
    Event<KorvanmereInputMessageBox*, const std::string&> onGotUserInput;
};

} // namespace km

/*
 * Builds a popup that shows a prompt over a text box and hands the typed text to its listeners.
 * The constructors fill the widgets and flags first; Setup later hangs them under the message
 * panel and measures them, so whatever affects the layout has to be in place by then. Once the box
 * is pushed, Update polls the submit keys, and those keys, the click handler and the accept
 * handler all meet in EndInput, which closes the window before it raises the event.
 */
#include "ui/windows/KorvanmereInputMessageBox.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/time/Time.h"
#include "player/InputManager.h"
#include "text/macros/MacroHelper.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/TouchscreenKeyboardManager.h"
#include "ui/root/IUserInterfaceManager.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <algorithm>

namespace km {

// Makes the five widgets up front, so the setters and getters have something to work on before
// Setup runs. The other two constructors delegate here and then fill those widgets in.
KorvanmereInputMessageBox::KorvanmereInputMessageBox(IUserInterfaceManager* manager,
                                                     std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(manager, std::move(previous)), messagePanel(std::make_shared<Panel>()),
      textPanel(std::make_shared<Panel>()), multiLineLabel(std::make_shared<MultiFormatTextLabel>()),
      textBox(std::make_shared<km::TextBox>()), textBoxLabel(std::make_shared<TextLabel>())
{
}

// Setup reads the parchment and top-of-screen flags when it aligns and styles the panels, so they
// are stored here and nothing is laid out yet.
KorvanmereInputMessageBox::KorvanmereInputMessageBox(IUserInterfaceManager* manager, int32_t textId,
                                                     int32_t maxCharacters, const std::string& label,
                                                     bool parchment, bool atTop,
                                                     std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmereInputMessageBox(manager, std::move(previous))
{
    textBox->SetMaxCharacters(maxCharacters);
    useParchmentStyle = parchment;
    SetTextBoxLabel(label);
    showAtTopOfScreen = atTop;
    SetupBox(textId);
}

// Takes no position flag, so the box keeps the default and sits in the middle of the screen. A
// null token pointer is accepted and leaves the prompt unset.
KorvanmereInputMessageBox::KorvanmereInputMessageBox(IUserInterfaceManager* manager, const Tokens* tokens,
                                                     int32_t maxCharacters, const std::string& label,
                                                     bool parchment, std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmereInputMessageBox(manager, std::move(previous))
{
    textBox->SetMaxCharacters(maxCharacters);
    useParchmentStyle = parchment;
    SetTextBoxLabel(label);
    SetupBox(tokens);
}

KorvanmereInputMessageBox::~KorvanmereInputMessageBox() = default;

void KorvanmereInputMessageBox::SetupBox(int32_t textId) { SetTextTokens(textId, nullptr); }

void KorvanmereInputMessageBox::SetupBox(const Tokens* tokens)
{
    if (tokens)
        SetTextTokens(*tokens, nullptr);
}

void KorvanmereInputMessageBox::SetTextTokens(int32_t id, IMacroContextProvider* mcp)
{
    // Stays empty when there is no core, no text provider or no record with this id. The prompt is
    // then set to empty text and does not keep an earlier one.
    Tokens tokens;
    if (KorvanmereCore::HasInstance())
        if (const std::shared_ptr<ITextProvider>& provider = KorvanmereCore::Instance()->TextProvider())
            if (std::optional<Tokens> found = provider->GetRSCTokens(id))
                tokens = std::move(*found);
    SetTextTokens(tokens, mcp);
}

void KorvanmereInputMessageBox::SetTextTokens(const Tokens& tokens, IMacroContextProvider* mcp)
{
    // Macros are expanded in place, so the work is done on a copy and the caller's tokens keep
    // their macros.
    Tokens expanded = tokens;
    MacroHelper::ExpandMacros(expanded, mcp);
    multiLineLabel->SetText(expanded);
}

void KorvanmereInputMessageBox::SetTextBoxLabel(const std::string& text)
{
    if (!text.empty())
        textBoxLabel->SetText(text);
}

void KorvanmereInputMessageBox::SetParentPanelColor(const Color& value)
{
    // Kept as well as applied, because Setup paints the parent panel again from this field. A
    // colour chosen before the window is set up therefore survives.
    parentPanelColor = value;
    parentPanel->SetBackgroundColor(value);
}

void KorvanmereInputMessageBox::Show()
{
    // Pushing needs a shared owner to hand to the window stack. The lock gives null when no
    // shared_ptr owns the box.
    std::shared_ptr<KorvanmereInputMessageBox> self = weak_from_this().lock();
    if (!self)
    {
        Log::Error("KorvanmereInputMessageBox: a box not made with std::make_shared cannot be shown.");
        return;
    }
    // Without a manager the call ends quietly and nothing is shown.
    if (uiManager)
        uiManager->PushWindow(self);
}

void KorvanmereInputMessageBox::Setup()
{
    allowFreeScaling = false;
    // The style comes before UpdatePanelSizes at the end of Setup, which adds the panel's margins
    // to the size of the text.
    if (useParchmentStyle)
        KorvanmereUI::SetKorvanmerePopupStyle(KorvanmereUI::PopupStyle::Parchment, *messagePanel);

    // One alignment serves both the panel and the prompt inside it, so a box at the top of the
    // screen also has its prompt at the top of the panel.
    const VerticalAlignment vertical = showAtTopOfScreen ? VerticalAlignment::Top : VerticalAlignment::Middle;
    messagePanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    messagePanel->SetVerticalAlignment(vertical);
    // The flag is tested on each click and not at setup, so a caller may switch it while the box
    // is open. A click ends the input with whatever the text box holds at that moment.
    messagePanel->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) {
        if (ClickAnywhereToClose)
            EndInput(textBox->Text());
    }).Release();
    nativePanel->Components().Add(messagePanel);

    multiLineLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
    multiLineLabel->SetVerticalAlignment(vertical);
    messagePanel->Components().Add(multiLineLabel);
    messagePanel->Components().Add(textPanel);
    textPanel->Components().Add(textBoxLabel);
    textPanel->Components().Add(textBox);

    // The popup draws the dim colour over the window beneath; the box's own
    // parent colour stands instead.
    SetScreenDimColor(parentPanelColor);
    parentPanel->SetBackgroundColor(parentPanelColor);
    UpdatePanelSizes();
}

// Runs from Setup, so later changes to the prompt, label or distances do not move anything.
// Example with the default distances and margins of 10: a 150 by 20 prompt, a 30 wide label and a
// text box of at most 80 give a width of max(170, 110) = 170 and a height of 20 + 10 + 12 + 10 =
// 52, before both are snapped.
void KorvanmereInputMessageBox::UpdatePanelSizes()
{
    const Vector2 prompt = multiLineLabel->Size();
    const Vector2 labelSize = textBoxLabel->Size();
    int32_t width = 0;
    // A positive override on the text box replaces the measured width altogether; neither the
    // prompt nor the margins are added to it.
    if (textBox->WidthOverride() > 0)
        width = textBox->WidthOverride();
    else
        width = std::max(static_cast<int32_t>(prompt.x) + messagePanel->LeftMargin() + messagePanel->RightMargin(),
                         static_cast<int32_t>(textBox->MaxSize().x + labelSize.x) + InputDistanceX);
    const int32_t height = static_cast<int32_t>(prompt.y) + messagePanel->TopMargin() + TextPanelDistanceY +
                           messagePanel->BottomMargin();
    messagePanel->SetSize(Vector2(static_cast<float>(KorvanmereMessageBox::SnapPanelSide(width)),
                                  static_cast<float>(KorvanmereMessageBox::SnapPanelSide(height))));

    // The label starts below the prompt by the vertical gap, and the text box follows at the
    // label's right edge. With a 30 wide label and zero distances the text box starts at x = 30;
    // an empty label of no width puts it at 0.
    const Vector2 labelPosition(static_cast<float>(TextPanelDistanceX),
                                multiLineLabel->Position().y + prompt.y + static_cast<float>(TextPanelDistanceY));
    textBoxLabel->SetPosition(labelPosition);
    textBox->SetPosition(Vector2(labelPosition.x + labelSize.x + static_cast<float>(InputDistanceX),
                                 labelPosition.y + static_cast<float>(InputDistanceY)));
}

void KorvanmereInputMessageBox::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    if (AllowIME)
    {
        // OnPop puts this value back. Both methods test AllowIME, so it has to keep the same value
        // from push to pop for the two halves to match.
        savedImeMode = Input::imeCompositionMode();
        Input::SetImeCompositionMode(IMECompositionMode::On);
    }
}

void KorvanmereInputMessageBox::OnPop()
{
    KorvanmerePopupWindow::OnPop();
    if (AllowIME)
        Input::SetImeCompositionMode(savedImeMode);
}

void KorvanmereInputMessageBox::Update()
{
    KorvanmerePopupWindow::Update();
    // Submit keys count once the window has been set up; before that a Return is ignored.
    if (!IsSetup())
        return;
    InputManager& input = *InputManager::Instance();
    // The three sources share one condition, so two of them arriving in the same frame still end
    // the input once.
    if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter) ||
        TouchscreenKeyboardManager::SubmittedInput())
        EndInput(textBox->Text());
}

void KorvanmereInputMessageBox::textBox_OnAcceptUserInputHandler(km::TextBox*, const std::string& text)
{
    EndInput(text);
}

// The steps depend on their order: hold the box, copy the text, close, stamp the time, then raise
// the event. A listener that opens another window does so after this one was told to close, and it
// finds the closing time already set.
void KorvanmereInputMessageBox::EndInput(const std::string& text)
{
    // Kept alive until the caller has been told.
    std::shared_ptr<KorvanmereInputMessageBox> self = weak_from_this().lock();
    // Update and the click handler pass a reference to the text box's own string. The copy keeps
    // the text intact whatever closing does to the text box.
    const std::string typed = text;
    CloseWindow();
    if (KorvanmereUI* root = KorvanmereUI::Current())
        root->SetTimeClosedInputMessageBox(Time::realtimeSinceStartup());
    onGotUserInput.Raise(this, typed);
}

} // namespace km

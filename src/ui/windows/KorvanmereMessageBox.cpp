/*
 * Lays out and runs a message box with text, an optional row of buttons, an optional image and a
 * scroll bar for text above a height limit. Setting text or adding a button first makes sure the
 * panels exist and then measures everything again. After Show, clicks go to ClickToDismiss or a
 * button's handler, and keys go to Update or a button's keyboard event. Boxes linked through
 * nextMessageBox open on top of each other, and OnPop closes them again one after the other.
 */
#include "ui/windows/KorvanmereMessageBox.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "player/InputManager.h"
#include "scene/readers/TextureReplacement.h"
#include "text/macros/MacroHelper.h"
#include "ui/elements/Button.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TouchscreenKeyboardManager.h"
#include "ui/elements/VerticalScrollBar.h"
#include "ui/root/IUserInterfaceManager.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>
#include <array>

namespace km {

namespace {

// Indexed by the enum's numeric value, so the order here must follow the enum: value 3 gives
// "Yes". A surplus name does not compile, but a missing one leaves an empty name at the end.
constexpr std::array<std::string_view, messageBoxButtonCount> buttonNames = {
    "Accept", "Reject", "Cancel",    "Yes",    "No",     "OK",  "Male",   "Female", "Add",      "Delete",  "Edit",
    "Counter", "_12MON", "_36MON", "Copy", "Guilty", "NotGuilty", "Debate", "Lie", "Anchor", "Teleport"};

// Tests either the press or the release of the proceed keys, so Update can use one rule for both
// halves of a key stroke. An extra key of 0 means there is none.
bool ProceedKey(InputManager& input, int32_t extra, bool down)
{
    const auto test = [&](int32_t key) { return down ? input.GetKeyDown(key, true) : input.GetKeyUp(key, true); };
    const bool keys = down ? (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter))
                           : (input.GetKeyUp(KeyCode::Return) || input.GetKeyUp(KeyCode::KeypadEnter));
    return keys || (extra != 0 && test(extra));
}

} // namespace

std::string_view MessageBoxButtonName(MessageBoxButtons button)
{
    const auto index = static_cast<int32_t>(button);
    // An enum variable can hold a number outside its named values; such a number gives an empty
    // name and does not read past the array.
    return index >= 0 && index < messageBoxButtonCount ? buttonNames[static_cast<size_t>(index)] : std::string_view();
}

// A negative top position centres the box vertically when it is set up; 0 or more is used as its y
// position.
KorvanmereMessageBox::KorvanmereMessageBox(IUserInterfaceManager* manager,
                                           std::shared_ptr<IUserInterfaceWindow> previous, bool wrapText,
                                           int32_t topPosition)
    : KorvanmerePopupWindow(manager, std::move(previous)), messagePanel(std::make_shared<Panel>()),
      scrollingPanel(std::make_shared<Panel>()), label(std::make_shared<MultiFormatTextLabel>()),
      buttonPanel(std::make_shared<Panel>()), imagePanel(std::make_shared<Panel>()),
      scrollBar(std::make_shared<VerticalScrollBar>()), customYPos(topPosition)
{
    // However long a line, the box stays on the screen: a line wider than
    // the widest box holds wraps by words.
    label->SetFitWidth(wrappedTextWidth);
    if (wrapText)
    {
        label->SetWrapText(true);
        label->SetWrapWords(true);
        label->SetMaxTextWidth(wrappedTextWidth);
    }
}

// This constructor and the two after it set the box up while it is still being constructed.
// Virtual calls stay in this class at that stage, so an override of Setup in a derived class does
// not run from here.
KorvanmereMessageBox::KorvanmereMessageBox(IUserInterfaceManager* manager, CommonMessageBoxButtons commonButtons,
                                           const Tokens& tokens, std::shared_ptr<IUserInterfaceWindow> previous,
                                           IMacroContextProvider* mcp)
    : KorvanmereMessageBox(manager, std::move(previous))
{
    SetupBox(tokens, commonButtons, mcp);
}

KorvanmereMessageBox::KorvanmereMessageBox(IUserInterfaceManager* manager, CommonMessageBoxButtons commonButtons,
                                           int32_t textId, std::shared_ptr<IUserInterfaceWindow> previous,
                                           IMacroContextProvider* mcp)
    : KorvanmereMessageBox(manager, std::move(previous))
{
    SetupBox(textId, commonButtons, mcp);
}

KorvanmereMessageBox::KorvanmereMessageBox(IUserInterfaceManager* manager, CommonMessageBoxButtons commonButtons,
                                           const std::string& text, std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmereMessageBox(manager, std::move(previous))
{
    SetupBox(text, commonButtons);
}

KorvanmereMessageBox::~KorvanmereMessageBox() = default;

void KorvanmereMessageBox::SetupBox(const Tokens& tokens, CommonMessageBoxButtons commonButtons,
                                    IMacroContextProvider* mcp)
{
    // Text goes in before the buttons, because the first button adds its room to the height the
    // label has at that moment.
    SetTextTokens(tokens, mcp);
    AddCommonButtons(commonButtons);
}

void KorvanmereMessageBox::SetupBox(int32_t textId, CommonMessageBoxButtons commonButtons, IMacroContextProvider* mcp)
{
    SetTextTokens(textId, mcp);
    AddCommonButtons(commonButtons);
}

void KorvanmereMessageBox::SetupBox(const std::string& text, CommonMessageBoxButtons commonButtons,
                                    IMacroContextProvider* mcp)
{
    SetText(text, mcp);
    AddCommonButtons(commonButtons);
}

// ---------------------------------------------------------------- setup

void KorvanmereMessageBox::EnsureSetup()
{
    // Text and buttons are normally given before the window is pushed, so the panels are built on
    // first need and do not wait for the window's own setup.
    if (!boxSetup)
        Setup();
}

void KorvanmereMessageBox::Setup()
{
    // Set ahead of the early return, so the base class's flag is true whether the panels were
    // built now or by an earlier call. The separate boxSetup flag is what keeps them from being
    // added twice.
    SetIsSetup(true);
    if (boxSetup)
        return;
    boxSetup = true;
    allowFreeScaling = false;

    messagePanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    // Zero counts as a real position, the top edge; just the negative values mean centred.
    if (customYPos < 0)
        messagePanel->SetVerticalAlignment(VerticalAlignment::Middle);
    else
    {
        messagePanel->SetVerticalAlignment(VerticalAlignment::None);
        messagePanel->SetPosition(Vector2(messagePanel->Position().x, static_cast<float>(customYPos)));
    }
    KorvanmereUI::SetKorvanmerePopupStyle(KorvanmereUI::PopupStyle::Parchment, *messagePanel);
    // The margins stand even where the parchment could not be loaded.
    messagePanel->SetMargins(Margins::All, 10);
    nativePanel->Components().Add(messagePanel);

    scrollingPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    scrollingPanel->SetVerticalAlignment(VerticalAlignment::Top);
    scrollingPanel->OnMouseScrollUp.Add([this](BaseScreenComponent*) {
        // The wheel moves the bar and leaves the text to the bar's scroll handler, so wheel and
        // thumb share one path.
        scrollBar->SetScrollIndex(scrollBar->ScrollIndex() - wheelStep);
    }).Release();
    scrollingPanel->OnMouseScrollDown.Add([this](BaseScreenComponent*) {
        scrollBar->SetScrollIndex(scrollBar->ScrollIndex() + wheelStep);
    }).Release();
    // The label is added beside this panel and not inside it. This panel catches the mouse wheel
    // and later serves as the area the label is clipped to.
    messagePanel->Components().Add(scrollingPanel);

    label->SetHorizontalAlignment(HorizontalAlignment::Center);
    label->SetVerticalAlignment(VerticalAlignment::Middle);
    label->SetTextScale(TextScale);
    messagePanel->Components().Add(label);

    buttonPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    messagePanel->Components().Add(buttonPanel);
    imagePanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    imagePanel->SetVerticalAlignment(VerticalAlignment::Top);
    messagePanel->Components().Add(imagePanel);

    scrollBar->SetHorizontalAlignment(HorizontalAlignment::Right);
    scrollBar->SetVerticalAlignment(VerticalAlignment::Top);
    // Off until UpdatePanelSizes finds text taller than its limit.
    scrollBar->SetEnabled(false);
    // The label is moved by a difference and not to a position, so the previous index must be
    // saved before the new one is read. Going from index 2 to 5 passes 2 - 5 = -3, and going back
    // passes 3.
    scrollBar->OnScroll.Add([this] {
        lastScrollIndex = currentScrollIndex;
        currentScrollIndex = scrollBar->ScrollIndex();
        label->ChangeScrollPosition(lastScrollIndex - currentScrollIndex);
    }).Release();
    messagePanel->Components().Add(scrollBar);
}

// ----------------------------------------------------------------- text

void KorvanmereMessageBox::SetText(const std::string& text, IMacroContextProvider* mcp)
{
    SetText(std::vector<std::string>{text}, mcp);
}

void KorvanmereMessageBox::SetText(const std::vector<std::string>& rows, IMacroContextProvider* mcp)
{
    Tokens tokens;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        tokens.push_back(TextFile::CreateTextToken(rows[i]));
        // Line breaks go between rows and not after the last: two rows make text, break, text. No
        // rows at all make an empty token list.
        if (i + 1 < rows.size())
            tokens.push_back(TextFile::CreateFormatToken(TextFile::Formatting::NewLine));
    }
    SetTextTokens(tokens, mcp);
}

void KorvanmereMessageBox::SetTextTokens(const Tokens& tokens, IMacroContextProvider* mcp, bool expandMacros)
{
    // The panels must exist before the text is measured at the end of this method, so this comes
    // first even for a box that has not been shown.
    EnsureSetup();
    // Expansion changes the tokens in place; the copy leaves the caller's list as it was.
    Tokens expanded = tokens;
    if (expandMacros)
        MacroHelper::ExpandMacros(expanded, mcp);
    label->SetText(expanded);
    UpdatePanelSizes();
}

void KorvanmereMessageBox::SetTextTokens(int32_t id, IMacroContextProvider* mcp)
{
    EnsureSetup();
    // Remains empty when the core, the provider or the record is missing, and the box then has
    // empty text.
    Tokens tokens;
    if (KorvanmereCore::HasInstance())
        if (const std::shared_ptr<ITextProvider>& provider = KorvanmereCore::Instance()->TextProvider())
            if (std::optional<Tokens> found = provider->GetRSCTokens(id))
                tokens = std::move(*found);
    SetTextTokens(tokens, mcp);
}

void KorvanmereMessageBox::SetHighlightColor(const Color& color) { label->SetHighlightColor(color); }

void KorvanmereMessageBox::EnableVerticalScrolling(int32_t height)
{
    // Zero or a negative height is ignored, so an earlier limit stays in force.
    if (height <= 0)
        return;
    // The limit is stored before the layout runs, since UpdatePanelSizes compares it with the
    // text's full height to decide whether the bar is needed.
    label->SetMaxTextHeight(height);
    // The label's own height is capped at the visible height.
    if (label->ActualTextHeight() > height)
        label->SetSize(Vector2(label->Size().x, static_cast<float>(height)));
    UpdatePanelSizes();
}

// -------------------------------------------------------------- buttons

KorvanmereShortcut::Buttons KorvanmereMessageBox::ToShortcutButton(MessageBoxButtons button)
{
    using S = KorvanmereShortcut::Buttons;
    // Counter, _12MON and _36MON have no case here. They take the default branch, which logs a
    // message and gives no shortcut, so such a button is left to the mouse or to its role as
    // default.
    switch (button)
    {
    case MessageBoxButtons::Accept: return S::Accept;
    case MessageBoxButtons::Reject: return S::Reject;
    case MessageBoxButtons::Cancel: return S::Cancel;
    case MessageBoxButtons::Yes: return S::Yes;
    case MessageBoxButtons::No: return S::No;
    case MessageBoxButtons::OK: return S::OK;
    case MessageBoxButtons::Male: return S::Male;
    case MessageBoxButtons::Female: return S::Female;
    case MessageBoxButtons::Add: return S::Add;
    case MessageBoxButtons::Delete: return S::Delete;
    case MessageBoxButtons::Edit: return S::Edit;
    case MessageBoxButtons::Copy: return S::Copy;
    case MessageBoxButtons::Guilty: return S::Guilty;
    case MessageBoxButtons::NotGuilty: return S::NotGuilty;
    case MessageBoxButtons::Debate: return S::Debate;
    case MessageBoxButtons::Lie: return S::Lie;
    case MessageBoxButtons::Anchor: return S::Anchor;
    case MessageBoxButtons::Teleport: return S::Teleport;
    default:
        Log::Message("No shortcut for MessageBoxButton " + std::string(MessageBoxButtonName(button)));
        return S::None;
    }
}

std::shared_ptr<Button> KorvanmereMessageBox::AddButton(MessageBoxButtons messageBoxButton, bool defaultButton)
{
    EnsureSetup();
    // Keeps at most one default button: a new default takes the role from the others, while an
    // ordinary button leaves the present default in place.
    if (defaultButton)
        for (const std::shared_ptr<Button>& button : buttons)
            button->DefaultButton = false;

    // The enum value doubles as the record number in the button image file, so renumbering the
    // enum would change the pictures as well as the names.
    const int32_t record = static_cast<int32_t>(messageBoxButton);
    std::shared_ptr<Texture2D> texture = KorvanmereUI::GetTextureFromCifRci(buttonsFilename, record);
    // A button whose picture is missing gets no size, but it is still added and can be activated
    // by its hotkey or as the default.
    const Vector2 size = texture ? TextureReplacement::GetSize(*texture, buttonsFilename, record, 0) : Vector2(0, 0);

    std::shared_ptr<Button> button = KorvanmereUI::AddButton(Vector2(0, 0), size, buttonPanel.get());
    button->SetBackgroundTexture(texture);
    button->SetBackgroundTextureLayout(BackgroundLayout::StretchToFill);
    // ActivateButton reads this tag back to learn which button was chosen, and it looks for
    // exactly this type.
    button->SetTag(messageBoxButton);
    // The handlers belong to the button itself. Capturing the shared pointer would make the button
    // own itself and never be freed, so they take the raw one.
    Button* raw = button.get();
    button->OnMouseClick.Add([this, raw](BaseScreenComponent*, Vector2) {
        KorvanmereUI::Instance()->PlayOneShot(SoundClips::ButtonClick);
        ActivateButton(*raw);
    }).Release();
    button->DefaultButton = defaultButton;
    button->SetHotkey(KorvanmereShortcut::GetBinding(ToShortcutButton(messageBoxButton)));
    button->OnKeyboardEvent.Add([this, raw](BaseScreenComponent*, const GuiEvent& event) {
        ButtonKeyEvent(*raw, event);
    }).Release();

    buttons.push_back(button);
    // From the first button on cancelling is switched off, so that the box waits for one of its
    // buttons.
    SetAllowCancel(false);
    // Comes after the button joined the list, because the layout walks that list.
    UpdatePanelSizes();
    return button;
}

void KorvanmereMessageBox::AddCommonButtons(CommonMessageBoxButtons commonButtons)
{
    switch (commonButtons)
    {
    case CommonMessageBoxButtons::YesNo:
        AddButton(MessageBoxButtons::Yes);
        // No is the default, so Return on a yes/no box answers No.
        AddButton(MessageBoxButtons::No, true);
        break;
    case CommonMessageBoxButtons::AnchorTeleport:
        // Neither of these is a default, so Return activates no button in this box.
        AddButton(MessageBoxButtons::Anchor);
        AddButton(MessageBoxButtons::Teleport);
        break;
    case CommonMessageBoxButtons::Nothing:
        break;
    }
}

Button* KorvanmereMessageBox::GetDefaultButton() const
{
    for (const std::shared_ptr<Button>& button : buttons)
        if (button->DefaultButton)
            return button.get();
    return nullptr;
}

// Reports the choice and does not close the box; closing is left to the listeners. The clicked
// flag is set before the event and lets Update move on to the next chained box.
void KorvanmereMessageBox::ActivateButton(Button& button)
{
    // A handler that closes the box may drop the stack's last hold on it.
    const std::shared_ptr<KorvanmereMessageBox> self = weak_from_this().lock();
    buttonClicked = true;
    const auto* tag = std::any_cast<MessageBoxButtons>(&button.Tag());
    // A button whose tag was replaced by something else counts as Cancel.
    selectedButton = tag ? *tag : MessageBoxButtons::Cancel;
    onButtonClick.Raise(this, selectedButton);
}

// The press plays the sound and arms the button, and the release activates it. A release with no
// press seen by this box, such as a key held since before it opened, does nothing.
void KorvanmereMessageBox::ButtonKeyEvent(Button& button, const GuiEvent& event)
{
    if (event.type == GuiEventType::KeyDown)
    {
        KorvanmereUI::Instance()->PlayOneShot(SoundClips::ButtonClick);
        isActivateButtonDeferred = true;
    }
    else if (event.type == GuiEventType::KeyUp && isActivateButtonDeferred)
    {
        isActivateButtonDeferred = false;
        ActivateButton(button);
    }
}

// --------------------------------------------------------------- layout

int32_t KorvanmereMessageBox::SnapPanelSide(int32_t value)
{
    if (value <= minPanelSide)
        return minPanelSide;
    // Rounds up to a whole number of tiles. With a tile of 16, 33 becomes (33 + 15) / 16 * 16 =
    // 48, while 32 stays 32.
    return (value + parchmentTile - 1) / parchmentTile * parchmentTile;
}

// Works in a fixed order: button row, image, label height, row position, panel size, scrolling.
// Each step uses sizes set by the ones before it, and some sizes carry over from the previous
// pass.
void KorvanmereMessageBox::UpdatePanelSizes()
{
    // The button row, left to right.
    float x = 0.0f;
    float h = 0.0f;
    // Places the buttons from left to right with spacing between them but not after the last. With
    // a spacing of 10, widths of 32 and 40 start at 0 and 42 and make a row 82 wide.
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        Button& button = *buttons[i];
        button.SetPosition(Vector2(x, 0.0f));
        x += button.Size().x;
        if (i + 1 < buttons.size())
            x += static_cast<float>(ButtonSpacing);
        h = std::max(h, button.Size().y);
    }

    float ih = 0.0f;
    if (imagePanel->BackgroundTexture())
    {
        ih = imagePanel->Size().y;
        imagePanel->SetVerticalAlignment(VerticalAlignment::Top);
        label->SetVerticalAlignment(VerticalAlignment::Bottom);
        h += ih;
    }

    const float buttonPanelHeight = buttonPanel->Size().y;
    // Makes room for the buttons by growing the label, and just when the row has become taller
    // than the panel that holds it. Without an image, a first row 16 high and a text distance of 8
    // add 24; the next pass finds the panel already 16 high and adds nothing. The old height
    // therefore has to be read before SetSize below, or the label would not grow.
    if (h > buttonPanelHeight)
        label->ResizeY(label->Size().y + (h - buttonPanelHeight - ih) + static_cast<float>(ButtonTextDistance));
    buttonPanel->SetSize(Vector2(x, h));

    const float previousHeight = messagePanel->Size().y;
    if (!buttons.empty())
    {
        // The lower edge of a centred label is half the sum of panel and label height; the row
        // ends one bottom margin above it. With a panel of 100, a label of 60, buttons of 16 and a
        // margin of 10, y = 80 - 16 - 10 = 54.
        float y = (previousHeight + label->Size().y) / 2.0f - buttonPanel->Size().y -
                  static_cast<float>(messagePanel->BottomMargin());
        if (buttons.size() == 1)
            y += static_cast<float>(singleButtonDrop);
        buttonPanel->SetPosition(Vector2(buttonPanel->Position().x, y));
    }

    // The wider of button row and text decides. A row of 82, a label of 120 and margins of 10 give
    // 140, unless the minimum width is larger.
    const int32_t width =
        std::max(minBoxWidth, static_cast<int32_t>(std::max(x, label->Size().x)) + messagePanel->LeftMargin() +
                                  messagePanel->RightMargin());
    // The buttons are not counted here, because the label was already made taller for them;
    // counting them again would leave a gap.
    const int32_t height = static_cast<int32_t>(ih + label->Size().y) + messagePanel->TopMargin() +
                           messagePanel->BottomMargin();
    messagePanel->SetSize(Vector2(static_cast<float>(SnapPanelSide(width)), static_cast<float>(SnapPanelSide(height))));

    const int32_t maximum = label->MaxTextHeight();
    // A limit of 0 or less means no limit, and text that exactly meets its limit gets no bar. With
    // a limit of 100 and text 150 high, the visible part is 109 units and the bar covers 151.
    if (maximum > 0 && maximum < label->ActualTextHeight())
    {
        const float visible = static_cast<float>(maximum + 9);
        scrollingPanel->SetSize(Vector2(label->Size().x, visible));
        scrollBar->SetEnabled(true);
        scrollBar->SetSize(Vector2(8.0f, visible));
        scrollBar->SetTotalUnits(label->ActualTextHeight() + 1);
        scrollBar->SetDisplayUnits(maximum + 9);
        // As the label is not a child of the scrolling panel, it is told to clip itself to that
        // panel. The area is recomputed after both settings are in place.
        label->SetRestrictedRenderAreaCoordinateType(BaseScreenComponent::RestrictedRenderArea_CoordinateType::CustomParent);
        label->SetRestrictedRenderAreaCustomParent(scrollingPanel.get());
        label->UpdateRestrictedRenderArea();
    }
    else
    {
        // Undoes the branch above, so a box given shorter text loses the bar and the clipping from
        // its earlier content.
        scrollBar->SetEnabled(false);
        label->SetRestrictedRenderAreaCoordinateType(BaseScreenComponent::RestrictedRenderArea_CoordinateType::None);
        label->SetRestrictedRenderAreaCustomParent(nullptr);
        label->UpdateRestrictedRenderArea();
    }
}

// ------------------------------------------------------ show and chains

void KorvanmereMessageBox::Show()
{
    EnsureSetup();
    // Measures once more, so the button row is placed from the panel height that the last pass
    // settled on.
    UpdatePanelSizes();
    std::shared_ptr<KorvanmereMessageBox> self = weak_from_this().lock();
    if (!self)
    {
        Log::Error("KorvanmereMessageBox: a box not made with std::make_shared cannot be shown.");
        return;
    }
    if (uiManager)
        uiManager->PushWindow(self);
    // ClickToDismiss counts its minimum display time from here, so showing the same box again
    // starts a new wait.
    presentationTime = Time::realtimeSinceStartup();
}

void KorvanmereMessageBox::ShowNext()
{
    // The next box is pushed on top while this one stays on the stack beneath it; OnPop of the
    // upper box closes this one later.
    if (nextMessageBox)
        nextMessageBox->Show();
}

void KorvanmereMessageBox::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    // Dropping any old connections first keeps a box that is pushed again from reacting twice to
    // one click.
    clickConnections.clear();
    const auto dismiss = [this](BaseScreenComponent*, Vector2) { ClickToDismiss(); };
    clickConnections.push_back(parentPanel->OnMouseClick.Add(dismiss));
    clickConnections.push_back(parentPanel->OnRightMouseClick.Add(dismiss));
    clickConnections.push_back(parentPanel->OnMiddleMouseClick.Add(dismiss));
}

void KorvanmereMessageBox::OnPop()
{
    KorvanmerePopupWindow::OnPop();
    clickConnections.clear();
    // Closing a chained box closes the box it was chained to (the window
    // now on top), which raises that box's own close event once.
    const std::shared_ptr<IUserInterfaceWindow> previous = PreviousWindow();
    // For a chain A, B, C, closing C leaves B on top and closes it, and B's own OnPop then does
    // the same for A. The chain stops at a previous window that is not a message box, has no next
    // box or is not on top.
    auto* previousBox = dynamic_cast<KorvanmereMessageBox*>(previous.get());
    if (previousBox && previousBox->nextMessageBox && uiManager && uiManager->TopWindow() == previousBox)
        previousBox->CloseWindow();
}

void KorvanmereMessageBox::ClickToDismiss()
{
    // Ignores clicks made too soon after the box appeared, so a click begun before it was shown
    // does not dismiss it unread.
    if (Time::realtimeSinceStartup() - presentationTime < minTimePresented)
        return;
    InputManager* input = InputManager::Instance();
    // While the attack binding is held, clicks do not dismiss the box, which keeps a swing in
    // progress from closing it.
    if (input->GetKey(input->GetBinding(InputManager::Actions::SwingWeapon), true))
        return;
    if (!uiManager || uiManager->TopWindow() != this)
        return;
    // Closing pops the stack's hold on the box; it lives to the end of the close.
    const std::shared_ptr<KorvanmereMessageBox> self = weak_from_this().lock();
    // A following box takes precedence: a click moves on to it even when ClickAnywhereToClose is
    // off.
    if (nextMessageBox)
        ShowNext();
    else if (ClickAnywhereToClose)
        CloseWindow();
}

void KorvanmereMessageBox::Update()
{
    KorvanmerePopupWindow::Update();
    if (!boxSetup)
        return;

    const KorvanmereUI* root = KorvanmereUI::Current();
    // A key already used as part of a hotkey sequence must not also count as a proceed key. With
    // no UI root nothing is taken.
    const bool hotkeyTaken =
        root && root->HotkeySequenceProcessed() != HotkeySequence::HotkeySequenceProcessStatus::NotFound;
    bool proceed = false;
    if (!hotkeyTaken)
    {
        InputManager& input = *InputManager::Instance();
        if (ProceedKey(input, ExtraProceedBinding, true))
        {
            // The press just arms the box and the release acts. A box opened by that release has
            // seen no press of its own, so one key stroke cannot run through several chained
            // boxes.
            isNextMessageDeferred = true;
            return;
        }
        // Input submitted from the on-screen keyboard has no press and release to wait for, so it
        // proceeds at once.
        proceed = (isNextMessageDeferred && ProceedKey(input, ExtraProceedBinding, false)) ||
                  TouchscreenKeyboardManager::SubmittedInput();
        if (proceed)
        {
            isNextMessageDeferred = false;
            // Without buttons there is nothing to choose, so proceeding opens the next box or, at
            // the end of a chain, closes this one.
            if (buttons.empty())
            {
                if (nextMessageBox)
                    ShowNext();
                else
                    CloseWindow();
                return;
            }
            if (Button* defaultButton = GetDefaultButton())
            {
                KorvanmereUI::Instance()->PlayOneShot(SoundClips::ButtonClick);
                ActivateButton(*defaultButton);
            }
        }
    }
    // Passed either by a proceed key in this frame or by a button activated earlier with mouse or
    // hotkey. If no next box is set, the box stays open until a listener closes it.
    if (!proceed && !buttonClicked)
        return;
    if (nextMessageBox)
        ShowNext();
}

} // namespace km

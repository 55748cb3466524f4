/*
 * Builds a question box once, hidden, then reuses it for each question by refilling it and
 * switching its canvas on. Open stores the callbacks and sets captions, field and height; a click
 * reaches a Press handler, which calls Answer; Answer takes the callbacks out, closes the box and
 * only then runs them. The canvas's enabled flag is the only open or closed state, so clicks and
 * direct calls pass the same check.
 */
#include "android/touch/CanvasUIPopup.h"

#include "engine/Log.h"

namespace km {

// One handler class serves both buttons, told apart by yes_. The popup owns its handlers and
// cannot be copied or moved, so the reference stays valid for as long as they exist.
class CanvasUIPopup::Press : public CanvasPointerHandler
{
public:
    Press(CanvasUIPopup& popup, bool yes) : popup_(popup), yes_(yes) {}
    void OnPointerClick(const CanvasPointerEvent&) override { popup_.Answer(yes_); }

private:
    CanvasUIPopup& popup_;
    bool yes_;
};

namespace {

// anchorX is both anchor and pivot: 0 puts the button 24 units in from the panel's left edge, 1
// the same from the right. In a 520 wide panel the two 200 wide buttons leave a gap of 72.
CanvasRect* MakeButton(CanvasRect& panel, const char* name, float anchorX, const char* caption)
{
    CanvasRect* button = panel.AddChild(name);
    button->SetAnchorAndPivot({anchorX, 0});
    button->anchoredPosition = {anchorX < 0.5f ? 24.0f : -24.0f, 20};
    button->sizeDelta = {200, 56};
    button->showImage = true;
    button->color = {0.3f, 0.3f, 0.35f, 1};
    button->raycastTarget = true;
    button->text = caption;
    return button;
}

} // namespace

CanvasUIPopup::CanvasUIPopup()
{
    canvas.enabled = false;
    // The screen behind takes no presses while a question is open.
    CanvasRect& blocker = *canvas.root().AddChild("Blocker");
    blocker.anchorMin = {0, 0};
    blocker.anchorMax = {1, 1};
    blocker.sizeDelta = {0, 0};
    blocker.raycastTarget = true;
    blocker.handler = &swallow_;
    panel_ = blocker.AddChild("Panel");
    panel_->sizeDelta = {520, canvasHeightWithoutInputField};
    panel_->showImage = true;
    panel_->color = {0.1f, 0.1f, 0.12f, 0.95f};
    panel_->raycastTarget = true;
    message_ = panel_->AddChild("Message");
    message_->anchorMin = {0, 1};
    message_->anchorMax = {1, 1};
    message_->pivot = {0.5f, 1};
    message_->anchoredPosition = {0, -20};
    // The anchors span the panel's width, so -40 leaves a margin of 20 on either side.
    message_->sizeDelta = {-40, 150};
    yesButton_ = MakeButton(*panel_, "YesButton", 1, "Yes");
    noButton_ = MakeButton(*panel_, "NoButton", 0, "No");
    yesPress_ = std::make_unique<Press>(*this, true);
    noPress_ = std::make_unique<Press>(*this, false);
    yesButton_->handler = yesPress_.get();
    noButton_->handler = noPress_.get();
    inputFieldContainer_ = panel_->AddChild("InputFieldContainer");
    inputFieldContainer_->SetAnchorAndPivot({0.5f, 0});
    inputFieldContainer_->anchoredPosition = {0, 90};
    inputFieldContainer_->sizeDelta = {460, 40};
    inputFieldContainer_->active = false;
    inputField_ = std::make_unique<CanvasTextField>(*inputFieldContainer_, "InputField");
    inputField_->rect->anchorMin = {0, 0};
    inputField_->rect->anchorMax = {1, 1};
    inputField_->rect->sizeDelta = {0, 0};
    // The captions the buttons were made with are the defaults.
    defaultYesCaption_ = yesButton_->text;
    defaultNoCaption_ = noButton_->text;
}

CanvasUIPopup::~CanvasUIPopup() = default;

// Replacing an unanswered question drops its callbacks without running them.
void CanvasUIPopup::Open(std::string text, Action yesAction, Action noAction, std::string yesCaption,
                         std::string noCaption, bool showNoButton, InputAction inputAction)
{
    Log::Message("Touch question: " + text);
    canvas.enabled = true;
    message_->text = std::move(text);
    yesAction_ = std::move(yesAction);
    noAction_ = std::move(noAction);
    inputAction_ = std::move(inputAction);
    // The buttons keep the last question's captions, so an empty one has to restore the default:
    // after ShowOkay the yes button reads "Okay" until this puts "Yes" back.
    yesButton_->text = yesCaption.empty() ? defaultYesCaption_ : std::move(yesCaption);
    noButton_->text = noCaption.empty() ? defaultNoCaption_ : std::move(noCaption);
    noButton_->active = showNoButton;
    // Asks the member, because the parameter has already been moved from.
    const bool withField = static_cast<bool>(inputAction_);
    inputFieldContainer_->active = withField;
    inputField_->DeactivateInputField();
    if (withField)
    {
        // Cleared for each question, since Answer hands on whatever the field holds.
        inputField_->SetTextWithoutNotify({});
        inputField_->ActivateInputField();
    }
    panel_->sizeDelta.y = withField ? canvasHeightWithInputField : canvasHeightWithoutInputField;
}

// Closing is not answering: the callbacks stay stored but cannot run, as Answer returns while the
// box is closed, and the next Open overwrites them.
void CanvasUIPopup::Close()
{
    inputField_->DeactivateInputField();
    canvas.enabled = false;
}

void CanvasUIPopup::Answer(bool yes)
{
    if (!IsOpen())
        return;
    // The box closes before its work runs: that work may open it again.
    const std::string typed = inputField_->text();
    // Text, field state and callbacks are all taken into locals first, because the work run below
    // may call Open and overwrite the members.
    const bool withField = inputFieldContainer_->active;
    Action action = yes ? std::move(yesAction_) : std::move(noAction_);
    InputAction input = yes && withField ? std::move(inputAction_) : InputAction{};
    // A moved-from std::function has no specified content, so all three are emptied explicitly,
    // which also frees the callback not chosen. Doing this after the calls would wipe the
    // callbacks of a question opened by them.
    yesAction_ = {};
    noAction_ = {};
    inputAction_ = {};
    Close();
    // On yes with a field both callbacks run, the typed text first. The plain action still runs if
    // the input action has opened a new question, since it is a local.
    if (input)
        input(typed);
    if (action)
        action();
}

void CanvasUIPopup::OnYesPressed() { Answer(true); }
void CanvasUIPopup::OnNoPressed() { Answer(false); }

void CanvasUIPopup::Show(std::string text, std::string yesCaption, std::string noCaption, Action onYes, Action onNo)
{
    // Read before noCaption is moved into the call. An empty one hides the no button.
    const bool two = !noCaption.empty();
    Open(std::move(text), std::move(onYes), std::move(onNo), std::move(yesCaption), std::move(noCaption), two);
}

void CanvasUIPopup::ShowOkay(std::string text, Action onOkay) { Show(std::move(text), "Okay", {}, std::move(onOkay)); }

const std::string& CanvasUIPopup::Text() const { return message_->text; }
const std::string& CanvasUIPopup::YesCaption() const { return yesButton_->text; }
const std::string& CanvasUIPopup::NoCaption() const
{
    // The function returns a reference, so the empty caption for a hidden button needs storage
    // that outlives the call.
    static const std::string none;
    return noButton_->active ? noButton_->text : none;
}
bool CanvasUIPopup::IsNoButtonShown() const { return noButton_->active; }
bool CanvasUIPopup::IsInputFieldShown() const { return inputFieldContainer_->active; }
float CanvasUIPopup::Height() const { return panel_->sizeDelta.y; }

} // namespace km

#include "ui/elements/TouchscreenKeyboardManager.h"

#include "core/app/AScreen.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/SystemKeyboard.h"
#include "engine/routine/WaitForEndOfFrame.h"
#include "engine/scene/Handle.h"
#include "ui/elements/TextBox.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/IUserInterfaceWindow.h"

#include <algorithm>
#include <optional>

namespace km {

namespace {

struct KeyboardManagerState
{
    std::vector<TextBox*> boxes;
    bool submittedInput = false;
    Handle<TouchscreenKeyboardManager> instance;
};

KeyboardManagerState& State()
{
    static KeyboardManagerState state;
    return state;
}

// Where the primary pointer went down this frame (a finger, else the left
// button), in the engine's pixels from the bottom-left.
std::optional<Vector2> PrimaryPointerDown()
{
    for (int32_t i = 0; i < Input::touchCount(); ++i)
    {
        const Touch touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Began)
            return touch.position;
    }
    if (Input::GetMouseButtonDown(0))
    {
        const Vector3 mouse = Input::mousePosition();
        return Vector2(mouse.x, mouse.y);
    }
    return std::nullopt;
}

bool Holds(const Rect& rect, Vector2 point)
{
    const float width = rect.width == 0.0f ? TouchscreenKeyboardManager::ZeroWidthHitWidth : rect.width;
    return point.x >= rect.x && point.x < rect.x + width && point.y >= rect.y && point.y < rect.y + rect.height;
}

} // namespace

TouchscreenKeyboardManager* TouchscreenKeyboardManager::Instance() { return State().instance.Get(); }

// ------------------------------------------------------------ register

void TouchscreenKeyboardManager::RegisterTextbox(TextBox* box)
{
    if (box && !IsRegistered(box))
        State().boxes.push_back(box);
}

void TouchscreenKeyboardManager::UnregisterTextbox(TextBox* box)
{
    std::vector<TextBox*>& boxes = State().boxes;
    boxes.erase(std::remove(boxes.begin(), boxes.end(), box), boxes.end());
    if (TouchscreenKeyboardManager* manager = Instance(); manager && box && manager->currentTextbox == box)
        manager->ToggleKeyboardOff();
}

bool TouchscreenKeyboardManager::IsRegistered(const TextBox* box)
{
    const std::vector<TextBox*>& boxes = State().boxes;
    return std::find(boxes.begin(), boxes.end(), box) != boxes.end();
}

const std::vector<TextBox*>& TouchscreenKeyboardManager::RegisteredTextboxes() { return State().boxes; }

bool TouchscreenKeyboardManager::SubmittedInput() { return State().submittedInput; }

// ------------------------------------------------------------ keyboard

void TouchscreenKeyboardManager::ToggleKeyboardOn(TextBox* box)
{
    if (!box)
        return;
    currentTextbox = box;
    SystemKeyboard::Show(box->Text());
}

void TouchscreenKeyboardManager::ToggleKeyboardOff()
{
    currentTextbox = nullptr;
    SystemKeyboard::SetText({});
    SystemKeyboard::Hide();
}

bool TouchscreenKeyboardManager::IsKeyboardActive() const { return SystemKeyboard::visible() && currentTextbox; }

bool TouchscreenKeyboardManager::IsTextboxVisible(TextBox* box)
{
    if (!box)
        return false;
    const KorvanmereUI* root = KorvanmereUI::Current();
    const IUserInterfaceWindow* top = root ? root->UserInterfaceManager().TopWindow() : nullptr;
    if (!top)
        return false;
    const Panel* topPanel = top->ParentPanel();
    for (const BaseScreenComponent* element = box; element; element = element->Parent())
    {
        if (!element->Enabled())
            return false;
        const BaseScreenComponent* parent = element->Parent();
        if (parent && parent == topPanel)
            return true;
    }
    return false;
}

TextBox* TouchscreenKeyboardManager::TextboxAt(Vector2 point)
{
    for (TextBox* box : State().boxes)
        if (!box->ReadOnly() && IsTextboxVisible(box) && Holds(box->Rectangle(), point))
            return box;
    return nullptr;
}

// ------------------------------------------------------------ lifecycle

void TouchscreenKeyboardManager::Awake()
{
    if (TouchscreenKeyboardManager* existing = Instance(); existing && existing != this)
    {
        Log::Error("Extra instance of touchscreen keyboard manager singleton is present! Destroying self.");
        Destroy(this);
        return;
    }
    State().instance = this;
}

void TouchscreenKeyboardManager::Start()
{
    SystemKeyboard::Hide();
    changed = SystemKeyboard::changed().Add([this](const std::string& text) { OnFieldChanged(text); });
    submitted = SystemKeyboard::submitted().Add([this](const std::string&) { OnFieldSubmitted(); });
    ended = SystemKeyboard::ended().Add([this] { OnFieldEnded(); });
}

void TouchscreenKeyboardManager::Update()
{
    const std::optional<Vector2> pointer = PrimaryPointerDown();
    if (!pointer)
        return;
    // The boxes' rectangles run from the top-left.
    const Vector2 point(pointer->x, static_cast<float>(AScreen::height()) - pointer->y);
    if (TextBox* box = TextboxAt(point))
        ToggleKeyboardOn(box);
}

void TouchscreenKeyboardManager::OnDestroy()
{
    if (State().instance == this)
    {
        if (currentTextbox)
            ToggleKeyboardOff();
        State().instance.Reset();
    }
}

void TouchscreenKeyboardManager::OnFieldChanged(const std::string& text)
{
    Log::Message("dummy input changed: " + text);
    if (!currentTextbox)
        return;
    // Through the box's own typing, then back: what the box refused leaves the field too.
    currentTextbox->TypeTo(text);
    SystemKeyboard::SetText(currentTextbox->Text());
}

void TouchscreenKeyboardManager::OnFieldSubmitted()
{
    StartRoutine(RaiseSubmittedInput());
    ToggleKeyboardOff();
}

void TouchscreenKeyboardManager::OnFieldEnded() { ToggleKeyboardOff(); }

Routine TouchscreenKeyboardManager::RaiseSubmittedInput()
{
    // Seen by every update of the next frame, and only of that one.
    co_await WaitForEndOfFrame();
    State().submittedInput = true;
    co_await WaitForEndOfFrame();
    State().submittedInput = false;
}

void TouchscreenKeyboardManager::Reset() { State() = KeyboardManagerState{}; }

} // namespace km

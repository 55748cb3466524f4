/*
 * Runs the on-screen controls: it builds the canvases, sends touches to them, feeds the results to
 * the input classes and draws the controls over the game. Awake makes the canvases, the button
 * pool and the layouts manager; Start builds the editor's panel and loads a layout; then Update
 * handles touches and OnDrawGui paints. Edit mode is switched by one button, pauses the game and
 * saves the layout on leaving. Whenever touches stop counting, LetGoOfEverything has to run so
 * that no key stays held.
 */
#include "android/touch/TouchscreenInputManagerBehaviour.h"

#include "android/canvas/SpriteSheets.h"
#include "android/platform/AndroidScreenManager.h"
#include "android/layouts/TouchscreenLayoutsPanel.h"
#include "android/touch/TouchscreenButton.h"
#include "core/app/AScreen.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/gui/Gui.h"
#include "engine/render/Graphics.h"
#include "engine/render/GuiLabel.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/UpdateOrder.h"
#include "player/InputManager.h"
#include "player/TouchscreenInputManager.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>

namespace km {

namespace {

using TheInstance = SingleInstance<TouchscreenInputManagerBehaviour>;

// The editor's background: a tap on empty space stops editing.
class BackgroundTap : public CanvasPointerHandler
{
public:
    explicit BackgroundTap(TouchscreenInputManagerBehaviour& m) : manager(m) {}
    void OnPointerClick(const CanvasPointerEvent&) override { manager.OnEditControlsBackgroundClicked(); }
    TouchscreenInputManagerBehaviour& manager;
};

// Builds one floating stick. An anchorX of 0 puts its touch area at the left edge, 1 at the right,
// and the anchors span the full height. The stick is its own touch handler and is stored by
// address, so it must stay in place as long as the canvas uses it.
void SetUpJoystick(VirtualJoystick& stick, Canvas& canvas, const char* name, float anchorX)
{
    stick.rect = canvas.root().AddChild(name);
    stick.rect->anchorMin = {anchorX, 0};
    stick.rect->anchorMax = {anchorX, 1};
    stick.rect->pivot = {anchorX, 0.5f};
    stick.rect->sizeDelta = {100, 0};
    stick.rect->raycastTarget = true;
    stick.rect->handler = &stick;
    stick.background = stick.rect->AddChild("Background");
    stick.background->sizeDelta = {200, 200};
    stick.background->showImage = true;
    stick.background->color = {1, 1, 1, 0.6f};
    stick.knob = stick.background->AddChild("Knob");
    stick.knob->sizeDelta = {90, 90};
    stick.knob->showImage = true;
    stick.myCam = &canvas;
}

// Runs right after the input manager: hands it the custom actions of the frame.
class TouchscreenCustomActionRelay : public Component
{
protected:
    void Awake() override { UpdateOrder::Set<TouchscreenCustomActionRelay>(InputManager::updateOrder + 1); }
    void Update() override
    {
        if (auto* manager = sceneObject().GetComponent<TouchscreenInputManagerBehaviour>())
            manager->FlushCustomActions();
    }
};

// The floating sticks' ring and knob from the built-in sheet (none when it is missing).
void GiveJoystickPictures(VirtualJoystick& stick)
{
    // A sheet that fails to load is only logged. The sticks then have no sprite, DrawRect skips
    // their images, and touches work as before.
    try
    {
        for (const auto& sprite : SpriteSheets::LoadAll(TouchscreenButtonConfiguration::BuiltInSheet))
        {
            if (sprite.name == "stick_ring")
                stick.background->sprite = sprite;
            else if (sprite.name == TouchscreenButtonConfiguration::KnobSprite)
                stick.knob->sprite = sprite;
        }
    }
    catch (const std::exception& e)
    {
        Log::Message(std::string("Touch sticks without pictures: ") + e.what());
    }
}

} // namespace

// Buttons are pressed before the input manager's update, so a custom action waits here until the
// relay flushes it after that update.
void TouchscreenInputManagerBehaviour::QueueCustomAction(KeyBindings::Actions action)
{
    pendingActions_.push_back(action);
}

void TouchscreenInputManagerBehaviour::FlushCustomActions()
{
    if (InputManager::HasInstance())
        for (const auto action : pendingActions_)
            InputManager::Instance()->AddAction(action);
    // Cleared even without an input manager: such actions are dropped rather than delivered late.
    pendingActions_.clear();
}

TouchscreenInputManagerBehaviour* TouchscreenInputManagerBehaviour::Instance() { return TheInstance::Find(); }

void TouchscreenInputManagerBehaviour::Awake()
{
    // A second instance destroys its object and returns before it builds anything, so its layouts_
    // and buttonPool_ stay null; OnDestroy still runs for it.
    if (TouchscreenInputManagerBehaviour* existing = TheInstance::Current(); existing && existing != this)
    {
        Log::Error("Two TouchscreenInputManager singletons are present!");
        SceneObject::Destroy(&sceneObject());
        return;
    }
    TheInstance::Set(this);
    // The sticks' axes and the looking drag are written before the input manager reads them.
    UpdateOrder::Set<TouchscreenInputManagerBehaviour>(InputManager::updateOrder - 10);
    BuildCanvases();
    buttonPool_ = std::make_unique<TouchscreenButtonEnableDisableManager>(*this);
    layouts_ = std::make_unique<TouchscreenLayoutsManager>(*this);
    // SetCanvasSizes already ran inside BuildCanvases, before layouts_ existed, so the popup gets
    // its size here.
    layouts_->Popup().canvas.SetScreenSize(canvasSize_.x, canvasSize_.y);
    pendingActions_.reserve(KeyBindings::ActionCount);
    sceneObject().AddComponent<TouchscreenCustomActionRelay>();
}

void TouchscreenInputManagerBehaviour::BuildCanvases()
{
    SetCanvasSizes();
    buttonsParent = buttonsCanvas.root().AddChild("ButtonsParent");
    poolParent = buttonsCanvas.root().AddChild("ButtonPool");
    for (CanvasRect* r : {buttonsParent, poolParent})
    {
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 1};
        r->pivot = {0.5f, 0.5f};
        r->sizeDelta = {0, 0};
    }
    // Drawing skips an inactive rectangle together with its children, so pooled buttons parked
    // here stay invisible.
    poolParent->active = false;
    editControlsBackgroundButton = editControlsCanvas.root().AddChild("EditControlsBackground");
    editControlsBackgroundButton->anchorMin = {0, 0};
    editControlsBackgroundButton->anchorMax = {1, 1};
    editControlsBackgroundButton->sizeDelta = {0, 0};
    editControlsBackgroundButton->raycastTarget = true;
    // The handler gets only the plain pointer; backgroundTap_ owns the object and must live as
    // long as the background does.
    backgroundTap_ = std::make_unique<BackgroundTap>(*this);
    editControlsBackgroundButton->handler = backgroundTap_.get();
    selectedButtonOptionsPanel = editControlsCanvas.root().AddChild("SelectedButtonOptions");
    selectedButtonOptionsPanel->anchorMin = {0, 0};
    selectedButtonOptionsPanel->anchorMax = {1, 1};
    selectedButtonOptionsPanel->sizeDelta = {0, 0};
    selectedButtonOptionsPanel->active = false;
    SetUpJoystick(leftJoystick, joystickCanvas, "LeftJoystick", 0.0f);
    SetUpJoystick(rightJoystick, joystickCanvas, "RightJoystick", 1.0f);
    // Until a layout sets the modes, the right stick looks and the left one does not.
    rightJoystick.isInMouseLookMode = true;
}

// Gives the canvases the screen's size in pixels and remembers it, so that Update can notice a
// change. The popup belongs to layouts_, which is still null on the first call from Awake.
void TouchscreenInputManagerBehaviour::SetCanvasSizes()
{
    canvasSize_ = {static_cast<float>(AScreen::width()), static_cast<float>(AScreen::height())};
    for (Canvas* c : {&canvas, &buttonsCanvas, &joystickCanvas, &editControlsCanvas})
        c->SetScreenSize(canvasSize_.x, canvasSize_.y);
    if (layouts_)
        layouts_->Popup().canvas.SetScreenSize(canvasSize_.x, canvasSize_.y);
}

void TouchscreenInputManagerBehaviour::Start()
{
    editControlsCanvas.enabled = false;
    selectedButtonOptionsPanel->active = false;
    SetupUIRenderTexture();
    TouchscreenInputManager::SetDebugInEditor(debugInEditor);
    if (!TouchscreenInputManager::isMobilePlatform())
    {
        Log::Message("Disabling touchscreen input manager");
        sceneObject().SetActive(false);
    }
    editControlsBackgroundButton->active = false;
    // A new resolution needs both: canvases of the new size for layout and touches, and a new
    // target of that size to draw into.
    screenChanged_ = AndroidScreenManager::ScreenResolutionChanged().Add([this](Vector2Int) {
        SetCanvasSizes();
        SetupUIRenderTexture();
    });
    GiveJoystickPictures(leftJoystick);
    GiveJoystickPictures(rightJoystick);
    leftJoystick.Start();
    rightJoystick.Start();
    // The panel comes before the layout, because loading sets values such as the opacity, which
    // SetUIAlpha shows on the slider only if the panel exists.
    layouts_->BuildPanel(editControlsCanvas, editControlsCanvas.root(), *selectedButtonOptionsPanel);
    layouts_->LoadLastSelectedOrDefaultLayout();
    // Starts the buttons the layout has just brought in, so this must follow the load.
    for (const auto& button : layouts_->allButtons())
        button->Start();
    started_ = true;
}

void TouchscreenInputManagerBehaviour::OnDestroy()
{
    LetGoOfEverything();
    // A destroyed duplicate must not clear the instance that is still in use.
    if (TheInstance::Current() == this)
        TheInstance::Clear();
}

void TouchscreenInputManagerBehaviour::SetupUIRenderTexture()
{
    renderTex_ = std::make_shared<RenderTexture>(AScreen::width(), AScreen::height(), 24);
}

// The reverse of the order in DrawCanvases: what is drawn last lies on top and gets the touch
// first. Change both together. Needs layouts_ to exist.
std::array<Canvas*, 5> TouchscreenInputManagerBehaviour::HitOrder()
{
    return {&layouts_->Popup().canvas, &buttonsCanvas, &canvas, &editControlsCanvas, &joystickCanvas};
}

// Ends the touches first, then what buttons and sticks still hold, and last whatever is left in
// the input class. The null check serves an instance destroyed before its layouts were made.
void TouchscreenInputManagerBehaviour::LetGoOfEverything()
{
    events_.ReleaseAll();
    if (layouts_)
        for (const auto& button : layouts_->allButtons())
            button->ReleaseHeldKeys();
    leftJoystick.OnPointerUp({});
    rightJoystick.OnPointerUp({});
    TouchscreenInputManager::ReleaseAll();
}

void TouchscreenInputManagerBehaviour::Update()
{
    const bool paused = GameManager::IsGamePaused();
    // The editor pauses the game too, but that pause must not count as an open game menu, hence
    // the second condition.
    TouchscreenInputManager::SetIsInKorvanmereGUI(paused && !IsEditingControls());
    const bool active = TouchscreenInputManager::IsTouchscreenActive();
    canvas.enabled = active;
    buttonsCanvas.enabled = active;
    joystickCanvas.enabled = active && !IsEditingControls();
    // Acts only on the frame in which the touchscreen goes from active to inactive.
    if (wasActive_ && !active)
        LetGoOfEverything();
    wasActive_ = active;
    // Both sides are casts of the same whole pixel counts, so the exact float comparison is sound.
    if (canvasSize_.x != static_cast<float>(AScreen::width()) || canvasSize_.y != static_cast<float>(AScreen::height()))
        SetCanvasSizes();
    // With their canvas off the sticks get no more touches, so a finger still on one is lifted
    // here; otherwise its axes would stay deflected.
    if (!joystickCanvas.enabled && (leftJoystick.isTouching || rightJoystick.isTouching))
    {
        leftJoystick.OnPointerUp({});
        rightJoystick.OnPointerUp({});
    }
    leftJoystick.EndFrame();
    rightJoystick.EndFrame();
    if (active)
    {
        const auto order = HitOrder();
        // Touches are processed before the looking stick's drag is read below, so a drag reaches
        // the game in the same frame.
        events_.Process(order);
    }
    else
        events_.ReleaseAll();
    leftJoystick.ResizeStep();
    rightJoystick.ResizeStep();
    VirtualJoystick* looking = VirtualJoystick::JoystickThatIsCurrentlyMouseLooking();
    // None means that no stick is looking, which differs from a looking stick with a drag of zero.
    TouchscreenInputManager::SetMouseLookJoystickDelta(looking ? std::optional<Vector2>(looking->FrameDrag())
                                                               : std::nullopt);
    for (const auto& button : layouts_->allButtons())
        button->Update();
    if (IsEditingControls() && layouts_->Panel())
        layouts_->Panel()->UpdateCaptions();
}

// Runs after the frame's touches were handled in Update, so the sticks check against the latest
// state.
void TouchscreenInputManagerBehaviour::LateUpdate()
{
    leftJoystick.CheckLostFinger();
    rightJoystick.CheckLostFinger();
}

// Returns the first button that carries the flag, or nullptr when the layout has none.
TouchscreenButton* TouchscreenInputManagerBehaviour::EditTouchscreenControlsButton() const
{
    for (const auto& button : layouts_->allButtons())
        if (button->isToggleForEditOnScreenControls)
            return button.get();
    return nullptr;
}

void TouchscreenInputManagerBehaviour::SetUIAlpha(float alpha)
{
    // A layout written with a fainter opacity is shown at the least one.
    uiAlpha_ = std::clamp(alpha, TouchscreenLayoutsPanel::MinimumOpacity, 1.0f);
    // The slider is moved without its change notice, so setting the opacity from code does not
    // come back as if the user had dragged it.
    if (layouts_ && layouts_->Panel())
        layouts_->Panel()->opacitySlider->SetValueWithoutNotify(uiAlpha_);
}

void TouchscreenInputManagerBehaviour::SetTouchscreenSensitivity(float value)
{
    TouchscreenInputManager::SetTouchscreenSensitivity(value);
}

void TouchscreenInputManagerBehaviour::SetJoystickTapsShouldActivateCenterObject(bool value)
{
    if (VirtualJoystick::JoystickTapsShouldActivateCenterObject() != value)
        VirtualJoystick::SetJoystickTapsShouldActivateCenterObject(value);
}

void TouchscreenInputManagerBehaviour::SetJoysticksEnabled(bool left, bool right)
{
    // ApplyJoystickModes takes no arguments and works from these flags, so they are set first.
    buttonPool_->IsLeftJoystickEnabled = left;
    buttonPool_->IsRightJoystickEnabled = right;
    buttonPool_->ApplyJoystickModes();
    leftJoystick.SetJoystickVisibility(false);
    rightJoystick.SetJoystickVisibility(false);
}

// Clears the selection before telling the buttons and listeners, so anyone who asks for the
// current button during the call gets nullptr. Runs its notices even when nothing was selected.
void TouchscreenInputManagerBehaviour::StopEditingCurrentButton()
{
    selectedButtonOptionsPanel->active = false;
    currentlyEditingButton_ = nullptr;
    for (const auto& button : layouts_->allButtons())
        button->OnCurrentlyEditingButtonChanged(nullptr);
    onCurrentlyEditingButtonChanged.Raise(nullptr);
}

// Selecting the button already selected does nothing. Otherwise the old selection is ended first,
// so going from A to B raises the event with nullptr and then with B.
void TouchscreenInputManagerBehaviour::EditTouchscreenButton(TouchscreenButton* button)
{
    if (button == currentlyEditingButton_)
        return;
    StopEditingCurrentButton();
    if (button && (button->CanActionBeEdited() || button->CanButtonBeRemoved()))
        selectedButtonOptionsPanel->active = true;
    // The edit-controls button can open the options panel but never becomes the edited button;
    // listeners get nullptr for it.
    currentlyEditingButton_ = button && !button->isToggleForEditOnScreenControls ? button : nullptr;
    for (const auto& b : layouts_->allButtons())
        b->OnCurrentlyEditingButtonChanged(currentlyEditingButton_);
    onCurrentlyEditingButtonChanged.Raise(currentlyEditingButton_);
}

void TouchscreenInputManagerBehaviour::OnEditTouchscreenControlsButtonClicked(TouchscreenButton& editControlsButton)
{
    // Letting go after dragging the button to a new place must not switch the mode.
    if (editControlsButton.WasDragging())
        return;
    // The new mode is read once, before the canvas is switched, and passed to everything below.
    const bool editing = !IsEditingControls();
    editControlsCanvas.enabled = editing;
    editControlsBackgroundButton->active = editing;
    if (GameManager::HasInstance())
        GameManager::Instance()->PauseGame(editing, true);
    // Held keys are released before the buttons learn of the new mode, since their later
    // pointer-ups take the edit-mode branch, which releases no keys.
    if (editing)
    {
        // The game stops under the editor: nothing stays pressed.
        for (const auto& button : layouts_->allButtons())
            button->ReleaseHeldKeys();
        TouchscreenInputManager::ReleaseAll();
    }
    for (const auto& button : layouts_->allButtons())
        button->OnEditControlsToggled(editing);
    // Leaving the editor keeps what was edited.
    if (!editing && layouts_->CurrentLayout())
        layouts_->WriteCurrentLayoutToPath();
    onEditControlsToggled.Raise(editing);
}

void TouchscreenInputManagerBehaviour::OnEditControlsBackgroundClicked()
{
    // Without a selection a tap on the background raises no event; it does not leave the editor
    // either.
    if (currentlyEditingButton_)
        StopEditingCurrentButton();
}

void TouchscreenInputManagerBehaviour::ResetButtonTransforms()
{
    layouts_->AskQuestion(
        "Do you want to reset the button positions, sizes, and enabled statuses to their default values?", [this] {
            // The order matters: the reset values are written before the reload, which would
            // otherwise bring the old ones back from the file.
            for (const auto& button : layouts_->allButtons())
                button->OnResetTransforms();
            onResetButtonTransformsToDefaultValues.Raise();
            layouts_->WriteCurrentLayoutToPath();
            layouts_->ReloadCurrentLayout();
        });
}

void TouchscreenInputManagerBehaviour::ResetButtonMappings()
{
    layouts_->AskQuestion("Do you want to reset the button action mappings to their default values?", [this] {
        // Same order as for the transforms: change, notify, write, then reload.
        for (const auto& button : layouts_->allButtons())
            button->OnResetActions();
        onResetButtonActionsToDefaultValues.Raise();
        layouts_->WriteCurrentLayoutToPath();
        layouts_->ReloadCurrentLayout();
    });
}

// Drops the plain pointers kept to a button that is going away. No event is raised, so listeners
// that must know have to be told by the caller.
void TouchscreenInputManagerBehaviour::ForgetButton(TouchscreenButton* button)
{
    events_.Forget(button);
    if (currentlyEditingButton_ == button)
        currentlyEditingButton_ = nullptr;
}

// --- drawing ---

namespace {

void DrawRect(const Canvas& c, const CanvasRect& r, float alpha, float screenHeight)
{
    if (!r.active)
        return;
    alpha *= r.groupAlpha;
    if (r.showImage && r.sprite && r.sprite->texture)
    {
        const Rect s = c.ScreenRect(r);
        // Canvas y grows upward from the bottom and GUI y downward from the top. On a screen 1080
        // high, a rectangle at y 100 with height 200 starts at 780.
        const Rect gui(s.x, screenHeight - s.y - s.height, s.width, s.height);
        const auto& tex = *r.sprite->texture;
        const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
        // The sprite's pixel rectangle becomes fractions of the sheet: x 64 in a texture 256 wide
        // gives 0.25.
        const Rect uv(r.sprite->rect.x / tw, r.sprite->rect.y / th, r.sprite->rect.width / tw,
                      r.sprite->rect.height / th);
        Gui::DrawTextureWithTexCoords(gui, tex, uv, true, Color(r.color.r, r.color.g, r.color.b, r.color.a * alpha));
    }
    if (!r.text.empty())
    {
        // Captions and user texts: one line from the rectangle's top-left.
        const Rect s = c.ScreenRect(r);
        const Color ink(r.textColor.r, r.textColor.g, r.textColor.b, r.textColor.a * alpha);
        GuiLabel::Draw(Rect(s.x, screenHeight - s.y - s.height, s.width, s.height), r.text, ink);
    }
    for (const CanvasRect* child : r.children())
        DrawRect(c, *child, alpha, screenHeight);
}

} // namespace

void TouchscreenInputManagerBehaviour::DrawCanvas(const Canvas& c, float alpha)
{
    if (c.enabled)
        DrawRect(c, c.root(), alpha, static_cast<float>(AScreen::height()));
}

// Draws from back to front, with the popup on top. The editor and the popup ignore the given
// opacity, so they stay readable when the controls are faint.
void TouchscreenInputManagerBehaviour::DrawCanvases(float alpha)
{
    DrawCanvas(joystickCanvas, alpha);
    DrawCanvas(editControlsCanvas, 1.0f);
    DrawCanvas(canvas, alpha);
    DrawCanvas(buttonsCanvas, alpha);
    DrawCanvas(layouts_->Popup().canvas, 1.0f);
}

// Paints the controls into the off-screen target. It is cleared to transparent so that the last
// frame's picture goes and the game shows between the controls, and the target active before is
// set again for whoever draws next.
void TouchscreenInputManagerBehaviour::RedrawTarget()
{
    if (!renderTex_)
        return;
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(renderTex_.get());
    Graphics::Clear(true, true, Color(0, 0, 0, 0));
    DrawCanvases(1.0f);
    RenderTexture::SetActive(previous);
}

void TouchscreenInputManagerBehaviour::OnDrawGui(const GuiEvent& event)
{
    Gui::SetDepth(0);
    // GUI events of other kinds arrive here too; drawing on them would repeat the work within a
    // frame.
    if (event.type != GuiEventType::Repaint || !drawControls || !TouchscreenInputManager::IsTouchscreenActive() ||
        !renderTex_)
        return;
    if (Graphics::recording())
    {
        // Without a GPU the detour through the target would only cost time: the same drawing, straight on.
        DrawCanvases(uiAlpha_);
        return;
    }
    // The target holds the controls opaque; their opacity applies once, over the game.
    RedrawTarget();
    // Drawing at uiAlpha_ piece by piece would let a ring show through its knob; applied to the
    // finished picture, the opacity is even where controls overlap.
    KorvanmereUI::DrawTexture(Rect(0, 0, static_cast<float>(AScreen::width()), static_cast<float>(AScreen::height())),
                              *renderTex_, ScaleMode::ScaleAndCrop, true, Color(1, 1, 1, uiAlpha_));
}

} // namespace km

#pragma once

#include "engine/Event.h"
#include "engine/gui/GuiEvent.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "player/HotkeySequence.h"
#include "ui/elements/AutoSizeModes.h"
#include "ui/elements/BackgroundLayout.h"
#include "ui/elements/ElementRef.h"
#include "ui/elements/HorizontalAlignment.h"
#include "ui/elements/Margins.h"
#include "ui/elements/Sides.h"
#include "ui/elements/VerticalAlignment.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Panel;
class Texture;
class Texture2D;
class ToolTip;

// The base of every element of the interface: window panels, labels,
// buttons, lists, HUD gauges. Elements form a tree (a Panel holds its
// children) that a window builds once and then, every frame, updates
// (mouse input) and draws (in the drawing pass).
//
// Elements lay out in native units: the classic screens are 320 x 200
// units, and a parent's local scale turns its children's units into screen
// pixels. Screen rectangles are pixels from the top-left corner, y down.
// Rectangle() computes the element's screen rectangle afresh from its
// parent's, its position and size, auto-size mode, alignments and the
// parent's margins (sizes are truncated to whole units before scaling,
// positions are not). Only an element without a parent looks at the screen:
// it covers the UI root's custom screen rectangle, its RootSize, or the
// whole screen.
//
// Input and timing: Update reads the mouse from the input manager (or the
// custom mouse position the window passes down) and raises enter, leave,
// move, button, click, double-click and wheel events in a fixed order;
// clicks and hover times run on real time since start-up, so they go on
// while the game is paused. Main thread only.
class BaseScreenComponent
{
public:
    // What the restricted render area is measured in; None switches it off.
    enum class RestrictedRenderArea_CoordinateType : int32_t
    {
        None = 0,
        ScreenCoordinates = 1,
        ParentCoordinates = 2,
        CustomParent = 3,
    };

    // Side of the solid background texture made by the first colour setter.
    static constexpr int32_t colorTextureDim = 8;
    // Two clicks of one button closer than this (seconds) make a double click.
    static constexpr float defaultDoubleClickDelay = 0.3f;

    BaseScreenComponent();
    virtual ~BaseScreenComponent();
    BaseScreenComponent(const BaseScreenComponent&) = delete;
    BaseScreenComponent& operator=(const BaseScreenComponent&) = delete;

    // --- identity and switches ---
    // A disabled element neither updates nor draws (nor do its children).
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    // Free caller data.
    const std::any& Tag() const { return tag; }
    void SetTag(std::any value) { tag = std::move(value); }
    // A click gives the element the keyboard focus.
    bool UseFocus() const { return useFocus; }
    void SetUseFocus(bool value) { useFocus = value; }
    // While such an element has the top window's focus, the UI root
    // processes no hotkey sequences.
    bool OverridesHotkeySequences() const { return overridesHotkeySequences; }
    void SetOverridesHotkeySequences(bool value) { overridesHotkeySequences = value; }

    // --- layout ---
    // Offset from the parent's inner origin in the parent's native units
    // (used when the alignment is None).
    virtual Vector2 Position() const { return position; }
    virtual void SetPosition(Vector2 value) { position = value; }
    // Size in own native units.
    virtual Vector2 Size() const { return size; }
    virtual void SetSize(Vector2 value) { size = value; }
    // The parent element; nullptr for a root (or once the parent is gone).
    virtual BaseScreenComponent* Parent() const { return parent.Get(); }
    // For a root element: the size of the rectangle it covers; (0, 0) is the screen.
    Vector2 RootSize() const { return rootSize; }
    void SetRootSize(Vector2 value) { rootSize = value; }
    // The screen rectangle in pixels, computed at each read (see the class comment).
    Rect Rectangle();
    km::HorizontalAlignment HorizontalAlignment() const { return horizontalAlignment; }
    void SetHorizontalAlignment(km::HorizontalAlignment value) { horizontalAlignment = value; }
    km::VerticalAlignment VerticalAlignment() const { return verticalAlignment; }
    void SetVerticalAlignment(km::VerticalAlignment value) { verticalAlignment = value; }
    // Own scale (used by AutoSizeModes::Scale and as a root's local scale).
    Vector2 Scale() const { return scale; }
    void SetScale(Vector2 value) { scale = value; }
    AutoSizeModes AutoSize() const { return autoSizeMode; }
    void SetAutoSize(AutoSizeModes value) { autoSizeMode = value; }
    // Screen pixels per own native unit, as the last layout set it.
    Vector2 LocalScale() const { return localScale; }
    // Limits of the ScaleToFit scale; 0 means no limit.
    float MinAutoScale() const { return minAutoScale; }
    void SetMinAutoScale(float value) { minAutoScale = value; }
    float MaxAutoScale() const { return maxAutoScale; }
    void SetMaxAutoScale(float value) { maxAutoScale = value; }
    // Inner margins in own native units: where aligned and auto-sized
    // children stop, and what a child's position is measured from.
    int32_t TopMargin() const { return topMargin; }
    void SetTopMargin(int32_t value) { topMargin = value; }
    int32_t BottomMargin() const { return bottomMargin; }
    void SetBottomMargin(int32_t value) { bottomMargin = value; }
    int32_t LeftMargin() const { return leftMargin; }
    void SetLeftMargin(int32_t value) { leftMargin = value; }
    int32_t RightMargin() const { return rightMargin; }
    void SetRightMargin(int32_t value) { rightMargin = value; }
    // Sets every margin whose bit is in the mask.
    void SetMargins(Margins mask, int32_t value);
    // The size truncated to whole units, less the left and right (or top and bottom) margins.
    int32_t InteriorWidth() const;
    int32_t InteriorHeight() const;
    // Screen pixels to own native units, from this element's rectangle.
    Vector2 ScreenToLocal(Vector2 screenPosition);
    Rect ScreenToLocal(const Rect& screenRect);
    // Puts this element `distance` pixels beside `other` (a single side;
    // nothing for nullptr, None or a combination of sides).
    void OffsetFrom(BaseScreenComponent* other, Sides side, int32_t distance);

    // --- restricted render area (cuts off the background) ---
    RestrictedRenderArea_CoordinateType RestrictedRenderAreaCoordinateType() const { return restrictedRenderAreaCoordinateType; }
    void SetRestrictedRenderAreaCoordinateType(RestrictedRenderArea_CoordinateType value) { restrictedRenderAreaCoordinateType = value; }
    const Rect& RectRestrictedRenderArea() const { return rectRestrictedRenderArea; }
    void SetRectRestrictedRenderArea(const Rect& value) { rectRestrictedRenderArea = value; }
    Panel* RestrictedRenderAreaCustomParent() const { return restrictedRenderAreaCustomParent; }
    void SetRestrictedRenderAreaCustomParent(Panel* value) { restrictedRenderAreaCustomParent = value; }
    bool UseRestrictedRenderArea() const { return restrictedRenderAreaCoordinateType != RestrictedRenderArea_CoordinateType::None; }

    // --- mouse ---
    // Used instead of the device mouse when set (screen pixels, top-left origin).
    const std::optional<Vector2>& CustomMousePosition() const { return customMousePosition; }
    void SetCustomMousePosition(std::optional<Vector2> value) { customMousePosition = value; }
    // The mouse in screen pixels at this and the previous update.
    Vector2 MousePosition() const { return mousePosition; }
    void SetMousePosition(Vector2 value) { mousePosition = value; }
    Vector2 LastMousePosition() const { return lastMousePosition; }
    void SetLastMousePosition(Vector2 value) { lastMousePosition = value; }
    // The mouse in own native units from the rectangle's corner; (-1, -1) outside.
    Vector2 ScaledMousePosition() const { return scaledMousePosition; }
    // The mouse was inside the rectangle at the last update.
    bool MouseOverComponent() const { return mouseOverComponent; }
    // How long the mouse has rested on the element (seconds).
    float HoverTime() const { return hoverTime; }
    float DoubleClickDelay() const { return doubleClickDelay; }
    void SetDoubleClickDelay(float value) { doubleClickDelay = value; }

    // --- background ---
    const Color& BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const Color& value);
    const Color& MouseOverBackgroundColor() const { return mouseOverBackgroundColor; }
    void SetMouseOverBackgroundColor(const Color& value);
    // The solid white texture the fill colours tint (made by the first colour setter).
    const std::shared_ptr<Texture2D>& BackgroundColorTexture() const { return backgroundColorTexture; }
    void SetBackgroundColorTexture(std::shared_ptr<Texture2D> value) { backgroundColorTexture = std::move(value); }
    const std::shared_ptr<Texture>& BackgroundTexture() const { return backgroundTexture; }
    void SetBackgroundTexture(std::shared_ptr<Texture> value) { backgroundTexture = std::move(value); }
    // Frames shown one after another every AnimationDelayInSeconds of real
    // time; setting them clears BackgroundTexture.
    const std::vector<std::shared_ptr<Texture>>& AnimatedBackgroundTextures() const { return animatedBackgroundTextures; }
    void SetAnimatedBackgroundTextures(std::vector<std::shared_ptr<Texture>> frames);
    int32_t AnimationFrame() const { return animationFrame; }
    float AnimationDelayInSeconds() const { return animationDelay; }
    void SetAnimationDelayInSeconds(float value) { animationDelay = value; }
    BackgroundLayout BackgroundTextureLayout() const { return backgroundTextureLayout; }
    void SetBackgroundTextureLayout(BackgroundLayout value) { backgroundTextureLayout = value; }
    // The part of the picture, in texels, that the Cropped layout shows.
    const Rect& BackgroundCroppedRect() const { return backgroundCroppedRect; }
    void SetBackgroundCroppedRect(const Rect& value) { backgroundCroppedRect = value; }

    // --- tooltip ---
    // The shared tooltip element that shows this element's tip (the window's).
    km::ToolTip* ToolTip() const { return toolTip; }
    void SetToolTip(km::ToolTip* value) { toolTip = value; }
    const std::string& ToolTipText() const { return toolTipText; }
    void SetToolTipText(std::string value) { toolTipText = std::move(value); }
    bool SuppressToolTip() const { return suppressToolTip; }
    // Un-suppressing restarts the hover time.
    void SetSuppressToolTip(bool value);

    // --- focus ---
    // Asks the top window of the UI root's window manager to focus this
    // element; nothing without a top window.
    void SetFocus();
    bool HasFocus() const;

    // --- per frame ---
    // Mouse input; see the class comment.
    virtual void Update();
    // Background colour and picture in the drawing pass; then, when the
    // mouse has rested on the element for the tooltip's delay (and the tip
    // is not suppressed), arms the tooltip with ToolTipText.
    virtual void Draw();
    // The window moved its focus to or away from this element (empty here).
    virtual void GotFocus() {}
    virtual void LostFocus() {}
    // A left click at (0, 0), as if the user clicked.
    virtual void TriggerMouseClick() { MouseClick(Vector2(0.0f, 0.0f)); }
    // Releases what the element holds (empty here).
    virtual void Dispose() {}

    // --- events (raised synchronously, in the order handlers were added) ---
    Event<BaseScreenComponent*, const GuiEvent&> OnKeyboardEvent;
    Event<BaseScreenComponent*> OnMouseEnter;
    Event<BaseScreenComponent*> OnMouseLeave;
    // (x, y) in own native units, truncated.
    Event<int32_t, int32_t> OnMouseMove;
    // (sender, position in own native units; (-1, -1) for an up outside).
    Event<BaseScreenComponent*, Vector2> OnMouseDown, OnMouseUp, OnMouseClick, OnMouseDoubleClick;
    Event<BaseScreenComponent*, Vector2> OnRightMouseDown, OnRightMouseUp, OnRightMouseClick, OnRightMouseDoubleClick;
    Event<BaseScreenComponent*, Vector2> OnMiddleMouseDown, OnMiddleMouseUp, OnMiddleMouseClick, OnMiddleMouseDoubleClick;
    Event<BaseScreenComponent*> OnMouseScrollUp, OnMouseScrollDown;

    // The element's lifetime, for ElementRef.
    std::weak_ptr<const void> Lifetime() const { return lifetime_; }

    // Layouts computed since start-up (each level of a Rectangle() walk
    // counts one): for the benchmarks.
    static uint64_t LayoutCount() { return layoutCount; }

protected:
    friend class ScreenComponentCollection;

    // Set by the collection that adds the element.
    virtual void SetParent(BaseScreenComponent* value) { parent = value; }
    // For elements that own parts outside any collection (a button's label,
    // a list's rows): makes `owner` the part's parent.
    static void SetParentOf(BaseScreenComponent& part, BaseScreenComponent* owner) { part.SetParent(owner); }

    // Raises OnKeyboardEvent; true when it has a handler. A handler may
    // destroy the element: nothing of it is touched after the raise.
    virtual bool KeyboardEvent(const GuiEvent& keyboardEvent);
    // Raise the click event, then take the focus when UseFocus is set.
    virtual void MouseClick(Vector2 clickPosition);
    virtual void RightMouseClick(Vector2 clickPosition);
    virtual void MiddleMouseClick(Vector2 clickPosition);
    // Raise the double-click event.
    virtual void MouseDoubleClick(Vector2 clickPosition);
    virtual void RightMouseDoubleClick(Vector2 clickPosition);
    virtual void MiddleMouseDoubleClick(Vector2 clickPosition);
    virtual void MouseEnter();
    // Raises OnMouseLeave with this element as sender.
    virtual void MouseLeave(BaseScreenComponent* sender);
    virtual void MouseMove(int32_t x, int32_t y);
    virtual void MouseScrollUp();
    virtual void MouseScrollDown();

    // The screen rectangle of the area the element lays out in.
    Rect ParentRectangle();

    // The rectangle Draw fills: the screen rectangle, less what lies
    // outside the restricted render area.
    Rect DrawRectangle();

    // Panels route hotkeys to the buttons among their children: a button
    // answers true when the frame's key event was its hotkey (and it took
    // it). Elements that are not buttons answer false.
    friend class Panel;
    virtual bool ProcessButtonHotkey(HotkeySequence::KeyModifiers keyModifiers);

private:
    void EnsureColorTexture();
    void PressAndRelease(bool inside, bool held, bool& wasHeld, Event<BaseScreenComponent*, Vector2>& down,
                         Event<BaseScreenComponent*, Vector2>& up);

    std::shared_ptr<const int> lifetime_;

    bool enabled = true;
    std::string name;
    std::any tag;
    ElementRef<BaseScreenComponent> parent;
    Vector2 position;
    Vector2 size;
    Vector2 rootSize;
    bool useFocus = false;
    bool overridesHotkeySequences = false;
    km::ToolTip* toolTip = nullptr;
    std::string toolTipText;
    bool suppressToolTip = false;
    Vector2 scale{1.0f, 1.0f};
    Vector2 localScale{1.0f, 1.0f};
    AutoSizeModes autoSizeMode = AutoSizeModes::None;
    km::HorizontalAlignment horizontalAlignment = km::HorizontalAlignment::None;
    km::VerticalAlignment verticalAlignment = km::VerticalAlignment::None;
    Rect rectRestrictedRenderArea;
    Panel* restrictedRenderAreaCustomParent = nullptr;
    RestrictedRenderArea_CoordinateType restrictedRenderAreaCoordinateType = RestrictedRenderArea_CoordinateType::None;
    float doubleClickDelay = defaultDoubleClickDelay;
    float leftClickTime = 0.0f, lastLeftClickTime = 0.0f;
    float rightClickTime = 0.0f, lastRightClickTime = 0.0f;
    float middleClickTime = 0.0f, lastMiddleClickTime = 0.0f;
    float updateTime = 0.0f, lastUpdateTime = 0.0f;
    float hoverTime = 0.0f;
    Vector2 lastMousePosition, mousePosition;
    Vector2 lastScaledMousePosition, scaledMousePosition;
    std::optional<Vector2> customMousePosition;
    Color backgroundColor = Color::clear();
    Color mouseOverBackgroundColor = Color::clear();
    std::shared_ptr<Texture2D> backgroundColorTexture;
    std::shared_ptr<Texture> backgroundTexture;
    std::vector<std::shared_ptr<Texture>> animatedBackgroundTextures;
    BackgroundLayout backgroundTextureLayout = BackgroundLayout::StretchToFill;
    int32_t animationFrame = 0;
    float animationDelay = 0.25f;
    float animationLastTickTime = 0.0f;
    bool mouseOverComponent = false;
    bool leftMouseWasHeldDown = false, rightMouseWasHeldDown = false, middleMouseWasHeldDown = false;
    float minAutoScale = 0.0f, maxAutoScale = 0.0f;
    Rect backgroundCroppedRect;
    int32_t topMargin = 0, bottomMargin = 0, leftMargin = 0, rightMargin = 0;

    static inline uint64_t layoutCount = 0;
};

} // namespace km

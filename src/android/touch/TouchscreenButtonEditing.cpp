/*
 * Lets the user move and resize a button while the controls are being edited, and converts between
 * anchors, canvas places and anchored positions. A pointer press decides between dragging and
 * resizing, UpdateButtonTransform then applies the pointer's offset from the press, and the
 * release saves the layout if something changed. The press position, size and anchored position
 * must therefore be recorded before the transform is updated. Default positions are relative to
 * the manager's buttons parent, so a button inside a drawer needs converting both ways.
 */
#include "android/touch/TouchscreenButton.h"

#include "android/canvas/Canvas.h"
#include "android/touch/TouchscreenInputManagerBehaviour.h"
#include "core/app/AScreen.h"
#include "engine/math/Mathf.h"

#include <array>
#include <cmath>

namespace km {

namespace {

// Indexed by the anchor's numeric value, in rows from top to bottom and left to right within a
// row, with y = 1 at the top. Index 2 is {1, 1}, the top right. Reordering the enum or this table
// breaks both lookups below.
constexpr std::array<Vector2, 9> AnchorPoints{Vector2{0, 1},   Vector2{0.5f, 1},   Vector2{1, 1},
                                              Vector2{0, 0.5f}, Vector2{0.5f, 0.5f}, Vector2{1, 0.5f},
                                              Vector2{0, 0},   Vector2{0.5f, 0},   Vector2{1, 0}};

// The tolerance is 1e-5 for values up to 1 and grows with larger ones: around 1000 it is about
// 0.01, since float precision gets coarser there.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-5f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b))); }
bool Near(Vector2 a, Vector2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }
float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

} // namespace

Vector2 TouchscreenButton::AnchorPoint(TouchscreenButtonAnchor anchor)
{
    const auto i = static_cast<size_t>(anchor);
    // An out-of-range value falls back to the bottom middle, the same default GetAnchorType gives
    // for a point that matches no entry.
    return i < AnchorPoints.size() ? AnchorPoints[i] : Vector2{0.5f, 0};
}

TouchscreenButtonAnchor TouchscreenButton::GetAnchorType(Vector2 point)
{
    for (size_t i = 0; i < AnchorPoints.size(); ++i)
        if (Near(point, AnchorPoints[i]))
            return static_cast<TouchscreenButtonAnchor>(i);
    return TouchscreenButtonAnchor::BottomMiddle;
}

void TouchscreenButton::SetButtonAnchor(TouchscreenButtonAnchor anchor, bool positionStays)
{
    const Vector2 point = AnchorPoint(anchor);
    if (!positionStays)
    {
        // The anchored position is left as it is, so the button may move on the canvas.
        rect->SetAnchorAndPivot(point);
        return;
    }
    // Must be read before the anchor and pivot change. With x = 100, width = 50 and point.x = 1,
    // the new pivot belongs at 150.
    const Rect before = rect->CanvasRectangle();
    rect->SetAnchorAndPivot(point);
    // The same rectangle on the canvas: the new pivot's place in it.
    rect->anchoredPosition =
        rect->AnchoredPositionFor({before.x + point.x * before.width, before.y + point.y * before.height});
}

void TouchscreenButton::SetLabelAnchor(TouchscreenButtonAnchor anchor)
{
    // The caption sits outside the button on that side, aligned towards it.
    static constexpr std::array<Vector2, 9> Pivots{Vector2{0, 0},   Vector2{0.5f, 0},   Vector2{1, 0},
                                                   Vector2{1, 0.5f}, Vector2{0.5f, 0.5f}, Vector2{0, 0.5f},
                                                   Vector2{0, 1},   Vector2{0.5f, 1},   Vector2{1, 1}};
    // Left middle, index 3, pairs the button's left edge with pivot {1, 0.5}, so the caption's
    // right edge touches the button and the caption extends away from it.
    const Vector2 pivot = Pivots[std::min<size_t>(static_cast<size_t>(anchor), 8)];
    label->anchorMin = label->anchorMax = AnchorPoint(anchor);
    label->pivot = pivot;
    label->anchoredPosition = {0, 0};
    label->alignment = {pivot.x, pivot.y};
}

void TouchscreenButton::SetResizeButtonActive()
{
    // The handle is hidden while a drawer is gaining or losing members, when a tap is meant to
    // choose a button.
    resizeButton->active = manager_.CurrentlyEditingButton() == this && canButtonBeResized &&
                           !s_drawerCurrentlyAddingTo && !s_drawerCurrentlyRemovingFrom;
    // Unlike the handle, these two stay visible during both drawer modes, so the user can switch
    // between them.
    const bool drawerEdit = isButtonDrawer && manager_.CurrentlyEditingButton() == this;
    addToDrawerButton->active = drawerEdit;
    removeFromDrawerButton->active = drawerEdit;
}

void TouchscreenButton::PlaceResizeButton()
{
    if (!resizeButton->active)
        return;
    // Each anchor corner is paired with the opposite pivot corner, so the handle lies diagonally
    // outside the button and touches it only at that corner.
    static constexpr std::array<std::pair<Vector2, Vector2>, 4> Corners{
        std::pair{Vector2{0, 1}, Vector2{1, 0}}, std::pair{Vector2{1, 1}, Vector2{0, 0}},
        std::pair{Vector2{0, 0}, Vector2{1, 1}}, std::pair{Vector2{1, 0}, Vector2{0, 1}}};
    const auto& [anchor, pivot] = Corners[static_cast<size_t>(resizeButtonPos)];
    resizeButton->anchorMin = resizeButton->anchorMax = anchor;
    resizeButton->pivot = pivot;
    resizeButton->anchoredPosition = {0, 0};
}

bool TouchscreenButton::IsPointerTouchingResizeButton(Vector2 pointer) const
{
    if (!resizeButton || !resizeButton->activeInHierarchy())
        return false;
    const Rect r = RenderCam().ScreenRect(*resizeButton);
    return pointer.x >= r.x && pointer.x < r.x + r.width && pointer.y >= r.y && pointer.y < r.y + r.height;
}

void TouchscreenButton::OnPointerDownDuringEditMode(const CanvasPointerEvent& event)
{
    s_shouldShowLabels = !canActionBeEdited;
    rect->SetAsLastSibling();
    // The handle is placed before the hit test, which reads its rectangle on the screen.
    PlaceResizeButton();
    pointerDownWasTouchingResizeButton = IsPointerTouchingResizeButton(event.position);
    if (!pointerDownWasTouchingResizeButton)
        manager_.EditTouchscreenButton(this);
}

void TouchscreenButton::OnPointerUpDuringEditMode(const CanvasPointerEvent&)
{
    // A plain tap changes neither value and so writes nothing.
    if (!Near(rect->anchoredPosition, pointerDownButtonAnchoredPos) || !Near(rect->sizeDelta, pointerDownButtonSizeDelta))
        manager_.Layouts().WriteCurrentLayoutToPath();
}

void TouchscreenButton::UpdateButtonTransform()
{
    if (!manager_.IsEditingControls() || !isPointerDown)
        return;
    // Offsets count from the press rather than the previous update, so rounding to the grid does
    // not build up during a drag.
    const float dx = currentPointer_.x - pointerDownPos.x;
    const float dy = currentPointer_.y - pointerDownPos.y;
    if (pointerDownWasTouchingResizeButton)
    {
        // The larger offset drives both sides. For a 100 by 100 button with dx = 30 and dy = 10, d
        // is 30, each direction component is about 0.707, and the unsnapped size is about 142.4 on
        // each side.
        const float d = std::max(dx, dy);
        const float length = Length(pointerDownButtonSizeDelta);
        // A button with no size gets a zero direction instead of a division by zero.
        const Vector2 dir = length <= 0.00001f ? Vector2{0, 0}
                                               : Vector2{pointerDownButtonSizeDelta.x / length,
                                                         pointerDownButtonSizeDelta.y / length};
        Vector2 size{pointerDownButtonSizeDelta.x + 2 * d * dir.x, 0};
        // Width alone decides the limits, and a limit replaces both sides so the default
        // proportions return. With a default of 100 by 50, a width of 40 gives 50 by 25.
        if (size.x < defaultButtonSizeDelta.x * 0.5f)
            size = {defaultButtonSizeDelta.x * 0.5f, defaultButtonSizeDelta.y * 0.5f};
        else if (size.x > defaultButtonSizeDelta.x * 5.0f)
            size = {defaultButtonSizeDelta.x * 5.0f, defaultButtonSizeDelta.y * 5.0f};
        else
            size.y = pointerDownButtonSizeDelta.y + 2 * d * dir.y;
        // Sizes within about one step of the default become exactly the default. With a step of 10
        // and a default width of 100, snapped widths of 90, 100 and 110 all give the default size.
        const float snappedWidth = snapScaleScale * RoundToEven(size.x / snapScaleScale);
        if (std::fabs(snappedWidth - defaultButtonSizeDelta.x) <= snapScaleScale * 1.1f)
            size = defaultButtonSizeDelta;
        else
            size = {snappedWidth, snapScaleScale * RoundToEven(size.y / snapScaleScale)};
        const float oldWidth = rect->sizeDelta.x;
        rect->sizeDelta = size;
        if (oldWidth != size.x)
            Resized.Raise();
        return;
    }
    Vector2 target{pointerDownButtonAnchoredPos.x + dx, pointerDownButtonAnchoredPos.y + dy};
    if (ButtonsAreSnappedToGrid())
    {
        const Vector2 here = GetAnchoredPositionRelativeToButtonsParent();
        const Vector2 test{here.x + dx - defaultButtonPosition.x, here.y + dy - defaultButtonPosition.y};
        if (Length(test) < snapPosScale * 0.8f)
            target = GetDefaultPositionRelativeToCurrentParent();
        else
            target = {snapPosScale * RoundToEven(target.x / snapPosScale),
                      snapPosScale * RoundToEven(target.y / snapPosScale)};
    }
    const Vector2 before = rect->anchoredPosition;
    rect->anchoredPosition = target;
    // The move is applied first and then measured on the screen. Each axis is undone separately,
    // so a button pushed against the right edge can still slide up and down.
    const Rect screen = RenderCam().ScreenRect(*rect);
    const float width = static_cast<float>(AScreen::width()), height = static_cast<float>(AScreen::height());
    if (screen.x < 0 || screen.x + screen.width >= width)
        rect->anchoredPosition.x = before.x;
    if (screen.y < 0 || screen.y + screen.height >= height)
        rect->anchoredPosition.y = before.y;
    // Compared after the edge check, so a push that was fully undone does not count as a drag.
    if (!Near(rect->anchoredPosition, before))
        wasDragging_ = true;
}

Vector2 TouchscreenButton::GetAnchoredPositionRelativeToButtonsParent() const
{
    if (rect->parent() == manager_.buttonsParent || rect->parent() == manager_.poolParent)
        return rect->anchoredPosition;
    // The anchored position it would have under the buttons parent at the same place.
    const Vector2 place = rect->CanvasPivotPoint();
    const Rect p = manager_.buttonsParent->CanvasRectangle();
    // Removes the anchor's place within the parent: with p.x = 0, p.width = 1920, anchorMin.x =
    // 0.5 and place.x = 1000, the result is 40. Only anchorMin is used, which suits anchors whose
    // minimum and maximum coincide.
    return {place.x - (p.x + rect->anchorMin.x * p.width), place.y - (p.y + rect->anchorMin.y * p.height)};
}

Vector2 TouchscreenButton::GetDefaultPositionRelativeToCurrentParent() const
{
    if (rect->parent() == manager_.buttonsParent || rect->parent() == manager_.poolParent)
        return defaultButtonPosition;
    const Rect p = manager_.buttonsParent->CanvasRectangle();
    // The reverse of the conversion above: a default of 40 under the same parent gives canvas
    // place 1000, which is then expressed in the current parent.
    const Vector2 place{p.x + rect->anchorMin.x * p.width + defaultButtonPosition.x,
                        p.y + rect->anchorMin.y * p.height + defaultButtonPosition.y};
    return rect->AnchoredPositionFor(place);
}

void TouchscreenButton::OnEditControlsToggled(bool)
{
    SetResizeButtonActive();
    SetDrawerOpenBasedOnEditMode();
}

void TouchscreenButton::OnCurrentlyEditingButtonChanged(TouchscreenButton* current)
{
    SetResizeButtonActive();
    if (current != this)
        wasDragging_ = false;
}

void TouchscreenButton::OnResetTransforms()
{
    TouchscreenButton* drawer = Drawer();
    // The default position counts from the buttons parent, so a member moves there for the reset
    // and then returns to its drawer's rectangle. Its drawer_ link and list entry stay untouched
    // throughout.
    if (drawer)
        rect->SetParent(manager_.buttonsParent, false);
    rect->anchoredPosition = defaultButtonPosition;
    rect->sizeDelta = defaultButtonSizeDelta;
    SetEnabled(defaultIsEnabled);
    if (drawer)
        rect->SetParent(drawer->buttonDrawerParent, true);
}

void TouchscreenButton::OnResetActions()
{
    myAction = defaultAction;
    myKey = defaultKeyCode;
}

} // namespace km

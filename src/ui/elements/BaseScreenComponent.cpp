/*
 * Gives a screen element its layout, mouse handling, background and events. Rectangle is the
 * centre of it: it works out the screen rectangle from the parent chain and refreshes size and
 * localScale on the way, and Update, Draw and the coordinate conversions all go through it. Update
 * turns the polled mouse state into enter, leave, move, press, click and wheel events and measures
 * the hover time. Draw then uses that hover state for the mouse-over colour and the tooltip, so it
 * shows what the last Update found.
 */
#include "ui/elements/BaseScreenComponent.h"

#include "core/app/AScreen.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "player/CapturedInput.h"
#include "player/InputManager.h"
#include "ui/elements/ToolTip.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UserInterfaceManager.h"
#include "ui/windows/IUserInterfaceWindow.h"

#include <cmath>

namespace km {

namespace {

// A scale that divides by a size: a zero size (nothing laid out yet) keeps
// the neutral scale instead of dividing by zero.
float Ratio(float extent, float size) { return size == 0.0f ? 1.0f : extent / size; }

// Cuts toward zero: 10.7 becomes 10 and -10.7 becomes -10.
float Truncate(float value) { return std::trunc(value); }

// Null when there is no UI root, so callers test the result before use.
IUserInterfaceWindow* TopWindow()
{
    KorvanmereUI* root = KorvanmereUI::Current();
    return root ? root->UserInterfaceManager().TopWindow() : nullptr;
}

// Writes the mode only when one of the two axes differs, so drawing the same texture again in the
// same layout changes nothing.
void SetWrap(Texture& texture, TextureWrapMode mode)
{
    if (texture.wrapModeU() != mode || texture.wrapModeV() != mode)
        texture.SetWrapMode(mode);
}

} // namespace

BaseScreenComponent::BaseScreenComponent() : lifetime_(std::make_shared<const int>(0)) {}

BaseScreenComponent::~BaseScreenComponent() = default;

// ------------------------------------------------------------------ layout

void BaseScreenComponent::SetMargins(Margins mask, int32_t value)
{
    // Separate tests rather than a chain, since the mask can name several sides at once; a side it
    // does not name keeps its margin.
    if (HasMargin(mask, Margins::Top))
        topMargin = value;
    if (HasMargin(mask, Margins::Bottom))
        bottomMargin = value;
    if (HasMargin(mask, Margins::Left))
        leftMargin = value;
    if (HasMargin(mask, Margins::Right))
        rightMargin = value;
}

int32_t BaseScreenComponent::InteriorWidth() const
{
    return static_cast<int32_t>(size.x) - leftMargin - rightMargin;
}

int32_t BaseScreenComponent::InteriorHeight() const
{
    return static_cast<int32_t>(size.y) - topMargin - bottomMargin;
}

// The first source that applies wins: the parent, then the UI's custom screen rectangle, then
// rootSize, and the whole screen when rootSize is zero.
Rect BaseScreenComponent::ParentRectangle()
{
    if (BaseScreenComponent* p = Parent())
        return p->Rectangle();
    if (const KorvanmereUI* root = KorvanmereUI::Current(); root && root->CustomScreenRect())
        return *root->CustomScreenRect();
    if (rootSize == Vector2(0.0f, 0.0f))
        return Rect(0.0f, 0.0f, static_cast<float>(AScreen::width()), static_cast<float>(AScreen::height()));
    return Rect(0.0f, 0.0f, rootSize.x, rootSize.y);
}

// Not a plain getter: each call lays the element out anew, and through ParentRectangle all its
// ancestors too. It can write size and localScale, so code that reads either one should call this
// first.
Rect BaseScreenComponent::Rectangle()
{
    ++layoutCount;
    BaseScreenComponent* p = Parent();
    // Must come before the parent's localScale and size are read below, because this call is what
    // brings them up to date.
    const Rect P = ParentRectangle();

    Rect R;
    if (p)
    {
        R.width = Truncate(size.x);
        R.height = Truncate(size.y);
    }
    else
    {
        // An element without a parent takes the whole area, and its size follows that area.
        // Alignment and position play no part for it.
        R = P;
        size = Vector2(P.width, P.height);
    }

    switch (autoSizeMode)
    {
    case AutoSizeModes::None:
        // The parent's scale is only taken over here, for this element's own children and
        // coordinate conversions; the rectangle itself gets it further down.
        localScale = p ? p->localScale : scale;
        break;
    case AutoSizeModes::Scale:
        R.width *= scale.x;
        R.height *= scale.y;
        break;
    case AutoSizeModes::ResizeToFill:
        if (p)
        {
            const Vector2 parentSize = p->Size();
            // Written to size and not just to the rectangle, so that children measure against the
            // filled size. A parent 320 wide with margins of 10 on both sides gives 300.
            size.x = static_cast<float>(static_cast<int32_t>(parentSize.x) - p->leftMargin - p->rightMargin);
            size.y = static_cast<float>(static_cast<int32_t>(parentSize.y) - p->topMargin - p->bottomMargin);
            R.width = size.x;
            R.height = size.y;
        }
        break;
    case AutoSizeModes::ScaleToFit:
        if (p)
        {
            const Vector2 parentSize = p->Size();
            const int32_t W = static_cast<int32_t>(parentSize.x) - p->leftMargin - p->rightMargin;
            const int32_t H = static_cast<int32_t>(parentSize.y) - p->topMargin - p->bottomMargin;
            // Starts from the parent's shorter inner side and goes over to the width if the result
            // would be too wide. For a size of 400 x 100 in an inner area of 640 x 400, the height
            // gives 4, but 1600 is wider than 640, so the scale becomes 1.6 and the result 640 x
            // 160.
            float s = W > H ? Ratio(static_cast<float>(H), size.y) : Ratio(static_cast<float>(W), size.x);
            if (R.width * s > static_cast<float>(W))
                s = Ratio(static_cast<float>(W), size.x);
            // A limit of zero means no limit. The limits come after the fit, so a minimum can push
            // the element past the parent's inner area; if the two conflict, the maximum wins
            // because it is applied last.
            if (minAutoScale != 0.0f && s < minAutoScale)
                s = minAutoScale;
            if (maxAutoScale != 0.0f && s > maxAutoScale)
                s = maxAutoScale;
            localScale = Vector2(s, s);
            R.width *= s;
            R.height *= s;
        }
        break;
    case AutoSizeModes::ScaleFreely:
        if (p)
        {
            const Vector2 parentSize = p->Size();
            // Each axis gets its own ratio, so the aspect can change: a size of 320 x 100 in an
            // inner area of 640 x 400 gives scales of 2 and 4.
            localScale = Vector2(
                Ratio(static_cast<float>(static_cast<int32_t>(parentSize.x) - p->rightMargin - p->leftMargin), size.x),
                Ratio(static_cast<float>(static_cast<int32_t>(parentSize.y) - p->topMargin - p->bottomMargin), size.y));
            R.width *= localScale.x;
            R.height *= localScale.y;
        }
        break;
    }

    if (p)
    {
        const Vector2 L = p->localScale;
        // The width takes the parent's scale before the switch, because centring and right
        // alignment need the final width. The height below follows the same order.
        R.width *= L.x;
        switch (horizontalAlignment)
        {
        case km::HorizontalAlignment::None:
            // Position and margin are in the parent's units and the result is in screen pixels.
            // With P.x 100, scale 2, position 10 and left margin 5, x is 130.
            R.x = P.x + L.x * (position.x + static_cast<float>(p->leftMargin));
            break;
        case km::HorizontalAlignment::Left:
            R.x = P.x + L.x * static_cast<float>(p->leftMargin);
            break;
        case km::HorizontalAlignment::Center:
            // Centring uses neither position nor margins: P.x 100, a parent width of 400 and an
            // own width of 80 give 260.
            R.x = P.x + P.width * 0.5f - R.width * 0.5f;
            break;
        case km::HorizontalAlignment::Right:
            // The margin is scaled but the width is not, since it already is: 100 + 400 - 2 * 5 -
            // 80 gives 410.
            R.x = P.x + P.width - L.x * static_cast<float>(p->rightMargin) - R.width;
            break;
        }
        R.height *= L.y;
        switch (verticalAlignment)
        {
        case km::VerticalAlignment::None:
            R.y = P.y + L.y * (position.y + static_cast<float>(p->topMargin));
            break;
        case km::VerticalAlignment::Top:
            R.y = P.y + L.y * static_cast<float>(p->topMargin);
            break;
        case km::VerticalAlignment::Middle:
            R.y = P.y + P.height * 0.5f - R.height * 0.5f;
            break;
        case km::VerticalAlignment::Bottom:
            R.y = P.y + P.height - L.y * static_cast<float>(p->bottomMargin) - R.height;
            break;
        }
    }
    return R;
}

Vector2 BaseScreenComponent::ScreenToLocal(Vector2 screenPosition)
{
    // Called before localScale is read, since it refreshes it. With the rectangle at x 100 and a
    // scale of 2, screen x 150 becomes 25.
    const Rect rect = Rectangle();
    return Vector2((screenPosition.x - rect.x) / localScale.x, (screenPosition.y - rect.y) / localScale.y);
}

Rect BaseScreenComponent::ScreenToLocal(const Rect& screenRect)
{
    // The point conversion lays the element out, so the scale used for the width and height below
    // is current.
    const Vector2 corner = ScreenToLocal(Vector2(screenRect.x, screenRect.y));
    return Rect(corner.x, corner.y, screenRect.width / localScale.x, screenRect.height / localScale.y);
}

// Changes position on one axis only, and not at all for a null other or a value that is not one of
// the four sides. With other at y 100, an own height of 20 and a distance of 5, Sides::Top sets
// position.y to 75.
void BaseScreenComponent::OffsetFrom(BaseScreenComponent* other, Sides side, int32_t distance)
{
    if (!other || side == Sides::None)
        return;
    const Rect r = Rectangle();
    const Rect o = other->Rectangle();
    const float d = static_cast<float>(distance);
    switch (side)
    {
    case Sides::Top:
        position.y = o.y - d - r.height;
        break;
    case Sides::Bottom:
        position.y = o.y + o.height + d;
        break;
    case Sides::Left:
        position.x = o.x - d - r.width;
        break;
    case Sides::Right:
        position.x = o.x + o.width + d;
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------- background

void BaseScreenComponent::EnsureColorTexture()
{
    if (backgroundColorTexture)
        return;
    // One white texture for every element alive, so that their fills draw
    // as one batch; it keeps its pixels, so a new graphics device can take it.
    static std::weak_ptr<Texture2D> shared;
    // The static pointer is weak, so the texture lives only as long as some element holds it, and
    // the next element to need one makes it again.
    backgroundColorTexture = shared.lock();
    if (backgroundColorTexture)
        return;
    backgroundColorTexture = std::make_shared<Texture2D>(
        colorTextureDim, colorTextureDim,
        std::vector<Color32>(static_cast<size_t>(colorTextureDim * colorTextureDim), Color32{255, 255, 255, 255}));
    backgroundColorTexture->SetFilterMode(FilterMode::Point);
    backgroundColorTexture->SetName("Element background");
    shared = backgroundColorTexture;
}

void BaseScreenComponent::SetBackgroundColor(const Color& value)
{
    // Draw paints a fill only for elements that hold this texture, so it has to exist once a
    // colour is set.
    EnsureColorTexture();
    backgroundColor = value;
}

void BaseScreenComponent::SetMouseOverBackgroundColor(const Color& value)
{
    EnsureColorTexture();
    mouseOverBackgroundColor = value;
}

void BaseScreenComponent::SetAnimatedBackgroundTextures(std::vector<std::shared_ptr<Texture>> frames)
{
    animatedBackgroundTextures = std::move(frames);
    // Draw fills this from the frames. With an empty list nothing refills it, so the element is
    // left without a background picture.
    backgroundTexture.reset();
    // The current frame is kept while it is still in range. Frame 5 of a new list of 4 goes back
    // to 0, since Draw may index the list before it next advances.
    if (!animatedBackgroundTextures.empty() && animationFrame >= static_cast<int32_t>(animatedBackgroundTextures.size()))
        animationFrame = 0;
}

void BaseScreenComponent::SetSuppressToolTip(bool value)
{
    suppressToolTip = value;
    // Hover time keeps growing while the tooltip is suppressed; starting again from zero makes it
    // wait its full delay instead of popping up at once.
    if (!value)
        hoverTime = 0.0f;
}

// ------------------------------------------------------------------ focus

void BaseScreenComponent::SetFocus()
{
    // Focus is stored in the top window, not in the element, so without a window this does
    // nothing.
    if (IUserInterfaceWindow* top = TopWindow())
        top->SetFocus(this);
}

// False for an element of a lower window while another one is on top, since only the top window is
// asked.
bool BaseScreenComponent::HasFocus() const
{
    const IUserInterfaceWindow* top = TopWindow();
    return top && top->FocusControl() == this;
}

// ---------------------------------------------------------------- update

void BaseScreenComponent::PressAndRelease(bool inside, bool held, bool& wasHeld,
                                          Event<BaseScreenComponent*, Vector2>& down,
                                          Event<BaseScreenComponent*, Vector2>& up)
{
    // A press needs the pointer inside, but not that it began there: a button already held when
    // the pointer moves in counts too. A release is reported wherever the pointer is, so each down
    // gets its up; outside, the position passed is (-1, -1).
    if (inside && held && !wasHeld)
    {
        wasHeld = true;
        down.Raise(this, scaledMousePosition);
    }
    if (!held && wasHeld)
    {
        wasHeld = false;
        up.Raise(this, scaledMousePosition);
    }
}

// The order matters: the pointer is read first, then the layout, then hover and scaled position,
// and only then the buttons and the wheel, whose events carry that position. While disabled none
// of the state moves on.
void BaseScreenComponent::Update()
{
    if (!enabled)
        return;

    lastUpdateTime = updateTime;
    // Real time, so hovering and double clicks work while the game is paused.
    updateTime = Time::realtimeSinceStartup();

    InputManager* input = InputManager::Instance();
    lastMousePosition = mousePosition;
    if (customMousePosition)
    {
        mousePosition = *customMousePosition;
    }
    else
    {
        // The input manager's pointer runs from the bottom-left corner.
        const Vector3 mouse = input->MousePosition();
        // Layout counts from the top: on a screen 1080 high, a pointer at 1000 from the bottom is
        // at 80.
        mousePosition = Vector2(mouse.x, static_cast<float>(AScreen::height()) - mouse.y);
    }
    // Stays at (-1, -1) when the pointer is outside.
    scaledMousePosition = Vector2(-1.0f, -1.0f);

    const Rect R = Rectangle();
    const float x = mousePosition.x;
    const float y = mousePosition.y;
    // The right and bottom edges are left out, so two elements that share an edge do not both take
    // the pointer on it.
    const bool inside = R.x <= x && x < R.x + R.width && R.y <= y && y < R.y + R.height;
    if (inside)
    {
        if (!mouseOverComponent)
        {
            MouseEnter();
            mouseOverComponent = true;
        }
        // Only a resting pointer gathers hover time; any movement starts the wait for the tooltip
        // again.
        if (mousePosition == lastMousePosition)
            hoverTime += updateTime - lastUpdateTime;
        else
            hoverTime = 0.0f;
        scaledMousePosition = Vector2((x - R.x) * (1.0f / localScale.x), (y - R.y) * (1.0f / localScale.y));
        // Compared in the element's own units, so an element that moves or is rescaled under a
        // resting pointer raises this too.
        if (scaledMousePosition != lastScaledMousePosition)
        {
            lastScaledMousePosition = scaledMousePosition;
            OnMouseMove.Raise(static_cast<int32_t>(scaledMousePosition.x), static_cast<int32_t>(scaledMousePosition.y));
        }
    }
    else
    {
        if (mouseOverComponent)
        {
            MouseLeave(this);
            mouseOverComponent = false;
        }
        hoverTime = 0.0f;
    }

    // The first value of each pair drives the clicks, which therefore come when the button goes
    // down and not when it is let go; the held value drives the down and up events.
    const bool leftDown = input->GetMouseButtonDown(0), leftHeld = input->GetMouseButton(0);
    const bool rightDown = input->GetMouseButtonDown(1), rightHeld = input->GetMouseButton(1);
    const bool middleDown = input->GetMouseButtonDown(2), middleHeld = input->GetMouseButton(2);

    PressAndRelease(inside, leftHeld, leftMouseWasHeldDown, OnMouseDown, OnMouseUp);
    PressAndRelease(inside, rightHeld, rightMouseWasHeldDown, OnRightMouseDown, OnRightMouseUp);
    PressAndRelease(inside, middleHeld, middleMouseWasHeldDown, OnMiddleMouseDown, OnMiddleMouseUp);

    if (inside)
    {
        // A click, then a double click when the previous click of the same
        // button came less than doubleClickDelay before.
        if (leftDown)
        {
            MouseClick(scaledMousePosition);
            // Each click is compared only with the one before it, so a third quick click counts as
            // another double click.
            lastLeftClickTime = leftClickTime;
            leftClickTime = Time::realtimeSinceStartup();
            if (leftClickTime - lastLeftClickTime < doubleClickDelay)
                MouseDoubleClick(scaledMousePosition);
        }
        if (rightDown)
        {
            RightMouseClick(scaledMousePosition);
            lastRightClickTime = rightClickTime;
            rightClickTime = Time::realtimeSinceStartup();
            if (rightClickTime - lastRightClickTime < doubleClickDelay)
                RightMouseDoubleClick(scaledMousePosition);
        }
        if (middleDown)
        {
            MiddleMouseClick(scaledMousePosition);
            lastMiddleClickTime = middleClickTime;
            middleClickTime = Time::realtimeSinceStartup();
            if (middleClickTime - lastMiddleClickTime < doubleClickDelay)
                MiddleMouseDoubleClick(scaledMousePosition);
        }
    }

    const float wheel = CapturedInput::GetAxis("Mouse ScrollWheel");
    if (wheel != 0.0f && inside)
    {
        if (wheel > 0.0f)
            MouseScrollUp();
        else
            MouseScrollDown();
        // Scrolling counts as activity, so it puts the tooltip off.
        hoverTime = 0.0f;
    }
}

// ------------------------------------------------------------------ draw

Rect BaseScreenComponent::DrawRectangle()
{
    // Only drawing is cut to the restricted area; the hit test in Update uses the whole rectangle.
    Rect D = Rectangle();
    if (!UseRestrictedRenderArea())
        return D;
    BaseScreenComponent* p = Parent();
    const Vector2 parentPosition = p ? p->Position() : Vector2();
    const Vector2 pos = parentPosition + Position();
    const Vector2 s = Size();
    const Vector2 L = p ? p->LocalScale() : localScale;
    const Rect& A = rectRestrictedRenderArea;
    // The cuts are measured in unscaled units, are never below zero, and are scaled when applied.
    // With an area from 10 to 110, an element from 0 to 130 and a scale of 2, the cuts are 10 and
    // 20: the left edge moves by 20 and the width drops from 260 to 200.
    const float cutLeft = std::max(0.0f, A.x - pos.x);
    const float cutRight = std::max(0.0f, pos.x + s.x - (A.x + A.width));
    const float cutTop = std::max(0.0f, A.y - pos.y);
    const float cutBottom = std::max(0.0f, pos.y + s.y - (A.y + A.height));
    return Rect(D.x + L.x * cutLeft, D.y + L.y * cutTop, D.width - L.x * cutLeft - L.x * cutRight,
                D.height - L.y * cutTop - L.y * cutBottom);
}

// Paints back to front: colour fill, then picture, then the tooltip request. Animation frames
// advance only here, so an element that is not drawn stands still.
void BaseScreenComponent::Draw()
{
    if (!enabled)
        return;

    if (!animatedBackgroundTextures.empty())
    {
        const float now = Time::realtimeSinceStartup();
        // At most one frame per call, however long the pause was, so a slow game delays the
        // animation instead of skipping frames.
        if (now > animationLastTickTime + animationDelay)
        {
            if (++animationFrame >= static_cast<int32_t>(animatedBackgroundTextures.size()))
                animationFrame = 0;
            animationLastTickTime = now;
        }
        backgroundTexture = animatedBackgroundTextures[static_cast<size_t>(animationFrame)];
    }

    const Rect D = DrawRectangle();

    if (backgroundColorTexture)
    {
        // A clear colour counts as not set: without a mouse-over colour the normal fill stays
        // while the pointer is over the element.
        if (mouseOverComponent && mouseOverBackgroundColor != Color::clear())
            KorvanmereUI::DrawTexture(D, *backgroundColorTexture, ScaleMode::StretchToFill, true,
                                      mouseOverBackgroundColor);
        else if (backgroundColor != Color::clear())
            KorvanmereUI::DrawTexture(D, *backgroundColorTexture, ScaleMode::StretchToFill, true, backgroundColor);
    }

    if (backgroundTexture)
    {
        Texture& texture = *backgroundTexture;
        const float w = static_cast<float>(texture.width());
        const float h = static_cast<float>(texture.height());
        switch (backgroundTextureLayout)
        {
        case BackgroundLayout::Tile:
            // The wrap mode belongs to the texture, which other elements may hold as well, so
            // every layout sets the mode it needs before drawing.
            SetWrap(texture, TextureWrapMode::Repeat);
            // Coordinates above 1 repeat the picture: a rectangle 128 wide with a texture 64 wide
            // gives 2, so two copies side by side.
            KorvanmereUI::DrawTextureWithTexCoords(D, texture, Rect(0.0f, 0.0f, D.width / w, D.height / h), true);
            break;
        case BackgroundLayout::StretchToFill:
            SetWrap(texture, TextureWrapMode::Clamp);
            KorvanmereUI::DrawTexture(D, texture, ScaleMode::StretchToFill, true);
            break;
        case BackgroundLayout::ScaleToFit:
            SetWrap(texture, TextureWrapMode::Clamp);
            KorvanmereUI::DrawTexture(D, texture, ScaleMode::ScaleToFit, true);
            break;
        case BackgroundLayout::Cropped:
        {
            SetWrap(texture, TextureWrapMode::Clamp);
            const Rect& c = backgroundCroppedRect;
            // The crop is given in texels and divided down to the 0 to 1 range: a crop 32 wide
            // from a texture 64 wide gives 0.5.
            KorvanmereUI::DrawTextureWithTexCoords(D, texture, Rect(c.x / w, c.y / h, c.width / w, c.height / h),
                                                   true);
            break;
        }
        }
    }
    // The window paints the tooltip after everything else.
    if (toolTip && mouseOverComponent && !suppressToolTip && hoverTime >= toolTip->ToolTipDelay())
        toolTip->Draw(toolTipText);
}

// ------------------------------------------------------------ operations

bool BaseScreenComponent::KeyboardEvent(const GuiEvent& keyboardEvent)
{
    // Counted first: a handler may close the window and so destroy this
    // element (a message box's button answered by its key).
    const bool handled = OnKeyboardEvent.Count() > 0;
    // The result says that a listener was there, not that it made use of the key.
    OnKeyboardEvent.Raise(this, keyboardEvent);
    return handled;
}

// Listeners run before the focus moves, so a handler still sees the old focus. The right and
// middle buttons work the same way.
void BaseScreenComponent::MouseClick(Vector2 clickPosition)
{
    OnMouseClick.Raise(this, clickPosition);
    if (useFocus)
        SetFocus();
}

void BaseScreenComponent::RightMouseClick(Vector2 clickPosition)
{
    OnRightMouseClick.Raise(this, clickPosition);
    if (useFocus)
        SetFocus();
}

void BaseScreenComponent::MiddleMouseClick(Vector2 clickPosition)
{
    OnMiddleMouseClick.Raise(this, clickPosition);
    if (useFocus)
        SetFocus();
}

// Double clicks leave the focus alone, since the click that Update raises just before has already
// dealt with it.
void BaseScreenComponent::MouseDoubleClick(Vector2 clickPosition) { OnMouseDoubleClick.Raise(this, clickPosition); }
void BaseScreenComponent::RightMouseDoubleClick(Vector2 clickPosition) { OnRightMouseDoubleClick.Raise(this, clickPosition); }
void BaseScreenComponent::MiddleMouseDoubleClick(Vector2 clickPosition) { OnMiddleMouseDoubleClick.Raise(this, clickPosition); }
void BaseScreenComponent::MouseEnter() { OnMouseEnter.Raise(this); }
// The argument is ignored; listeners get this element.
void BaseScreenComponent::MouseLeave(BaseScreenComponent*) { OnMouseLeave.Raise(this); }
void BaseScreenComponent::MouseMove(int32_t x, int32_t y) { OnMouseMove.Raise(x, y); }
void BaseScreenComponent::MouseScrollUp() { OnMouseScrollUp.Raise(this); }
void BaseScreenComponent::MouseScrollDown() { OnMouseScrollDown.Raise(this); }

// A plain element takes no hotkey, whatever the modifiers.
bool BaseScreenComponent::ProcessButtonHotkey(HotkeySequence::KeyModifiers) { return false; }

} // namespace km

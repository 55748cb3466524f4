/*
 * Keeps a tree of rectangles and computes their places in canvas units from anchors, pivot and
 * offsets. owned_ holds the children's lifetime and children_ their sibling order, so adding,
 * moving and removing must update both. Places are worked out anew from the root down on each
 * call, so a change to a parent shows at once in its children.
 */
#include "android/canvas/CanvasRect.h"

#include <algorithm>
#include <iterator>

namespace km {

CanvasRect::CanvasRect(std::string name_) : name(std::move(name_)) {}

CanvasRect::~CanvasRect() = default;

CanvasRect* CanvasRect::AddChild(std::string childName)
{
    owned_.push_back(std::make_unique<CanvasRect>(std::move(childName)));
    CanvasRect* child = owned_.back().get();
    child->parent_ = this;
    children_.push_back(child);
    return child;
}

void CanvasRect::SetParent(CanvasRect* newParent, bool keepScreenPlace)
{
    // The root cannot be moved. newParent has to lie outside this rectangle's own subtree, or the
    // parent links would form a loop.
    if (!parent_ || !newParent || newParent == parent_)
        return;
    // Measured while the old parent still applies; AnchoredPositionFor needs it after the move.
    const Vector2 place = CanvasPivotPoint();
    CanvasRect* old = parent_;
    // Searched from the end, where the child moved last usually stands.
    auto owned = std::find_if(old->owned_.rbegin(), old->owned_.rend(), [&](const auto& p) { return p.get() == this; });
    // Takes ownership before the erase, which would otherwise destroy this very object.
    std::unique_ptr<CanvasRect> self = std::move(*owned);
    // The base of a reverse iterator points one element further on, so it is advanced once to
    // erase the element found.
    old->owned_.erase(std::next(owned).base());
    old->children_.erase(std::next(std::find(old->children_.rbegin(), old->children_.rend(), this)).base());
    parent_ = newParent;
    newParent->children_.push_back(this);
    newParent->owned_.push_back(std::move(self));
    if (keepScreenPlace)
        anchoredPosition = AnchoredPositionFor(place);
}

void CanvasRect::RemoveChild(CanvasRect* child)
{
    const auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end())
        return;
    children_.erase(found);
    // Destroys the child with its whole subtree, so pointers into it end here.
    std::erase_if(owned_, [&](const auto& p) { return p.get() == child; });
}

void CanvasRect::SetAsLastSibling()
{
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    // Only children_ is reordered; owned_ carries no sibling order.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    siblings.push_back(this);
}

bool CanvasRect::activeInHierarchy() const
{
    for (const CanvasRect* r = this; r; r = r->parent_)
        if (!r->active)
            return false;
    return true;
}

CanvasPointerHandler* CanvasRect::HandlerInParents() const
{
    // Starts with this rectangle itself, so a label without a handler passes presses to the button
    // around it.
    for (const CanvasRect* r = this; r; r = r->parent_)
        if (r->handler)
            return r->handler;
    return nullptr;
}

void CanvasRect::SetAnchorAndPivot(Vector2 point)
{
    anchorMin = anchorMax = pivot = point;
}

Rect CanvasRect::ParentRectangle() const { return parent_ ? parent_->CanvasRectangle() : Rect(0, 0, 0, 0); }

Vector2 CanvasRect::size() const
{
    const Rect p = ParentRectangle();
    // Anchors are fractions of the parent: anchors 0 to 1 in a width of 400 with sizeDelta -16
    // give 384.
    return {(anchorMax.x - anchorMin.x) * p.width + sizeDelta.x, (anchorMax.y - anchorMin.y) * p.height + sizeDelta.y};
}

void CanvasRect::SetSize(Vector2 wanted)
{
    const Rect p = ParentRectangle();
    // The inverse of size(): 300 wanted with the same anchors and parent stores -100.
    sizeDelta = {wanted.x - (anchorMax.x - anchorMin.x) * p.width, wanted.y - (anchorMax.y - anchorMin.y) * p.height};
}

Vector2 CanvasRect::CanvasPivotPoint() const
{
    // Without a parent, anchoredPosition is the rectangle's corner, not its pivot, and the anchors
    // play no part.
    if (!parent_)
        return {anchoredPosition.x + pivot.x * sizeDelta.x, anchoredPosition.y + pivot.y * sizeDelta.y};
    const Rect p = ParentRectangle();
    // The pivot picks the reference point between the anchors: 0.25 to 0.75 with pivot 0.5 gives
    // 0.5. In a parent at x 100, 400 wide, an anchoredPosition of 10 then lands at 100 + 200 + 10
    // = 310.
    const float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    const float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {p.x + ax * p.width + anchoredPosition.x, p.y + ay * p.height + anchoredPosition.y};
}

Vector2 CanvasRect::AnchoredPositionFor(Vector2 canvasPoint) const
{
    const Vector2 now = CanvasPivotPoint();
    // Shifts by the distance still missing: at offset 10, wanted 100 and now 130 give -20.
    return {anchoredPosition.x + canvasPoint.x - now.x, anchoredPosition.y + canvasPoint.y - now.y};
}

Rect CanvasRect::CanvasRectangle() const
{
    if (!parent_)
        return {anchoredPosition, sizeDelta};
    const Vector2 s = size();
    const Vector2 p = CanvasPivotPoint();
    // Steps back from the pivot to the corner: pivot point 310, width 200 and pivot 0.5 give x
    // 210.
    return {p.x - pivot.x * s.x, p.y - pivot.y * s.y, s.x, s.y};
}

} // namespace km

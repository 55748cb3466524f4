#pragma once

#include "android/canvas/CanvasSprite.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class CanvasPointerHandler;

// Where a label's text sits inside its rectangle (x: 0 left, 0.5 centre,
// 1 right; y: 0 bottom, 0.5 middle, 1 top).
struct CanvasTextAlignment
{
    float x = 0.5f;
    float y = 0.5f;
};

// One rectangle of a touch canvas, in canvas units with y up and the origin
// at the bottom-left. It is placed in its parent by an anchor box
// (anchorMin..anchorMax, fractions of the parent) and a pivot: the pivot
// point lies `anchoredPosition` away from the anchor box's point under the
// pivot, and the size is the anchor box's plus `sizeDelta`. It may carry a
// tinted picture, a label, and a pointer handler (for itself and, when its
// children have none, for them). Children draw after (above) their parent,
// later siblings above earlier ones. Main thread only.
class CanvasRect
{
public:
    explicit CanvasRect(std::string name = {});
    ~CanvasRect();
    CanvasRect(const CanvasRect&) = delete;
    CanvasRect& operator=(const CanvasRect&) = delete;

    std::string name;
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    bool active = true;
    // Turn about the screen's axis in degrees, counter-clockwise around the
    // pivot. Only measuring reads it (`CanvasUIUtils`, `RotatedImageChildScaler`).
    float rotation = 0.0f;

    // --- what it shows ---
    std::optional<CanvasSprite> sprite;
    Color color{1, 1, 1, 1};
    bool showImage = false;
    std::string text;
    Color textColor{1, 1, 1, 1};
    CanvasTextAlignment alignment;
    // Multiplies the alpha of this rectangle and everything below it.
    float groupAlpha = 1.0f;
    // Takes pointer presses (an image or an invisible hit area).
    bool raycastTarget = false;
    CanvasPointerHandler* handler = nullptr;

    // --- tree ---
    CanvasRect* parent() const { return parent_; }
    const std::vector<CanvasRect*>& children() const { return children_; }
    // Makes a child owned by this rectangle.
    CanvasRect* AddChild(std::string childName);
    // Moves this rectangle under `newParent` (as its last child). With
    // `keepScreenPlace` its anchored position changes so that it stays where
    // it is on the canvas. Ownership moves with it.
    void SetParent(CanvasRect* newParent, bool keepScreenPlace);
    // Destroys a child and everything under it.
    void RemoveChild(CanvasRect* child);
    // Draws it above its siblings.
    void SetAsLastSibling();
    // Active, and every ancestor is.
    bool activeInHierarchy() const;
    // The first ancestor (or itself) with a handler.
    CanvasPointerHandler* HandlerInParents() const;

    // --- places, in canvas units ---
    // The anchor point and pivot at once (anchorMin = anchorMax = pivot = point).
    void SetAnchorAndPivot(Vector2 point);
    Vector2 size() const;
    void SetSize(Vector2 size);
    // The rectangle on the canvas.
    Rect CanvasRectangle() const;
    // The pivot's place on the canvas.
    Vector2 CanvasPivotPoint() const;
    // The anchored position that puts the pivot at a canvas point.
    Vector2 AnchoredPositionFor(Vector2 canvasPoint) const;

private:
    Rect ParentRectangle() const;

    CanvasRect* parent_ = nullptr;
    std::vector<CanvasRect*> children_;
    // Children this rectangle owns (in any order).
    std::vector<std::unique_ptr<CanvasRect>> owned_;
};

} // namespace km

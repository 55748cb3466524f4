/*
 * Turns three counts into a thumb that can be drawn, dragged and paged. Draw works out the thumb's
 * rectangle and stores it in local units; Update and MouseClick compare the mouse with that stored
 * rectangle, so they follow the last drawn thumb. Drags, clicks and the wheel all end in
 * SetScrollIndex, which clamps the index and tells the owner.
 */
#include "ui/elements/VerticalScrollBar.h"

#include "engine/render/Texture2D.h"
#include "player/InputManager.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>
#include <cmath>

namespace km {

VerticalScrollBar::VerticalScrollBar()
    : vScrollThumbTop(KorvanmereUI::GetTextureFromResources(topPictureName)),
      vScrollThumbBody(KorvanmereUI::GetTextureFromResources(bodyPictureName)),
      vScrollThumbBottom(KorvanmereUI::GetTextureFromResources(bottomPictureName))
{
}

VerticalScrollBar::~VerticalScrollBar() = default;

int32_t VerticalScrollBar::Clamped(int32_t value) const
{
    // With 30 units and 10 shown the range is 0 to 20, so 25 becomes 20. The inner max keeps the
    // upper limit from falling below 0 when the view is larger than the content, which std::clamp
    // does not allow.
    return std::clamp(value, 0, std::max(0, totalUnits - displayUnits));
}

void VerticalScrollBar::SetScrollIndex(int32_t value)
{
    scrollIndex = Clamped(value);
    OnScroll.Raise();
}

void VerticalScrollBar::SetScrollIndexWithoutRaisingScrollEvent(int32_t value) { scrollIndex = Clamped(value); }

void VerticalScrollBar::Reset(int32_t display, int32_t total, int32_t index)
{
    displayUnits = display;
    totalUnits = total;
    scrollIndex = index;
}

void VerticalScrollBar::Update()
{
    if (!Enabled())
        return;
    BaseScreenComponent::Update();
    // The drag yields an index only when there is one to set, so OnScroll is not raised by an idle
    // frame. The mouse is turned into local units to match thumbRect.
    if (const std::optional<int32_t> index = thumbDrag.Follow(InputManager::Instance()->GetMouseButton(0),
                                                              ScreenToLocal(MousePosition()), thumbRect, scrollIndex,
                                                              Size().y, totalUnits))
        SetScrollIndex(*index);
}

void VerticalScrollBar::Draw()
{
    if (!Enabled())
        return;
    BaseScreenComponent::Draw();
    // Past this test totalUnits - displayUnits is above 0, so the division for the thumb's place
    // is sound.
    if (displayUnits >= totalUnits || totalUnits <= 0)
        return;

    const Rect R = Rectangle();
    const float total = static_cast<float>(totalUnits);
    const float display = static_cast<float>(displayUnits);
    // A bar 200 high showing 10 of 40 units gets a thumb of 50. At index 15 of at most 30 it has
    // covered half of the free 150 and starts 75 below the top.
    const float thumbHeight = std::max(minThumbLength, R.height * display / total);
    const float thumbTop =
        R.y + (R.height - thumbHeight) * static_cast<float>(scrollIndex) / static_cast<float>(totalUnits - displayUnits);
    // Stored before the pictures are tested, so clicks and drags work even when a picture is
    // missing.
    thumbRect = ScreenToLocal(Rect(R.x, thumbTop, R.width, thumbHeight));

    if (!vScrollThumbTop || !vScrollThumbBody || !vScrollThumbBottom)
        return;
    const float scaleY = LocalScale().y;
    const float topHeight = std::trunc(scaleY * static_cast<float>(vScrollThumbTop->height()));
    const float bottomHeight = std::trunc(scaleY * static_cast<float>(vScrollThumbBottom->height()));
    // The body takes what the caps leave. Whole pixel sizes and a shared start let the three
    // pieces meet without a seam.
    const float bodyHeight = std::trunc(thumbHeight - topHeight - bottomHeight);
    const float x = std::trunc(R.x);
    const float width = std::trunc(R.width);
    const float top = std::trunc(thumbTop);
    KorvanmereUI::DrawTexture(Rect(x, top, width, topHeight), *vScrollThumbTop, ScaleMode::StretchToFill, true);
    KorvanmereUI::DrawTexture(Rect(x, top + topHeight, width, bodyHeight), *vScrollThumbBody,
                              ScaleMode::StretchToFill, true);
    KorvanmereUI::DrawTexture(Rect(x, top + topHeight + bodyHeight, width, bottomHeight), *vScrollThumbBottom,
                              ScaleMode::StretchToFill, true);
}

void VerticalScrollBar::MouseClick(Vector2 clickPosition)
{
    BaseScreenComponent::MouseClick(clickPosition);
    // A click on the thumb itself pages nowhere. Near an end the clamp shortens the page: index 5
    // with 10 units shown goes back to 0.
    if (clickPosition.y < thumbRect.y)
        SetScrollIndex(scrollIndex - displayUnits);
    else if (clickPosition.y > thumbRect.y + thumbRect.height)
        SetScrollIndex(scrollIndex + displayUnits);
}

void VerticalScrollBar::MouseScrollUp()
{
    BaseScreenComponent::MouseScrollUp();
    SetScrollIndex(scrollIndex - 1);
}

void VerticalScrollBar::MouseScrollDown()
{
    BaseScreenComponent::MouseScrollDown();
    SetScrollIndex(scrollIndex + 1);
}

} // namespace km

/*
 * Maps a scroll index onto a thumb, and in the value modes onto a number or a list entry.
 * Dragging, paging, the wheel and SetValue all end in SetScrollIndex, which clamps the index,
 * rewrites the indicator and raises OnScroll. Draw stores the thumb's rectangle in native units,
 * and the next Update and MouseClick test the pointer against it. FloatSlider keeps its numbers as
 * whole tenths, so the index arithmetic is the same in every mode.
 */
#include "ui/elements/HorizontalSlider.h"

#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "player/InputManager.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace km {

namespace {

// To the nearest whole number, halves to even, kept within an int (0 for NaN).
int32_t RoundedInt(float value)
{
    if (std::isnan(value))
        return 0;
    // The clamp runs in double, which holds both int limits exactly; casting a value beyond them
    // would be undefined.
    const double rounded = RoundToEven(static_cast<double>(value));
    return static_cast<int32_t>(std::clamp(rounded, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

float Width(const std::shared_ptr<Texture2D>& texture)
{
    return texture ? static_cast<float>(texture->width()) : 0.0f;
}

} // namespace

HorizontalSlider::HorizontalSlider()
    : hScrollThumbLeft(KorvanmereUI::GetTextureFromResources(leftPictureName)),
      hScrollThumbBody(KorvanmereUI::GetTextureFromResources(bodyPictureName)),
      hScrollThumbRight(KorvanmereUI::GetTextureFromResources(rightPictureName))
{
}

HorizontalSlider::~HorizontalSlider() = default;

// -------------------------------------------------------------- track

void HorizontalSlider::SetDisplayUnits(int32_t value)
{
    displayUnits = value;
    // The largest index, total - display, then equals max - min. With min 5, max 20 and display 10
    // the total is 25, and indices 0 to 15 give the values 5 to 20.
    if (mode != Mode::ScrollBar)
        totalUnits = value + maxValue - minValue;
}

void HorizontalSlider::SetScrollIndex(int32_t value)
{
    // The inner max keeps the upper bound from dropping below 0 when the thumb is longer than the
    // track; std::clamp needs its bounds in order.
    scrollIndex = std::clamp(value, 0, std::max(0, totalUnits - displayUnits));
    if (indicator)
        indicator->SetText(IndicatorText());
    OnScroll.Raise();
}

void HorizontalSlider::Reset(int32_t display, int32_t total, int32_t index)
{
    displayUnits = display;
    totalUnits = total;
    scrollIndex = index;
}

// -------------------------------------------------------------- value

float HorizontalSlider::GetValue() const
{
    const auto value = static_cast<float>(scrollIndex + minValue);
    return mode == Mode::FloatSlider ? value / 10.0f : value;
}

void HorizontalSlider::SetValue(float value)
{
    if (mode == Mode::FloatSlider)
        value *= 10.0f;
    // 2.34 in FloatSlider mode becomes 23.4, then 23 tenths, and min 5 makes that index 18.
    SetScrollIndex(RoundedInt(value) - minValue);
}

// ---------------------------------------------------------- indicator

void HorizontalSlider::SetIndicator(int32_t min, int32_t max, int32_t start)
{
    // Mode and items are set before SetUp, which reads the mode for the track length and, through
    // SetScrollIndex, both for the indicator text.
    mode = Mode::IntSlider;
    items.clear();
    SetUp(min, max, start);
}

void HorizontalSlider::SetIndicator(float min, float max, float start)
{
    mode = Mode::FloatSlider;
    items.clear();
    // 0.5, 2.0 and 1.2 are passed on as 5, 20 and 12.
    SetUp(RoundedInt(min * 10.0f), RoundedInt(max * 10.0f), RoundedInt(start * 10.0f));
}

void HorizontalSlider::SetIndicator(std::vector<std::string> choices, int32_t selected)
{
    mode = Mode::MultipleChoices;
    items = std::move(choices);
    // An empty list gives max -1; the index is then clamped to 0 and the indicator text is empty.
    SetUp(0, static_cast<int32_t>(items.size()) - 1, selected);
}

void HorizontalSlider::SetUp(int32_t min, int32_t max, int32_t start)
{
    // A label from an earlier SetIndicator is reused, so pointers to it and its settings stay
    // valid.
    if (!indicator)
    {
        indicator = std::make_shared<TextLabel>();
        SetParentOf(*indicator, this);
    }
    minValue = min;
    maxValue = max;
    if (mode != Mode::ScrollBar)
        totalUnits = max + displayUnits - min;
    // A start outside the range is clamped here, and OnScroll is raised during set-up too.
    SetScrollIndex(start - min);
}

void HorizontalSlider::RemoveIndicator()
{
    // Units, index and minValue stay as they are, so Value() goes on adding minValue.
    mode = Mode::ScrollBar;
    items.clear();
    indicator.reset();
}

void HorizontalSlider::SetIndicatorOffset(int32_t offset)
{
    if (!indicator)
        return;
    const auto k = static_cast<float>(offset);
    indicator->SetPosition(Vector2(offset >= 0 ? Size().x + k : k, 0.0f));
}

std::string HorizontalSlider::IndicatorText() const
{
    const int32_t value = scrollIndex + minValue;
    switch (mode)
    {
    case Mode::MultipleChoices:
        return value >= 0 && value < static_cast<int32_t>(items.size()) ? items[static_cast<size_t>(value)]
                                                                         : std::string();
    case Mode::FloatSlider:
        return FormatTenths(value);
    case Mode::IntSlider:
        return std::to_string(value);
    case Mode::ScrollBar:
        break;
    }
    return std::string();
}

std::string HorizontalSlider::FormatTenths(int32_t tenths)
{
    // Widened to 64 bits first, because the lowest int32_t has no positive counterpart in 32 bits.
    const int64_t magnitude = std::llabs(static_cast<int64_t>(tenths));
    std::string whole = std::to_string(magnitude / 10);
    // Commas go in from the right, so the positions still to come are not shifted. 12345678
    // tenths: "1234567" gets one at 4, then one at 1, and ends as "1,234,567.8".
    for (int64_t at = static_cast<int64_t>(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(static_cast<size_t>(at), 1, ',');
    // The sign comes from the tenths, since the whole part can be 0: -5 gives "-0.5".
    return (tenths < 0 ? "-" : "") + whole + "." + std::to_string(magnitude % 10);
}

// ---------------------------------------------------------- per frame

void HorizontalSlider::Update()
{
    if (!Enabled())
        return;
    BaseScreenComponent::Update();
    const bool held = InputManager::Instance()->GetMouseButton(0);
    // Only a held button stops here; a release still reaches Follow on a track without units.
    if (held && totalUnits <= 0)
        return;
    if (const std::optional<int32_t> index =
            thumbDrag.Follow(held, ScreenToLocal(MousePosition()), thumbRect, scrollIndex, Size().x, totalUnits))
        SetScrollIndex(*index);
}

void HorizontalSlider::Draw()
{
    if (!Enabled())
        return;
    BaseScreenComponent::Draw();
    // The second test matters when displayUnits is negative: a total of 0 would pass the first one
    // and then be a divisor in DrawThumb.
    if (totalUnits <= displayUnits || totalUnits <= 0)
        return;
    DrawThumb();
    if (indicator)
        indicator->Draw();
}

void HorizontalSlider::DrawThumb()
{
    const Rect R = Rectangle();
    const float total = static_cast<float>(totalUnits);
    const float display = static_cast<float>(displayUnits);
    // The index is spread over the room the thumb leaves free, so the last index puts its right
    // edge at the track's end even at minimum width. Track 100 wide, total 40, display 10: w is
    // 25, index 15 gives x = 75 * 15 / 30 = 37.5 and index 30 gives 75.
    const float w = std::max(minThumbWidth, R.width * display / total);
    const float x =
        R.x + (R.width - w) * static_cast<float>(scrollIndex) / static_cast<float>(totalUnits - displayUnits);
    // Stored before the picture check, so dragging and paging work without the pictures.
    thumbRect = ScreenToLocal(Rect(x, R.y, w, R.height));

    if (!hScrollThumbLeft || !hScrollThumbBody || !hScrollThumbRight)
        return;
    const Color tint = tintColor.value_or(Color::white());
    const float scaleX = LocalScale().x;
    const float y = std::trunc(R.y);
    const float height = std::trunc(R.height);
    // Each piece starts on the whole pixel where the one before ends, which leaves no gap between
    // them. With x 10.7, w 30.5, scale 2 and ends 3 texels wide: left 10 to 16, body 16 to 34,
    // right 34 to 40.
    const float leftX = std::trunc(x);
    const float leftWidth = std::trunc(scaleX * Width(hScrollThumbLeft));
    const float bodyX = std::trunc(leftX + leftWidth);
    const float bodyWidth = std::trunc(w - scaleX * Width(hScrollThumbLeft) - scaleX * Width(hScrollThumbRight));
    const float rightX = std::trunc(bodyX + bodyWidth);
    const float rightWidth = std::trunc(scaleX * Width(hScrollThumbRight));
    KorvanmereUI::DrawTexture(Rect(leftX, y, leftWidth, height), *hScrollThumbLeft, ScaleMode::StretchToFill, true,
                              tint);
    KorvanmereUI::DrawTexture(Rect(bodyX, y, bodyWidth, height), *hScrollThumbBody, ScaleMode::StretchToFill, true,
                              tint);
    KorvanmereUI::DrawTexture(Rect(rightX, y, rightWidth, height), *hScrollThumbRight, ScaleMode::StretchToFill,
                              true, tint);
}

void HorizontalSlider::MouseClick(Vector2 clickPosition)
{
    BaseScreenComponent::MouseClick(clickPosition);
    if (totalUnits <= 0)
        return;
    // A click on the thumb itself changes nothing, and a page beyond either end stops there
    // through the clamp in SetScrollIndex.
    if (clickPosition.x < thumbRect.x)
        SetScrollIndex(scrollIndex - displayUnits);
    else if (clickPosition.x > thumbRect.x + thumbRect.width)
        SetScrollIndex(scrollIndex + displayUnits);
}

void HorizontalSlider::MouseScrollUp()
{
    BaseScreenComponent::MouseScrollUp();
    SetScrollIndex(scrollIndex - 1);
}

void HorizontalSlider::MouseScrollDown()
{
    BaseScreenComponent::MouseScrollDown();
    SetScrollIndex(scrollIndex + 1);
}

} // namespace km

/*
 * Keeps a current page between two arrow buttons and a "page/total" label. Arrow clicks go through
 * Previous and Next, direct choices through SetSelected, and all of them store the new page before
 * calling Show, which refreshes the label, its centring and the arrow colours and then raises the
 * event if asked. SetScale places the right arrow and the label relative to the left arrow's x, so
 * it has to be called again after the left arrow is moved.
 */
#include "ui/elements/Paginator.h"

#include "ui/elements/Button.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace km {

namespace {

std::shared_ptr<Button> ArrowButton(const char* text)
{
    auto button = std::make_shared<Button>();
    button->SetSize(Vector2(5, 5));
    button->SetVerticalAlignment(VerticalAlignment::Middle);
    button->Label().SetText(text);
    button->Label().SetShadowColor(Color::clear());
    return button;
}

// The argument-out-of-range error: the message, the parameter, the value.
std::out_of_range OutOfRange(const char* message, const char* parameter, int32_t value)
{
    return std::out_of_range(fmt::format("{0} (Parameter '{1}')\nActual value was {2}.", message, parameter, value));
}

} // namespace

Paginator::Paginator(int32_t total) : total(total)
{
    leftButton = ArrowButton(leftArrow);
    leftButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { Previous(); }).Release();
    Components().Add(leftButton);

    rightButton = ArrowButton(rightArrow);
    rightButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { Next(); }).Release();
    Components().Add(rightButton);

    KorvanmereUI* root = KorvanmereUI::Current();
    // Without a UI root the label is created with a null font.
    indicator = std::make_shared<TextLabel>(root ? root->Font3() : nullptr);
    indicator->SetShadowColor(Color::clear());
    indicator->SetSize(Vector2(25, 5));
    indicator->SetVerticalAlignment(VerticalAlignment::Middle);
    Components().Add(indicator);

    Show(true);
    SetScale(1.0f, 30.0f);
}

Paginator::~Paginator() = default;

void Paginator::SetTotal(int32_t count)
{
    // Checked before anything is stored, so a refused total leaves the page and the label alone.
    if (count <= 0)
        throw OutOfRange("Total must be a positive number.", "total", count);
    total = count;
    // Going from 10 pages to 3 while on page index 7 selects index 2, the new last page.
    if (selected >= total)
        selected = total - 1;
    Show(false);
}

void Paginator::SetSelected(int32_t page, bool raiseEvent)
{
    // Comes before the range check: asking for the current page is a no-op, with no redraw and no
    // event.
    if (page == selected)
        return;
    if (page < 0 || page >= total)
        throw OutOfRange("Selected must be positive and lower than total.", "selected", page);
    previous = selected;
    selected = page;
    Show(raiseEvent);
}

void Paginator::Previous()
{
    if (selected == 0)
        return;
    previous = selected;
    --selected;
    Show(true);
}

void Paginator::Next()
{
    if (selected >= total - 1)
        return;
    previous = selected;
    ++selected;
    Show(true);
}

void Paginator::SetArrowColor(const Color& value)
{
    arrowColor = value;
    ColourArrows();
}

void Paginator::SetDisabledArrowColor(const Color& value)
{
    disabledArrowColor = value;
    ColourArrows();
}

const Color& Paginator::TextColor() const { return indicator->TextColor(); }

void Paginator::SetTextColor(const Color& value) { indicator->SetTextColor(value); }

void Paginator::SetScale(float textScale, float arrowSpacing)
{
    leftButton->Label().SetTextScale(textScale);
    rightButton->Label().SetTextScale(textScale);
    indicator->SetTextScale(textScale);
    const float leftX = leftButton->Position().x;
    // With the left arrow at x = 0 and a spacing of 30, the right arrow goes to 30 and the centre
    // is 15; a label 25 wide then starts at 2.5.
    const float rightX = leftX + std::max(0.0f, arrowSpacing);
    rightButton->SetPosition(Vector2(rightX, rightButton->Position().y));
    indicatorCentre = (leftX + rightX) / 2.0f;
    CentreIndicator();
}

void Paginator::CentreIndicator()
{
    indicator->SetPosition(Vector2(indicatorCentre - indicator->Size().x / 2.0f, indicator->Position().y));
}

void Paginator::ColourArrows()
{
    // Both tests can hold at once: with a single page both arrows take the disabled colour.
    leftButton->Label().SetTextColor(selected == 0 ? disabledArrowColor : arrowColor);
    rightButton->Label().SetTextColor(IsLast() ? disabledArrowColor : arrowColor);
}

void Paginator::Show(bool raiseEvent)
{
    // Pages count from 0 inside and from 1 on screen: index 0 of 5 reads "1/5".
    indicator->SetText(fmt::format("{0}/{1}", selected + 1, total));
    // The label is as wide as its text: keep it centred as the text changes.
    CentreIndicator();
    ColourArrows();
    // Raised last, so handlers find the label and the arrows already showing the new page.
    if (raiseEvent)
        OnSelected.Raise(previous, selected);
}

} // namespace km

#pragma once

#include "engine/Event.h"
#include "engine/math/Color.h"
#include "ui/elements/Panel.h"

#include <cstdint>
#include <memory>

namespace km {

class Button;
class TextLabel;

// Picks one page of Total: a "<" arrow, the page shown as "page/total"
// counted from 1, and a ">" arrow, all vertically centred in the paginator.
// A click on an arrow (or Previous, Next) moves one page when it can; an
// arrow that cannot move is drawn in DisabledArrowColor. Every page change
// through the arrows, Selected, First and Last raises OnSelected(previous,
// selected) with pages counted from 0; Sync and Total change the page
// without it. Errors leave the paginator as it was. Main thread only.
class Paginator : public Panel
{
public:
    static constexpr const char* leftArrow = "<";
    static constexpr const char* rightArrow = ">";

    // Shows page 1 of `total` (taken as given: callers pass at least 1).
    explicit Paginator(int32_t total);
    ~Paginator() override;

    int32_t Total() const { return total; }
    // Above 0: the page stays, or moves to the new last page; no event.
    // Throws std::out_of_range for 0 or less.
    void SetTotal(int32_t count);
    int32_t Selected() const { return selected; }
    // The page, with the event; nothing for the current page; throws
    // std::out_of_range outside 0 to Total - 1.
    void SetSelected(int32_t page) { SetSelected(page, true); }
    bool IsFirst() const { return selected == 0; }
    bool IsLast() const { return total - selected == 1; }

    const Color& ArrowColor() const { return arrowColor; }
    void SetArrowColor(const Color& value);
    const Color& DisabledArrowColor() const { return disabledArrowColor; }
    void SetDisabledArrowColor(const Color& value);
    const Color& TextColor() const;
    void SetTextColor(const Color& value);

    using Panel::SetScale;
    // Text scale of the arrows and the indicator; the right arrow
    // `arrowSpacing` units (0 when negative) right of the left one; the
    // indicator centred on the middle of the two arrows' x.
    void SetScale(float textScale, float arrowSpacing);

    void Previous();
    void Next();
    void First() { SetSelected(0, true); }
    void Last() { SetSelected(total - 1, true); }
    // The page the owner moved to itself: no event.
    void Sync(int32_t page) { SetSelected(page, false); }

    Button& LeftButton() const { return *leftButton; }
    Button& RightButton() const { return *rightButton; }
    TextLabel& Indicator() const { return *indicator; }

    // (previous, selected)
    Event<int32_t, int32_t> OnSelected;

private:
    void SetSelected(int32_t page, bool raiseEvent);
    void Show(bool raiseEvent);
    void CentreIndicator();
    void ColourArrows();

    std::shared_ptr<TextLabel> indicator;
    std::shared_ptr<Button> leftButton;
    std::shared_ptr<Button> rightButton;
    int32_t previous = 0;
    int32_t selected = 0;
    int32_t total = 0;
    Color arrowColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color disabledArrowColor{0.5f, 0.5f, 0.5f, 1.0f};
    // The indicator's centre across, in native units.
    float indicatorCentre = 0.0f;
};

} // namespace km

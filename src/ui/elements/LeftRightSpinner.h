#pragma once

#include "engine/Event.h"
#include "ui/elements/ArrowRepeat.h"
#include "ui/elements/Panel.h"

#include <cstdint>
#include <memory>

namespace km {

class Button;
class TextLabel;
class Texture2D;

// A whole number between a left and a right arrow on the classic picture
// "CHAR03I1.IMG" (character creation's bonus-point counters). The spinner
// never changes its own value: a click on an arrow (the left button going
// down over it) raises that arrow's event, holding it raises the event
// again every TickTimeInterval seconds of real time (so also while the
// game is paused) until the button is released anywhere, and the owner
// writes the value it decides back through SetValue.
//
// Layout in native units: the picture's size as the replacement system
// reports it, arrows' hot areas 11 x 9 at (0, 0) and (26, 0), the value
// (0, 2) 15 x 9 centred across the spinner. While the content root is not
// ready the spinner is empty and inert: no picture, no children but its
// outline, no layout. Main thread only.
class LeftRightSpinner : public Panel
{
public:
    // The arrow held down.
    enum class Action : int32_t
    {
        None = 0,
        Left = 1,
        Right = 2,
    };

    static constexpr const char* nativeImgName = "CHAR03I1.IMG";

    LeftRightSpinner();
    ~LeftRightSpinner() override;

    int32_t Value() const { return value; }
    // Stores and shows the value; raises nothing.
    void SetValue(int32_t v);
    // 0.3 s; ignored unless above 0.1 s.
    float TickTimeInterval() const { return repeat.Interval(); }
    void SetTickTimeInterval(float seconds) { repeat.SetInterval(seconds); }
    Action HeldAction() const { return action; }

    Button& LeftButton() const { return *leftButton; }
    Button& RightButton() const { return *rightButton; }
    TextLabel& ValueLabel() const { return *valueLabel; }
    const std::shared_ptr<Texture2D>& NativeTexture() const { return nativeTexture; }

    // The panel, then the repeat of the held arrow.
    void Update() override;

    Event<> OnLeftButtonClicked;
    Event<> OnRightButtonClicked;

private:
    void Click(Event<>& arrowEvent);

    std::shared_ptr<Texture2D> nativeTexture;
    std::shared_ptr<Button> leftButton;
    std::shared_ptr<Button> rightButton;
    std::shared_ptr<TextLabel> valueLabel;
    int32_t value = 0;
    ArrowRepeat repeat;
    Action action = Action::None;
};

} // namespace km

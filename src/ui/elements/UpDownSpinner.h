#pragma once

#include "engine/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "ui/elements/ArrowRepeat.h"
#include "ui/elements/Panel.h"

#include <cstdint>
#include <memory>

namespace km {

class Button;
class TextLabel;
class Texture2D;

// A whole number between an up and a down arrow (bonus points, a spell's
// duration or magnitude). A click on an arrow (the left button going down
// over it) steps once; holding it steps again every TickTimeInterval
// seconds of real time, so it repeats while the game is paused, until the
// button is released anywhere; the release itself steps nothing. With a
// range (MinValue or MaxValue not 0) the step moves the value and keeps it
// within the range; without one the value stays and only the click events
// tell the owner.
//
// The classic spinner is 15 x 20 units on the picture "CHAR02I1.IMG" of the
// classic data folder: up arrow (0, 0) 15 x 7, value (0, 7) 15 x 6, down
// arrow (0, 13) 15 x 7; a number too large for its slot is shown smaller,
// never under an arrow. While the content root is not ready the spinner is
// empty and inert: no picture, no arrows among its children, no value text.
// Main thread only.
class UpDownSpinner : public Panel
{
public:
    // The arrow held down.
    enum class Action : int32_t
    {
        None = 0,
        Up = 1,
        Down = 2,
    };

    static constexpr const char* nativeImgName = "CHAR02I1.IMG";

    // The classic spinner.
    UpDownSpinner();
    // A spinner of the given rectangles (native units) over `customBackground`
    // (none: no background), showing `initialValue`.
    UpDownSpinner(const Rect& spinnerRect, const Rect& upButtonRect, const Rect& downButtonRect,
                  const Rect& valueLabelRect, int32_t initialValue, std::shared_ptr<Texture2D> customBackground);
    ~UpDownSpinner() override;

    // The same, added to `parentPanel` when one is given.
    static std::shared_ptr<UpDownSpinner> Create(const Rect& spinnerRect, const Rect& upButtonRect,
                                                 const Rect& downButtonRect, const Rect& valueLabelRect,
                                                 int32_t initialValue, std::shared_ptr<Texture2D> customBackground,
                                                 Panel* parentPanel);

    // --- value and range ---
    int32_t Value() const { return value; }
    // Clamped into the range when one is set; shown; OnValueChanged is
    // raised, also when the value stays.
    void SetValue(int32_t v);
    // Both limits, then the value again through SetValue.
    void SetRange(int32_t min, int32_t max);
    int32_t MinValue() const { return minValue; }
    void SetMinValue(int32_t v);
    int32_t MaxValue() const { return maxValue; }
    void SetMaxValue(int32_t v);
    bool HasRange() const { return minValue != 0 || maxValue != 0; }

    // --- repeats ---
    // 0.3 s; ignored unless above 0.1 s.
    float TickTimeInterval() const { return repeat.Interval(); }
    void SetTickTimeInterval(float seconds) { repeat.SetInterval(seconds); }
    Action HeldAction() const { return action; }

    // --- parts ---
    // Both arrows' mouse-over colour (hides the panel's own setter).
    void SetMouseOverBackgroundColor(const Color& colour);
    Button& UpButton() const { return *upButton; }
    Button& DownButton() const { return *downButton; }
    TextLabel& ValueLabel() const { return *valueLabel; }
    const std::shared_ptr<Texture2D>& NativeTexture() const { return nativeTexture; }

    // The panel, then the repeat of the held arrow.
    void Update() override;

    Event<> OnValueChanged;
    Event<> OnUpButtonClicked;
    Event<> OnDownButtonClicked;

private:
    void MakeParts();
    void WireArrows();
    void Place(const std::shared_ptr<BaseScreenComponent>& part, const Rect& rect);
    void StepUp();
    void StepDown();

    std::shared_ptr<Texture2D> nativeTexture;
    std::shared_ptr<Button> upButton;
    std::shared_ptr<Button> downButton;
    std::shared_ptr<TextLabel> valueLabel;
    // Where the number stands between the arrows.
    Rect valueSlot;
    int32_t value = 0;
    int32_t minValue = 0;
    int32_t maxValue = 0;
    ArrowRepeat repeat;
    Action action = Action::None;
};

} // namespace km

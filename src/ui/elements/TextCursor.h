#pragma once

#include "engine/math/Color.h"
#include "ui/elements/BaseScreenComponent.h"

#include <cstdint>
#include <memory>

namespace km {

class Texture2D;

// The blinking bar of a text box: `Thickness` native units wide (1 to 4)
// and `Height` units high, in the UI root's text-cursor colour. It shows
// and hides every BlinkSpeed seconds of real time, so it blinks while the
// game is paused; BlinkOn shows it at once and restarts the clock (the box
// calls it after every cursor movement). Main thread only.
class TextCursor : public BaseScreenComponent
{
public:
    static constexpr int32_t minThickness = 1;
    static constexpr int32_t maxThickness = 4;

    TextCursor();

    // Seconds of real time between two toggles.
    float BlinkSpeed() const { return cursorBlinkSpeed; }
    void SetBlinkSpeed(float value) { cursorBlinkSpeed = value; }
    // Clamped to 1..4.
    int32_t Thickness() const { return cursorThickness; }
    void SetThickness(int32_t value);
    int32_t Height() const { return cursorHeight; }
    void SetHeight(int32_t value) { cursorHeight = value; }
    const km::Color& Color() const { return cursorColor; }
    void SetColor(const km::Color& value) { cursorColor = value; }
    // Whether the cursor shows in the current blink phase.
    bool IsBlinkOn() const { return blinkOn; }

    // Shows the cursor and restarts the blink clock from now.
    void BlinkOn();

    // Mouse, then the size (thickness, height) and the blink.
    void Update() override;
    // Background, then the bar while it shows.
    void Draw() override;

private:
    float cursorBlinkSpeed = 0.3f;
    int32_t cursorThickness = 1;
    int32_t cursorHeight = 6;
    km::Color cursorColor;
    std::shared_ptr<Texture2D> cursorTexture;
    bool blinkOn = false;
    float blinkTimer = 0.0f;
};

} // namespace km

#pragma once

#include "engine/input/KeyCode.h"

#include <cstdint>

namespace km {

// The one table between SDL2 and the game's input: scancodes (physical
// keys) to key codes, game-controller buttons to button numbers and
// game-controller axes to the numbered axes "Axis1".."Axis16".

KeyCode KeyCodeFromScancode(int32_t scancode);

// The button number (0..19) of an SDL2 game-controller button: A, B, X, Y
// are 0..3, then left and right shoulder 4, 5, back 6, start 7, stick
// clicks 8, 9, guide 10, direction pad up, down, left, right 11..14, misc
// 15, paddles 16..19; -1 for buttons without a number.
int32_t ControllerButtonNumber(int32_t button);

// The numbered axis of an SDL2 game-controller axis and the sign that makes
// right and up positive: left stick 1 and 2, left trigger 3, right stick 4
// and 5, right trigger 6 (7 and 8 are the direction pad, from its buttons).
struct ControllerAxisTarget
{
    int32_t axis = 0; // 0: none
    float sign = 1.0f;
};
ControllerAxisTarget ControllerAxisOf(int32_t sdlAxis);

// Stick deflection below which a controller axis reads 0 (against drift);
// beyond it the value is rescaled so that full deflection stays 1.
inline constexpr float ControllerDeadZone = 0.19f;
// An SDL2 axis value (-32768..32767) as -1..1 with the dead zone applied.
float ControllerAxisValue(int32_t raw);

} // namespace km

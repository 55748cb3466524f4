#pragma once

#include "engine/input/KeyCode.h"

namespace km {

// The one table from SDL2 scancodes (physical keys) to engine key codes.
KeyCode KeyCodeFromScancode(int32_t scancode);
// Engine key code of an SDL2 controller button.
KeyCode KeyCodeFromControllerButton(int32_t button);

} // namespace km

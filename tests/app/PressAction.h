#pragma once

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "player/InputManager.h"

namespace km::fixtures {

// Presses and releases the key bound to the action, running a frame of a
// sixtieth of a second with it down and one with it up.
inline void PressAction(InputManager::Actions action)
{
    const auto key = static_cast<KeyCode>(InputManager::Instance()->GetBinding(action));
    Input::ReportKey(key, true);
    Engine::RunFrame(1.0f / 60.0f);
    Input::ReportKey(key, false);
    Engine::RunFrame(1.0f / 60.0f);
}

} // namespace km::fixtures

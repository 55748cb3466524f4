#pragma once

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "ui/elements/BaseScreenComponent.h"

namespace km::fixtures {

// A left click through the game's input, `x` native units from the
// element's left edge (its middle when none) and halfway down it, then
// frames enough for the interface to answer.
inline void ClickOn(BaseScreenComponent& element, float x = -1.0f)
{
    const Rect r = element.Rectangle();
    const float unit = r.width / element.Size().x;
    const float px = x < 0.0f ? r.x + r.width / 2.0f : r.x + x * unit;
    Input::ReportMousePosition(Vector2(px, static_cast<float>(Screen::height()) - (r.y + r.height / 2.0f)));
    Input::ReportMouseButton(0, true);
    Engine::RunFrames(2, 1.0f / 60.0f);
    Input::ReportMouseButton(0, false);
    Engine::RunFrames(2, 1.0f / 60.0f);
    Engine::RunFrame(0.4f);
}

} // namespace km::fixtures

// The game scene on a GL device at 1280 x 800, with the map key tapped as a
// player taps it: the shared start of the map windows' read-back tests.
#pragma once

#include "app/GameSceneFixture.h"
#include "engine_gl/OffscreenGL.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "player/InputManager.h"

namespace km {

class MapWindowGLTest : public OffscreenGLTest<fixtures::GameSceneFixture>
{
protected:
    void SetUp() override
    {
        OffscreenGLTest<fixtures::GameSceneFixture>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Screen::SetSize(1280, 800);
    }

    // Presses and releases the key bound to the map, with the frames the
    // window needs to open.
    static void TapAutomapKey()
    {
        const auto key = static_cast<KeyCode>(InputManager::Instance()->GetBinding(InputManager::Actions::AutoMap));
        Input::ReportKey(key, true);
        Frames(2);
        Input::ReportKey(key, false);
        Frames(3);
    }
};

} // namespace km

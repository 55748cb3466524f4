/*
 * Quits on the frame Escape goes down, not while held.
 */
#include "utility/ExitGame.h"

#include "engine/Application.h"
#include "engine/input/Input.h"

namespace km {

void ExitGame::Update()
{
    if (Input::GetKeyDown(KeyCode::Escape))
        Application::Quit();
}

} // namespace km

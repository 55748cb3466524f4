#include "engine/platform/StartFailureBox.h"

#include <SDL.h>

namespace km
{

bool ShowStartFailureBox(const std::string& text)
{
    // Allowed before SDL_Init: the box opens its own connection to the display.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Korvanmere", text.c_str(), nullptr) == 0;
}

} // namespace km

#pragma once

#include <string>

namespace km
{

// Shows why the game could not start in a desktop message box, for a player
// who started it from a file manager and sees no terminal. Returns false when
// no box could be shown (no display); the caller has printed the text anyway.
bool ShowStartFailureBox(const std::string& text);

} // namespace km

#pragma once

namespace km {

// The developer-console commands of the curses: "vamp_feedme",
// "vamp_cureme", "were_sateme" and "were_cureme". Each acts on the
// player's effect manager at the time it runs and refuses, changing
// nothing, when the player lacks the curse. Registering again replaces
// the commands (the game registers them once per run).
namespace CurseConsoleCommands {
void Register();
} // namespace CurseConsoleCommands

} // namespace km

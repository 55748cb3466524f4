#pragma once

namespace km {

// Puts every service struct of the game in the hook ledger, so that the game
// can list the hooks that nothing registers yet. A new `*Services` struct
// gets its line here.
void RegisterServiceHooks();

} // namespace km

#pragma once

#include "text/macros/MacroSupport.h"

namespace km {

// The global macro handlers of the player: name, pronouns, modifiers, skills, gold, crime, reputation.
struct PlayerMacros
{
    // Adds this topic's handlers to the table, keyed by symbol.
    static void Add(MacroSupport::HandlerTable& handlers);
};

} // namespace km

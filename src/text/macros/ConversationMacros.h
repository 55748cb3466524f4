#pragma once

#include "text/macros/MacroSupport.h"

namespace km {

// The global macro handlers of conversation and factions: the talk manager's state, news factions and their rulers.
struct ConversationMacros
{
    // Adds this topic's handlers to the table, keyed by symbol.
    static void Add(MacroSupport::HandlerTable& handlers);
};

} // namespace km

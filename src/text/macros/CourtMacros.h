#pragma once

#include "text/macros/MacroSupport.h"

namespace km {

// The global macro handlers of the court: the sentence of the court window.
struct CourtMacros
{
    // Adds this topic's handlers to the table, keyed by symbol.
    static void Add(MacroSupport::HandlerTable& handlers);
};

} // namespace km

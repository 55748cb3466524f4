#pragma once

#include "text/macros/MacroSupport.h"

namespace km {

// The global macro handlers of place and time: the current town and region, the calendar and the clock, the building entered.
struct PlaceAndTimeMacros
{
    // Adds this topic's handlers to the table, keyed by symbol.
    static void Add(MacroSupport::HandlerTable& handlers);
};

} // namespace km

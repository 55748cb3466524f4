#pragma once

#include "text/macros/MacroHelper.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace km {

// Every macro symbol the game knows, in the order the table is built, with
// what answers it: a global handler of its topic (place and time, the
// player, conversation and factions, the court), the data source of the
// text's context, or nothing (registered as known but unanswered).
struct MacroCatalogue
{
    // The single-value symbols in catalogue order.
    static const std::vector<std::string>& Symbols();
    // The symbols registered without a handler.
    static const std::vector<std::string_view>& UnhandledSymbols();
    // Fills the tables: every symbol with its handler (empty for the
    // unanswered ones) and the multiline "%mpw".
    static void Fill(std::unordered_map<std::string, MacroHelper::MacroHandler>& single,
                     std::unordered_map<std::string, MacroHelper::MultilineMacroHandler>& multiline);
};

} // namespace km

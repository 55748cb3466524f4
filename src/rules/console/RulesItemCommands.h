#pragma once

namespace km {

// The item commands of the console: by keyword, artifacts and books, and
// by enumeration names.
void RegisterRulesItemCommands();
void RegisterRulesTypedItemCommands();

} // namespace km

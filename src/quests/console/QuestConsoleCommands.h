#pragma once

namespace km {

// The console commands over the quest machine: start, list, end and purge.
namespace QuestConsoleCommands {

void Register();

} // namespace QuestConsoleCommands

} // namespace km

/*
 * Joins the engine's log, a process-wide event and the command database behind static calls,
 * keeping no other state.
 */
#include "core/console/Console.h"

#include "core/console/ConsoleCommandsDatabase.h"
#include "engine/Log.h"

namespace km {

void Console::Log(std::string_view line)
{
    km::Log::Message(line);
    // The string is built only when someone listens.
    if (OnConsoleLog().Count() > 0)
        OnConsoleLog().Raise(std::string(line));
}

Event<const std::string&>& Console::OnConsoleLog()
{
    static Event<const std::string&> event;
    return event;
}

std::string Console::ExecuteCommand(std::string_view command, const std::vector<std::string>& args)
{
    return ConsoleCommandsDatabase::ExecuteCommand(command, args);
}

} // namespace km

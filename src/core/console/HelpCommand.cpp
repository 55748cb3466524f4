/*
 * Builds help text from the command database. No argument gives the full list; otherwise the first
 * word picks a command and further words are ignored.
 */
#include "core/console/HelpCommand.h"

#include "core/console/ConsoleCommandsDatabase.h"
#include "core/console/NoSuchCommandException.h"

#include <fmt/format.h>

namespace km {

std::string HelpCommand::Execute(const std::vector<std::string>& args)
{
    if (args.empty())
        return DisplayAvailableCommands();
    return DisplayCommandDetails(args[0]);
}

std::string HelpCommand::DisplayAvailableCommands()
{
    // One builder for every listing, so a long list does not grow a new buffer each time.
    static std::string commandList;
    // Clearing keeps the buffer's storage; the return below copies the text, so the next listing
    // can reuse it.
    commandList.clear();
    commandList += "<b>Available Commands</b>\n";
    for (const ConsoleCommand& command : ConsoleCommandsDatabase::commands())
        fmt::format_to(std::back_inserter(commandList), "    <b>{0}</b> - {1}\n", command.name, command.description);
    commandList += "To display details about a specific command, type 'HELP' followed by the command name.";
    return commandList;
}

std::string HelpCommand::DisplayCommandDetails(const std::string& command)
{
    ConsoleCommand found;
    try
    {
        // The look-up ignores letter case, and the block shows the name as registered: "help quit"
        // prints "QUIT Command".
        found = ConsoleCommandsDatabase::GetCommand(command);
    }
    catch (const NoSuchCommandException& error)
    {
        // The exception carries the upper-case name, so "help foo" answers about FOO.
        return fmt::format("Cannot find help information about {0}. Are you sure it is a valid command?",
                           error.command);
    }
    return fmt::format("<b>{0} Command</b>\r\n    <b>Description:</b> {1}\r\n    <b>Usage:</b> {2}", found.name,
                       found.description, found.usage);
}

} // namespace km

#pragma once

#include "core/console/ConsoleCommand.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// The registry of developer-console commands, shared by the whole program.
// Names are compared ignoring letter case; registering a name again replaces
// the earlier command. Main thread only.
class ConsoleCommandsDatabase
{
public:
    static void RegisterCommand(const std::string& command, const std::string& description, const std::string& usage,
                                ConsoleCommandCallback callback);
    static void RegisterCommand(const std::string& command, ConsoleCommandCallback callback,
                                const std::string& description, const std::string& usage);

    // Throws NoSuchCommandException ("Command NAME not found.") for an unknown name.
    static ConsoleCommand GetCommand(std::string_view command);
    // False and an empty record for an unknown name.
    static bool TryGetCommand(std::string_view command, ConsoleCommand& result);
    static bool HasCommand(std::string_view command);

    // What the command's callback returns for `args`; the not-found message
    // for an unknown name. Other failures of the callback reach the caller.
    static std::string ExecuteCommand(std::string_view command, const std::vector<std::string>& args);

    // Every command, ordered by name with letter case ignored.
    static std::vector<ConsoleCommand> commands();

    // How many registrations have been made since the start (replacements count).
    static size_t RegistrationCount();

    // Forgets every command (used between tests).
    static void Reset();
};

} // namespace km

/*
 * Keeps the program's console commands in one map and runs them by name. Both RegisterCommand
 * overloads end in the first one, which raises the counter and stores the record; GetCommand and
 * ExecuteCommand look names up through TryGetCommand. The map and the counter are created at first
 * use, so static set-up code can already register commands.
 */
#include "core/console/ConsoleCommandsDatabase.h"

#include "core/console/NoSuchCommandException.h"

#include <map>

namespace km {

namespace {

// Changes only a to z; other bytes pass through, so accented letters must match exactly.
std::string ToUpperAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

// Keyed by the upper-case name, so look-ups ignore letter case.
std::map<std::string, ConsoleCommand>& Commands()
{
    static std::map<std::string, ConsoleCommand> commands;
    return commands;
}

size_t& Registrations()
{
    static size_t registrations = 0;
    return registrations;
}

} // namespace

size_t ConsoleCommandsDatabase::RegistrationCount()
{
    return Registrations();
}

void ConsoleCommandsDatabase::RegisterCommand(const std::string& command, const std::string& description,
                                              const std::string& usage, ConsoleCommandCallback callback)
{
    ++Registrations();
    // The key is upper case but the record keeps the name as given: "Quit" is stored under "QUIT"
    // and still listed as "Quit".
    Commands().insert_or_assign(ToUpperAscii(command), ConsoleCommand(command, description, usage, std::move(callback)));
}

void ConsoleCommandsDatabase::RegisterCommand(const std::string& command, ConsoleCommandCallback callback,
                                              const std::string& description, const std::string& usage)
{
    RegisterCommand(command, description, usage, std::move(callback));
}

ConsoleCommand ConsoleCommandsDatabase::GetCommand(std::string_view command)
{
    ConsoleCommand result;
    if (TryGetCommand(command, result))
        return result;
    const std::string name = ToUpperAscii(command);
    throw NoSuchCommandException("Command " + name + " not found.", name);
}

bool ConsoleCommandsDatabase::TryGetCommand(std::string_view command, ConsoleCommand& result)
{
    const auto it = Commands().find(ToUpperAscii(command));
    if (it == Commands().end())
    {
        result = ConsoleCommand();
        return false;
    }
    result = it->second;
    return true;
}

bool ConsoleCommandsDatabase::HasCommand(std::string_view command)
{
    return Commands().contains(ToUpperAscii(command));
}

std::string ConsoleCommandsDatabase::ExecuteCommand(std::string_view command, const std::vector<std::string>& args)
{
    ConsoleCommand found;
    try
    {
        // A copy of the record, so the callback may replace its own command or call Reset while it
        // runs.
        found = GetCommand(command);
    }
    catch (const NoSuchCommandException& e)
    {
        return e.what();
    }
    // Outside the try block, so a NoSuchCommandException from the callback itself is not turned
    // into a reply. A command without a callback answers with empty text.
    return found.callback ? found.callback(args) : std::string();
}

std::vector<ConsoleCommand> ConsoleCommandsDatabase::commands()
{
    // The map is ordered by the upper-case name, which is the order by name
    // with letter case ignored.
    std::vector<ConsoleCommand> result;
    result.reserve(Commands().size());
    for (const auto& [key, command] : Commands())
        result.push_back(command);
    return result;
}

void ConsoleCommandsDatabase::Reset()
{
    // The registration counter is left alone, so it never runs backwards.
    Commands().clear();
}

} // namespace km

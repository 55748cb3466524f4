/*
 * Fills the console database with four built-in commands and then with the sets handed in through
 * AddCommandSet. Start does this by calling RegisterAll, so a set must be added before then to be
 * included.
 */
#include "core/console/DefaultCommands.h"

#include "core/console/ConsoleCommandsDatabase.h"
#include "core/console/ExecuteCommand.h"
#include "core/console/HelpCommand.h"
#include "core/console/LoadCommand.h"
#include "core/console/QuitCommand.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace km {

bool DefaultCommands::showDebugStrings = false;

namespace {

std::vector<DefaultCommands::CommandSet>& CommandSets()
{
    // Created at first use, so AddCommandSet can be called during static set-up.
    static std::vector<DefaultCommands::CommandSet> sets;
    return sets;
}

} // namespace

void DefaultCommands::AddCommandSet(CommandSet registerCommands)
{
    std::vector<CommandSet>& sets = CommandSets();
    if (std::find(sets.begin(), sets.end(), registerCommands) == sets.end())
        sets.push_back(registerCommands);
}

void DefaultCommands::ResetCommandSets()
{
    CommandSets().clear();
}

size_t DefaultCommands::RegisterAll()
{
    // The result is a difference of two readings, so it includes what the sets register, and a
    // replaced name counts again.
    const size_t before = ConsoleCommandsDatabase::RegistrationCount();
    ConsoleCommandsDatabase::RegisterCommand(QuitCommand::name, QuitCommand::description, QuitCommand::usage,
                                             &QuitCommand::Execute);
    ConsoleCommandsDatabase::RegisterCommand(HelpCommand::name, HelpCommand::description, HelpCommand::usage,
                                             &HelpCommand::Execute);
    ConsoleCommandsDatabase::RegisterCommand(LoadCommand::name, LoadCommand::description, LoadCommand::usage,
                                             &LoadCommand::Execute);
    ConsoleCommandsDatabase::RegisterCommand(ExecuteCommand::name, ExecuteCommand::description, ExecuteCommand::usage,
                                             &ExecuteCommand::Execute);
    // Sets run after the built-ins in the order they were added, and a later registration of a
    // name wins. A set must not add another set here, since growing the vector would invalidate
    // the loop.
    for (const CommandSet& set : CommandSets())
        set();
    return ConsoleCommandsDatabase::RegistrationCount() - before;
}

void DefaultCommands::Start()
{
    const size_t count = RegisterAll();
    Log::Message(fmt::format("DefaultCommands: {0} commands registered", count));
}

} // namespace km

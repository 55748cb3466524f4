/*
 * Builds a command record, filling in placeholders for blank texts.
 */
#include "core/console/ConsoleCommand.h"

#include "classic_data/world/WorldText.h"

namespace km {

ConsoleCommand::ConsoleCommand(std::string name, std::string description, std::string usage,
                               ConsoleCommandCallback callback)
    : name(std::move(name)), description(std::move(description)), usage(std::move(usage)),
      callback(std::move(callback))
{
    // The parameters shadow the members and have been moved from, so the tests must go through
    // this->.
    if (WorldText::Trim(this->description).empty())
        this->description = noDescription;
    if (WorldText::Trim(this->usage).empty())
        this->usage = noUsage;
}

} // namespace km

/*
 * Requests the quit first, then still returns text to print.
 */
#include "core/console/QuitCommand.h"

#include "engine/Application.h"

namespace km {

std::string QuitCommand::Execute(const std::vector<std::string>&)
{
    Application::Quit();
    return "Quitting...";
}

} // namespace km

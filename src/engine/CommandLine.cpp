/*
 * Hands out one shared instance, built with defaults on first use.
 */
#include "engine/CommandLine.h"

namespace km {

CommandLine& CommandLine::Current()
{
    static CommandLine commandLine;
    return commandLine;
}

} // namespace km

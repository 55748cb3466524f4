/*
 * Registers one console command, which reports the world clock's time scale when given no argument
 * and sets it otherwise.
 */
#include "time/console/TimeConsoleCommands.h"

#include "core/console/Console.h"
#include "core/console/ConsoleArgs.h"
#include "core/console/HelpCommand.h"
#include "core/content/KorvanmereCore.h"
#include "time/WorldTime.h"

#include <fmt/format.h>

#include <exception>

namespace km {

namespace {

struct SetTimescale
{
    static constexpr const char* name = "set_timescale";
    static constexpr const char* description =
        "Set Timescale; Default 12.  Setting it too high can have adverse affects";
    static constexpr const char* usage = "set_timescale [#]";
    static constexpr const char* error =
        "Failed to set timescale - invalid setting or KorvanmereCore singleton object";

    static std::string Execute(const std::vector<std::string>& args)
    {
        // Instance() is used further down only once this test has passed; without the core object
        // the reply is the error text.
        if (!KorvanmereCore::HasInstance())
            return error;
        try
        {
            WorldTime& clock = KorvanmereCore::Instance()->WorldTime();
            // The value goes to the log and the help block goes back as the reply, so both are
            // printed.
            if (args.empty())
            {
                Console::Log(fmt::format("Current TimeScale: {0}", clock.TimeScale));
                return HelpCommand::Block(name);
            }
            const std::optional<int32_t> scale = ConsoleArgs::ParseInt(args[0]);
            if (!scale)
                return error;
            // Zero passes and there is no upper limit: "set_timescale 20" stores 20.0, while -1 is
            // refused with the clock unchanged.
            if (*scale < 0)
                return "Invalid time scale";
            clock.TimeScale = static_cast<float>(*scale);
            return fmt::format("Time Scale set to: {0}", *scale);
        }
        catch (const std::exception&)
        {
            return "Unspecified error; failed to set timescale";
        }
    }
};

} // namespace

void TimeConsoleCommands::Register()
{
    ConsoleArgs::Register<SetTimescale>();
}

} // namespace km

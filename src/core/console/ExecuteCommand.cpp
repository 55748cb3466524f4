/*
 * Checks each word as the name of an existing script file and stops at the first bad one; files
 * found before it have already been logged. Success still ends in the not-supported text.
 */
#include "core/console/ExecuteCommand.h"

#include "core/app/AppPaths.h"
#include "core/console/Console.h"
#include "core/console/ConsoleArgs.h"

#include <filesystem>
#include <system_error>

namespace km {

std::string ExecuteCommand::Execute(const std::vector<std::string>& args)
{
    if (args.empty())
        return error;
    std::vector<std::filesystem::path> found;
    for (const std::string& word : args)
    {
        if (word.empty())
            continue;
        // Only a bare ".cs" name: nothing outside the streaming-assets folder is read.
        if (!ConsoleArgs::IsBareFileName(word) || !word.ends_with(".cs"))
            return error;
        const std::filesystem::path path = AppPaths::StreamingAssetsPath() / word;
        std::error_code code;
        // The error_code overload reports a failed file check as false instead of throwing.
        if (!std::filesystem::is_regular_file(path, code))
            return error;
        Console::Log("Found File: " + path.string());
        found.push_back(path);
    }
    // Reached when the words were all empty.
    if (found.empty())
        return error;
    return notSupported;
}

} // namespace km

#pragma once

#include <stdexcept>
#include <string>

namespace km {

// Raised when a console command name is not registered; `command` is the
// requested name in upper case.
class NoSuchCommandException : public std::runtime_error
{
public:
    NoSuchCommandException(const std::string& message, std::string command)
        : std::runtime_error(message), command(std::move(command))
    {
    }

    std::string command;
};

} // namespace km

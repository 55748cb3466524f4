#pragma once

#include <stdexcept>
#include <string>

namespace km {

// Raised by an operation that a type declares but does not answer, so that
// a caller can tell "not known here" from a real failure.
class NotImplementedException : public std::logic_error
{
public:
    NotImplementedException() : std::logic_error("The method or operation is not implemented.") {}
    explicit NotImplementedException(const std::string& message) : std::logic_error(message) {}
};

} // namespace km

#pragma once

#include <stdexcept>
#include <string>

namespace km {

// An input or output error of a stream: a failed open, read or write, a write
// past the end of a fixed buffer, a seek before the start.
class IOError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The data ended before a read could be satisfied.
class EndOfStreamError : public IOError
{
public:
    EndOfStreamError() : IOError("Unable to read beyond the end of the stream.") {}
    using IOError::IOError;
};

// An offset or index outside the data it addresses (for example a byte patch
// that reaches past the end of an archive).
class IndexOutOfRangeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace km

#pragma once

#include <cstdint>
#include <string>

namespace km {

class ByteCursor;

// The two fixed-length text fields of the classic save files. Both read
// exactly `length` bytes (EndOfStreamError when fewer are there) and decode
// them as UTF-8.
struct SaveText
{
    // The field with its trailing zero bytes removed.
    static std::string TrimmedField(ByteCursor& cursor, size_t length);
    // The field up to its first zero byte.
    static std::string FieldToZero(ByteCursor& cursor, size_t length);
};

} // namespace km

#pragma once

#include "classic_data/files/FileErrors.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace km {

// A read position over bytes held in memory, for the frame decoders of the
// animation and movie readers: little-endian reads that throw
// EndOfStreamError instead of reading past the end, and run checks that let
// the inner loops copy without further tests.
class ByteCursor
{
public:
    ByteCursor() = default;
    explicit ByteCursor(std::span<const uint8_t> bytes, size_t position = 0) : bytes_(bytes), position_(position) {}

    size_t Position() const { return position_; }
    size_t Length() const { return bytes_.size(); }
    size_t Remaining() const { return position_ < bytes_.size() ? bytes_.size() - position_ : 0; }

    // Moves anywhere from 0 to the end; further is bad data.
    void SetPosition(int64_t position)
    {
        if (position < 0 || static_cast<uint64_t>(position) > bytes_.size())
            throw IndexOutOfRangeError("Position outside the data.");
        position_ = static_cast<size_t>(position);
    }

    // Throws unless `count` more bytes are there.
    void Need(size_t count) const
    {
        if (count > Remaining())
            throw EndOfStreamError();
    }

    // The next `count` bytes (checked), and moves past them.
    const uint8_t* Take(size_t count)
    {
        Need(count);
        const uint8_t* at = bytes_.data() + position_;
        position_ += count;
        return at;
    }

    uint8_t U8() { return *Take(1); }
    int8_t I8() { return static_cast<int8_t>(*Take(1)); }
    uint16_t U16()
    {
        const uint8_t* at = Take(2);
        return static_cast<uint16_t>(at[0] | (at[1] << 8));
    }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    uint32_t U32()
    {
        const uint8_t* at = Take(4);
        return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
               (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }

private:
    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
};

} // namespace km

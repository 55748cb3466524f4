#pragma once

#include "classic_data/files/FileErrors.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace km {

// A bounds-checked little-endian reader over bytes held in memory, for the
// readers that parse records many times (world map, heights) and the frame
// decoders (animations, movies). A read past the end throws EndOfStreamError;
// nothing is ever read outside the bytes. Need() lets inner loops check a
// whole run once and then copy without further tests.
class ByteCursor
{
public:
    ByteCursor() = default;
    ByteCursor(const uint8_t* data, size_t size, size_t position = 0) : bytes_(data, size), position_(position) {}
    explicit ByteCursor(std::span<const uint8_t> bytes, size_t position = 0) : bytes_(bytes), position_(position) {}

    size_t Position() const { return position_; }
    size_t Length() const { return bytes_.size(); }
    size_t Remaining() const { return position_ < bytes_.size() ? bytes_.size() - position_ : 0; }

    // Unchecked moves: a position past the end makes the next read fail.
    void Seek(size_t position) { position_ = position; }
    void Skip(size_t count) { position_ += count; }
    // Moves anywhere from 0 to the end; further is bad data.
    void SetPosition(int64_t position)
    {
        if (position < 0 || static_cast<uint64_t>(position) > bytes_.size())
            throw IndexOutOfRangeError("Position outside the data.");
        position_ = static_cast<size_t>(position);
    }

    // Throws unless `count` more bytes are there (a position past the end
    // fails even for 0 bytes).
    void Need(size_t count) const
    {
        if (position_ > bytes_.size() || bytes_.size() - position_ < count)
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
    uint16_t U16() { return Read<uint16_t>(); }
    int16_t I16() { return Read<int16_t>(); }
    uint32_t U32() { return Read<uint32_t>(); }
    int32_t I32() { return Read<int32_t>(); }
    uint64_t U64() { return Read<uint64_t>(); }

    void Bytes(uint8_t* out, size_t count) { std::memcpy(out, Take(count), count); }
    template <size_t N>
    void Bytes(std::array<uint8_t, N>& out)
    {
        Bytes(out.data(), N);
    }
    template <size_t N>
    void Words(std::array<uint32_t, N>& out)
    {
        Words(std::span<uint32_t>(out));
    }
    // As many little-endian 32-bit words as `out` holds (checked): one copy
    // on a little-endian machine.
    void Words(std::span<uint32_t> out)
    {
        const uint8_t* at = Take(out.size() * 4);
        if constexpr (std::endian::native == std::endian::little)
        {
            if (!out.empty())
                std::memcpy(out.data(), at, out.size() * 4);
        }
        else
        {
            for (size_t i = 0; i < out.size(); ++i, at += 4)
                out[i] = static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
        }
    }

private:
    // Little-endian values of any width, assembled byte by byte so the result
    // does not depend on the machine's byte order.
    template <typename T>
    T Read()
    {
        const uint8_t* at = Take(sizeof(T));
        std::make_unsigned_t<T> value = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            value |= static_cast<std::make_unsigned_t<T>>(static_cast<std::make_unsigned_t<T>>(at[i]) << (8 * i));
        return static_cast<T>(value);
    }

    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
};

} // namespace km

#pragma once

#include "classic_data/files/FileErrors.h"
#include "classic_data/files/MemoryStream.h"
#include "classic_data/files/Stream.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace km {

// Reads little-endian values from a stream. Reads of fixed-size values throw
// EndOfStreamError when the data end early; ReadBytes and ReadChars return
// what is left instead. Text is UTF-8.
class BinaryReader
{
public:
    explicit BinaryReader(std::shared_ptr<Stream> stream);

    uint8_t ReadByte() { return Read<uint8_t>(); }
    int8_t ReadSByte() { return Read<int8_t>(); }
    bool ReadBoolean() { return Read<uint8_t>() != 0; }
    int16_t ReadInt16() { return Read<int16_t>(); }
    uint16_t ReadUInt16() { return Read<uint16_t>(); }
    int32_t ReadInt32() { return Read<int32_t>(); }
    uint32_t ReadUInt32() { return Read<uint32_t>(); }
    int64_t ReadInt64() { return Read<int64_t>(); }
    uint64_t ReadUInt64() { return Read<uint64_t>(); }
    float ReadSingle() { return std::bit_cast<float>(Read<uint32_t>()); }
    double ReadDouble() { return std::bit_cast<double>(Read<uint64_t>()); }

    // Up to `count` bytes; fewer at the end of the data. A negative count throws IOError.
    std::vector<uint8_t> ReadBytes(int32_t count);
    // Exactly `count` bytes into `destination`, or EndOfStreamError.
    void ReadExact(void* destination, size_t count)
    {
        if (memory_)
            memory_->ReadExact(static_cast<uint8_t*>(destination), count);
        else
            ReadExactSlow(static_cast<uint8_t*>(destination), count);
    }
    // Up to `count` UTF-8 characters (characters above U+FFFF count twice);
    // fewer at the end of the data. Bad sequences become U+FFFD.
    std::string ReadChars(int32_t count);

    // Moves `count` bytes forward (or back, for a negative count).
    void Skip(int64_t count) { SetPosition(Position() + count); }

    int64_t Position() const { return stream_->Position(); }
    void SetPosition(int64_t position) { stream_->SetPosition(position); }
    int64_t Length() const { return stream_->Length(); }
    Stream& BaseStream() const { return *stream_; }

    // Any little-endian integer type.
    template <typename T>
    T Read()
    {
        static_assert(std::is_integral_v<T>);
        T value;
        ReadExact(&value, sizeof(T));
        if constexpr (std::endian::native == std::endian::big && sizeof(T) > 1)
            value = ByteSwap(value);
        return value;
    }

    template <typename T>
    static T ByteSwap(T value)
    {
        using U = std::make_unsigned_t<T>;
        U bits = static_cast<U>(value), out = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            out = static_cast<U>((out << 8) | ((bits >> (8 * i)) & 0xFF));
        return static_cast<T>(out);
    }

private:
    void ReadExactSlow(uint8_t* destination, size_t count);

    std::shared_ptr<Stream> stream_;
    MemoryStream* memory_; // set when the stream is a memory stream (fast path)
};

} // namespace km

/*
 * Turns typed values into little-endian bytes on a stream. The fixed-size methods all go through
 * the Write template, while byte spans and text go to the stream unchanged. The position belongs
 * to the stream, so anyone else sharing it sees it move.
 */
#pragma once

#include "classic_data/files/Stream.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>

namespace km {

// Writes little-endian values to a stream. A write that the stream cannot
// take (past the end of a fixed buffer, to a read-only file) throws IOError.
class BinaryWriter
{
public:
    explicit BinaryWriter(std::shared_ptr<Stream> stream);

    void WriteByte(uint8_t value) { Write<uint8_t>(value); }
    void WriteSByte(int8_t value) { Write<int8_t>(value); }
    // Goes through uint8_t because std::make_unsigned, used in Write, does not accept bool.
    void WriteBoolean(bool value) { Write<uint8_t>(value ? 1 : 0); }
    void WriteInt16(int16_t value) { Write<int16_t>(value); }
    void WriteUInt16(uint16_t value) { Write<uint16_t>(value); }
    void WriteInt32(int32_t value) { Write<int32_t>(value); }
    void WriteUInt32(uint32_t value) { Write<uint32_t>(value); }
    void WriteInt64(int64_t value) { Write<int64_t>(value); }
    void WriteUInt64(uint64_t value) { Write<uint64_t>(value); }
    // Keeps the bit pattern instead of converting the number: 1.0f is 0x3F800000 and is written as
    // 00 00 80 3F.
    void WriteSingle(float value) { Write<uint32_t>(std::bit_cast<uint32_t>(value)); }
    void WriteDouble(double value) { Write<uint64_t>(std::bit_cast<uint64_t>(value)); }
    void WriteBytes(std::span<const uint8_t> bytes) { stream_->Write(bytes.data(), bytes.size()); }
    // The text's UTF-8 bytes, without length or terminator.
    void WriteChars(std::string_view text)
    {
        stream_->Write(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }

    int64_t Position() const { return stream_->Position(); }
    void SetPosition(int64_t position) { stream_->SetPosition(position); }
    int64_t Length() const { return stream_->Length(); }
    void Flush() { stream_->Flush(); }
    Stream& BaseStream() const { return *stream_; }

    // Shifting picks the bytes by value, lowest first, so the result does not depend on the host's
    // byte order: the 16-bit value 0x1234 becomes 34 12.
    template <typename T>
    void Write(T value)
    {
        static_assert(std::is_integral_v<T>);
        uint8_t bytes[sizeof(T)];
        using U = std::make_unsigned_t<T>;
        // Negative values wrap to their two's complement bits: -2 as int16_t is 0xFFFE, written as
        // FE FF.
        const U bits = static_cast<U>(value);
        for (size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = static_cast<uint8_t>((bits >> (8 * i)) & 0xFF);
        stream_->Write(bytes, sizeof(T));
    }

private:
    std::shared_ptr<Stream> stream_;
};

} // namespace km

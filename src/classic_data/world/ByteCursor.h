#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace km {

// A bounds-checked little-endian reader over bytes held in memory. Every
// read past the end throws std::runtime_error; nothing is ever read outside
// the span. Used by the world-map readers, which parse records many times.
class ByteCursor
{
public:
    ByteCursor(const uint8_t* data, size_t size, size_t position = 0) : data_(data), size_(size), position_(position) {}

    size_t Position() const { return position_; }
    size_t Size() const { return size_; }
    size_t Remaining() const { return position_ <= size_ ? size_ - position_ : 0; }
    void Seek(size_t position) { position_ = position; }
    void Skip(size_t count) { position_ += count; }

    uint8_t U8() { return Take<uint8_t>(); }
    int8_t I8() { return Take<int8_t>(); }
    uint16_t U16() { return Take<uint16_t>(); }
    int16_t I16() { return Take<int16_t>(); }
    uint32_t U32() { return Take<uint32_t>(); }
    int32_t I32() { return Take<int32_t>(); }
    uint64_t U64() { return Take<uint64_t>(); }

    template <size_t N>
    void Bytes(std::array<uint8_t, N>& out)
    {
        Bytes(out.data(), N);
    }
    template <size_t N>
    void Words(std::array<uint32_t, N>& out)
    {
        for (auto& word : out)
            word = U32();
    }
    void Bytes(uint8_t* out, size_t count)
    {
        Require(count);
        std::memcpy(out, data_ + position_, count);
        position_ += count;
    }
    // A pointer to the next `count` bytes, which are then skipped.
    const uint8_t* Span(size_t count)
    {
        Require(count);
        const uint8_t* span = data_ + position_;
        position_ += count;
        return span;
    }

    void Require(size_t count) const
    {
        if (position_ > size_ || size_ - position_ < count)
            throw std::runtime_error("Unable to read beyond the end of the stream.");
    }

private:
    template <typename T>
    T Take()
    {
        Require(sizeof(T));
        T value;
        std::memcpy(&value, data_ + position_, sizeof(T));
        position_ += sizeof(T);
        return value;
    }

    const uint8_t* data_;
    size_t size_;
    size_t position_;
};

} // namespace km

#pragma once

#include "classic_data/files/FileErrors.h"
#include "classic_data/files/Stream.h"

#include <cstring>
#include <memory>
#include <vector>

namespace km {

// A stream over a byte buffer shared with its owner (and with every other
// memory stream on it), with a position of its own. The buffer cannot grow:
// a write past its end throws IOError and writes nothing.
class MemoryStream final : public Stream
{
public:
    explicit MemoryStream(std::shared_ptr<std::vector<uint8_t>> buffer, bool writable = true);

    int64_t Length() const override { return static_cast<int64_t>(size_); }
    int64_t Position() const override { return static_cast<int64_t>(position_); }
    void SetPosition(int64_t position) override;
    size_t Read(uint8_t* destination, size_t count) override;
    void Write(const uint8_t* source, size_t count) override;
    bool CanWrite() const override { return writable_; }

    const std::shared_ptr<std::vector<uint8_t>>& Buffer() const { return buffer_; }

    // Reads exactly `count` bytes or throws EndOfStreamError without moving.
    void ReadExact(uint8_t* destination, size_t count)
    {
        if (count > Remaining())
            throw EndOfStreamError();
        if (count == 0)
            return;
        std::memcpy(destination, data_ + position_, count);
        position_ += count;
    }

    // The unread bytes from the position to the end (empty beyond the end).
    size_t Remaining() const { return position_ < size_ ? size_ - position_ : 0; }
    const uint8_t* Current() const { return data_ + position_; }
    void Advance(size_t count) { position_ += count; }

private:
    std::shared_ptr<std::vector<uint8_t>> buffer_;
    uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
    bool writable_;
};

} // namespace km

/*
 * Copies between the caller's memory and the shared buffer through a pointer and size taken once
 * at construction, so the buffer must not be resized while a stream uses it.
 */
#include "classic_data/files/MemoryStream.h"

#include <algorithm>
#include <limits>

namespace km {

// A null buffer becomes an empty one. data_ and size_ read buffer_, not the moved-from parameter,
// and so rely on buffer_ being declared first.
MemoryStream::MemoryStream(std::shared_ptr<std::vector<uint8_t>> buffer, bool writable)
    : buffer_(buffer ? std::move(buffer) : std::make_shared<std::vector<uint8_t>>()),
      data_(buffer_->data()),
      size_(buffer_->size()),
      writable_(writable)
{
}

void MemoryStream::SetPosition(int64_t position)
{
    if (position < 0)
        throw IOError("An attempt was made to move the position before the beginning of the stream.");
    position_ = static_cast<size_t>(position);
}

size_t MemoryStream::Read(uint8_t* destination, size_t count)
{
    const size_t n = std::min(count, Remaining());
    if (n > 0)
        std::memcpy(destination, data_ + position_, n);
    position_ += n;
    return n;
}

void MemoryStream::Write(const uint8_t* source, size_t count)
{
    if (!writable_)
        throw IOError("Stream does not support writing.");
    if (count > Remaining())
        throw IOError("Memory stream is not expandable.");
    if (count > 0)
        std::memcpy(data_ + position_, source, count);
    position_ += count;
}

} // namespace km

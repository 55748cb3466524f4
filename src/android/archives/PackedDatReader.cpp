/*
 * Serves the container's bytes from a window of up to 64 KiB over the file. Seek only moves inside
 * the window or empties it; the next ReadByte then has Fill load from the new place. Bounds follow
 * the size taken when the file was opened.
 */
#include "android/archives/PackedDatReader.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace km {
namespace {

constexpr size_t BufferSize = 64 * 1024;

[[noreturn]] void ThrowPastEnd()
{
    throw std::runtime_error("Unexpected end of PACKED.DAT.");
}

} // namespace

PackedDatReader::PackedDatReader(const std::string& path) : file_(path, std::ios::binary), buffer_(BufferSize)
{
    if (!file_)
        throw std::runtime_error("Couldn't open " + path);
    std::error_code error;
    size_ = std::filesystem::file_size(path, error);
    if (error)
        throw std::runtime_error("Couldn't open " + path);
}

void PackedDatReader::Seek(uint64_t position)
{
    if (position > size_)
        ThrowPastEnd();
    // The window's end counts as inside: the next ReadByte finds nothing left and fills from
    // there.
    if (position >= bufferStart_ && position <= bufferStart_ + bufferSize_)
    {
        bufferAt_ = static_cast<size_t>(position - bufferStart_);
        return;
    }
    bufferStart_ = position;
    bufferAt_ = 0;
    bufferSize_ = 0;
}

void PackedDatReader::Fill()
{
    // Steps past the used window: in a 100000-byte file the second fill starts at 65536 and loads
    // 34464 bytes. After a seek outside the window nothing is added.
    bufferStart_ += bufferSize_ > bufferAt_ ? bufferAt_ : bufferSize_;
    bufferAt_ = 0;
    bufferSize_ = static_cast<size_t>(std::min<uint64_t>(BufferSize, size_ - bufferStart_));
    if (bufferSize_ == 0)
        ThrowPastEnd();
    // A stream still in a failed state would refuse the seek and the read.
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(bufferStart_));
    file_.read(reinterpret_cast<char*>(buffer_.data()), static_cast<std::streamsize>(bufferSize_));
    if (static_cast<size_t>(file_.gcount()) != bufferSize_)
        ThrowPastEnd();
}

uint8_t PackedDatReader::ReadByte()
{
    if (bufferAt_ >= bufferSize_)
        Fill();
    return buffer_[bufferAt_++];
}

uint32_t PackedDatReader::ReadUInt32()
{
    uint32_t value = 0;
    // Lowest byte first: hex 19 00 00 00 gives 25.
    for (int32_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(ReadByte()) << (8 * i);
    return value;
}

void PackedDatReader::Skip(uint64_t count)
{
    Seek(Position() + count);
}

} // namespace km

#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace km {

// Reads a PACKED.DAT container byte by byte through a buffer; every read
// past the file's end throws std::runtime_error.
class PackedDatReader
{
public:
    // Throws when the file cannot be opened.
    explicit PackedDatReader(const std::string& path);

    uint64_t Size() const { return size_; }
    uint64_t Position() const { return bufferStart_ + bufferAt_; }
    // Moves to an offset inside the file (the end included).
    void Seek(uint64_t position);
    uint8_t ReadByte();
    uint32_t ReadUInt32();
    void Skip(uint64_t count);

private:
    void Fill();

    std::ifstream file_;
    uint64_t size_ = 0;
    std::vector<uint8_t> buffer_;
    uint64_t bufferStart_ = 0;
    size_t bufferAt_ = 0;
    size_t bufferSize_ = 0;
};

} // namespace km

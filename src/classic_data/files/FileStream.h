#pragma once

#include "classic_data/files/Stream.h"

#include <cstdio>
#include <memory>
#include <string>

namespace km {

// A stream over an open file on disk. Opened read-only, other programs may
// still read and write the file; opened for writing, the file must be
// writable. Reads and writes share one position.
class FileStream final : public Stream
{
public:
    // Opens an existing file; throws IOError with the reason on failure.
    FileStream(const std::string& path, bool readOnly);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    int64_t Length() const override;
    int64_t Position() const override { return position_; }
    void SetPosition(int64_t position) override;
    size_t Read(uint8_t* destination, size_t count) override;
    void Write(const uint8_t* source, size_t count) override;
    void Flush() override;
    bool CanWrite() const override { return !readOnly_; }

    const std::string& Path() const { return path_; }

private:
    void SeekTo(int64_t position);

    std::FILE* file_ = nullptr;
    std::string path_;
    bool readOnly_;
    int64_t position_ = 0;
    // Where the underlying file stands; -1 forces a seek before the next access
    // (needed between reading and writing).
    int64_t filePosition_ = 0;
    bool lastWasWrite_ = false;
};

} // namespace km

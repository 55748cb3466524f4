/*
 * Tracks a logical position_ apart from where the C file handle stands, and seeks only when the
 * two differ, so sequential access costs no seek. Read and Write both go through SeekTo and then
 * advance the two positions together; a filePosition_ of -1 marks the handle's place as unknown.
 * lastWasWrite_ remembers the direction of the last access, because C stdio requires a flush or a
 * seek when one handle switches between writing and reading.
 */
#include "classic_data/files/FileStream.h"

#include "classic_data/files/FileErrors.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace km {

FileStream::FileStream(const std::string& path, bool readOnly) : path_(path), readOnly_(readOnly)
{
    errno = 0;
    file_ = std::fopen(path.c_str(), readOnly ? "rb" : "r+b");
    if (!file_)
    {
        const int error = errno;
        throw IOError("Could not open file '" + path + "': " + (error ? std::strerror(error) : "unknown error"));
    }
}

FileStream::~FileStream()
{
    if (file_)
        std::fclose(file_);
}

int64_t FileStream::Length() const
{
    // fstat sees only what has reached the file, so bytes still in the stdio buffer are flushed
    // first.
    if (lastWasWrite_)
        std::fflush(file_);
    struct stat info;
    if (fstat(fileno(file_), &info) != 0)
        return 0;
    return static_cast<int64_t>(info.st_size);
}

void FileStream::SetPosition(int64_t position)
{
    if (position < 0)
        throw IOError("An attempt was made to move the position before the beginning of the stream.");
    position_ = position;
}

void FileStream::SeekTo(int64_t position)
{
    if (filePosition_ == position)
        return;
    if (fseeko(file_, static_cast<off_t>(position), SEEK_SET) != 0)
        throw IOError("Could not seek in file '" + path_ + "'.");
    filePosition_ = position;
}

size_t FileStream::Read(uint8_t* destination, size_t count)
{
    if (count == 0)
        return 0;
    if (lastWasWrite_)
    {
        std::fflush(file_);
        filePosition_ = -1;
        lastWasWrite_ = false;
    }
    SeekTo(position_);
    const size_t n = std::fread(destination, 1, count, file_);
    if (n < count)
    {
        // The error flag has to be read before clearerr wipes it. Clearing the end-of-file flag
        // lets a later read succeed once the file has grown.
        const bool failed = std::ferror(file_) != 0;
        std::clearerr(file_);
        filePosition_ = -1;
        if (failed)
            throw IOError("Could not read file '" + path_ + "'.");
    }
    else
        filePosition_ += static_cast<int64_t>(n);
    position_ += static_cast<int64_t>(n);
    return n;
}

void FileStream::Write(const uint8_t* source, size_t count)
{
    if (readOnly_)
        throw IOError("Stream does not support writing.");
    if (count == 0)
        return;
    if (!lastWasWrite_)
    {
        // Going from reading to writing needs a seek even at the same offset. No valid position
        // equals -1, so SeekTo cannot skip it.
        filePosition_ = -1;
        lastWasWrite_ = true;
    }
    SeekTo(position_);
    const size_t n = std::fwrite(source, 1, count, file_);
    if (n != count)
    {
        std::clearerr(file_);
        filePosition_ = -1;
        throw IOError("Could not write file '" + path_ + "'.");
    }
    filePosition_ += static_cast<int64_t>(n);
    position_ += static_cast<int64_t>(n);
}

void FileStream::Flush()
{
    if (std::fflush(file_) != 0)
        throw IOError("Could not write file '" + path_ + "'.");
}

} // namespace km

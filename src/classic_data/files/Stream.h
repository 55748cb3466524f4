#pragma once

#include <cstddef>
#include <cstdint>

namespace km {

// A seekable stream of bytes under the binary readers and writers: a memory
// stream over a shared buffer or an open file.
class Stream
{
public:
    virtual ~Stream() = default;

    virtual int64_t Length() const = 0;
    virtual int64_t Position() const = 0;
    // Moves the read and write position; a position beyond the end is allowed
    // (reads there return nothing), a negative one throws IOError.
    virtual void SetPosition(int64_t position) = 0;

    // Reads up to `count` bytes and returns how many were read (fewer only at
    // the end of the data).
    virtual size_t Read(uint8_t* destination, size_t count) = 0;
    // Reads until `count` bytes are in or the data end; returns how many.
    size_t ReadFully(uint8_t* destination, size_t count)
    {
        size_t done = 0;
        while (done < count)
        {
            const size_t n = Read(destination + done, count - done);
            if (n == 0)
                break;
            done += n;
        }
        return done;
    }
    // Writes all bytes or throws IOError.
    virtual void Write(const uint8_t* source, size_t count) = 0;
    virtual void Flush() {}

    virtual bool CanWrite() const = 0;
};

} // namespace km

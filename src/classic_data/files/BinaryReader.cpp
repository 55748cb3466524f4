/*
 * Turns stream bytes into exact blocks, byte vectors and UTF-8 text. When the stream is a
 * MemoryStream, ReadBytes copies straight from its buffer; other streams go through ReadFully.
 */
#include "classic_data/files/BinaryReader.h"

#include "classic_data/files/Utf8.h"

#include <algorithm>

namespace km {

// stream_ is declared before memory_, so it is already set, with null replaced, when the cast
// looks at it.
BinaryReader::BinaryReader(std::shared_ptr<Stream> stream)
    : stream_(stream ? std::move(stream) : std::make_shared<MemoryStream>(nullptr, false)),
      memory_(dynamic_cast<MemoryStream*>(stream_.get()))
{
}

// All or nothing: a short read puts the position back before throwing, so the caller can go on
// from the same place.
void BinaryReader::ReadExactSlow(uint8_t* destination, size_t count)
{
    const int64_t start = stream_->Position();
    if (stream_->ReadFully(destination, count) < count)
    {
        stream_->SetPosition(start);
        throw EndOfStreamError();
    }
}

std::vector<uint8_t> BinaryReader::ReadBytes(int32_t count)
{
    if (count < 0)
        throw IOError("The number of bytes to read must not be negative.");
    std::vector<uint8_t> bytes;
    if (memory_)
    {
        // Limiting the count first means a huge request allocates no more than the data that is
        // left.
        const size_t n = std::min(static_cast<size_t>(count), memory_->Remaining());
        bytes.assign(memory_->Current(), memory_->Current() + n);
        memory_->Advance(n);
        return bytes;
    }
    bytes.resize(static_cast<size_t>(count));
    bytes.resize(stream_->ReadFully(bytes.data(), bytes.size()));
    return bytes;
}

std::string BinaryReader::ReadChars(int32_t count)
{
    if (count < 0)
        throw IOError("The number of characters to read must not be negative.");
    std::string text;
    int32_t units = 0;
    while (units < count)
    {
        uint8_t sequence[4];
        if (stream_->Read(sequence, 1) == 0)
            break;
        // Length the lead byte announces; continuation bytes are taken only
        // while they are continuation bytes.
        size_t length = sequence[0] < 0x80 ? 1 : sequence[0] >= 0xF0 ? 4 : sequence[0] >= 0xE0 ? 3 : sequence[0] >= 0xC0 ? 2 : 1;
        size_t have = 1;
        while (have < length)
        {
            const int64_t at = stream_->Position();
            if (stream_->Read(sequence + have, 1) == 0)
                break;
            if ((sequence[have] & 0xC0) != 0x80)
            {
                // The byte starts the next character, so it goes back. For C3 41, C3 is decoded
                // alone and 41 is then read as "A".
                stream_->SetPosition(at);
                break;
            }
            ++have;
        }
        const std::string decoded = Utf8::Decode(sequence, have);
        const int32_t decodedUnits = static_cast<int32_t>(Utf8::Utf16Length(decoded));
        // With count 2 and one unit read, a four-byte character would make 3, so its bytes are put
        // back and the text ends one short.
        if (units + decodedUnits > count && units > 0)
        {
            // A pair that does not fit: leave it unread.
            stream_->SetPosition(stream_->Position() - static_cast<int64_t>(have));
            break;
        }
        text += decoded;
        units += decodedUnits;
    }
    return text;
}

} // namespace km

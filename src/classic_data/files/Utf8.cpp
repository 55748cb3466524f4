#include "classic_data/files/Utf8.h"

namespace km {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// Length of the well-formed sequence that starts at data[0], or 0 when the
// bytes there are not well-formed; `consumed` then holds the length of the
// maximal prefix of a well-formed sequence (at least 1).
size_t SequenceLength(const uint8_t* data, size_t size, size_t& consumed)
{
    const uint8_t lead = data[0];
    consumed = 1;
    if (lead < 0x80)
        return 1;

    size_t length;
    uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    }
    else
        return 0;

    for (size_t i = 1; i < length; ++i)
    {
        if (i >= size)
            return 0;
        const uint8_t b = data[i];
        const uint8_t lo = i == 1 ? low : 0x80;
        const uint8_t hi = i == 1 ? high : 0xBF;
        if (b < lo || b > hi)
            return 0;
        consumed = i + 1;
    }
    return length;
}

} // namespace

std::string Utf8::Decode(const uint8_t* data, size_t size)
{
    std::string out;
    out.reserve(size);
    size_t i = 0;
    while (i < size)
    {
        // Fast path over plain ASCII.
        const size_t start = i;
        while (i < size && data[i] < 0x80)
            ++i;
        if (i > start)
            out.append(reinterpret_cast<const char*>(data + start), i - start);
        if (i >= size)
            break;

        size_t consumed;
        const size_t length = SequenceLength(data + i, size - i, consumed);
        if (length != 0)
        {
            out.append(reinterpret_cast<const char*>(data + i), length);
            i += length;
        }
        else
        {
            out.append(kReplacement, 3);
            i += consumed;
        }
    }
    return out;
}

bool Utf8::IsValid(const uint8_t* data, size_t size)
{
    size_t i = 0;
    while (i < size)
    {
        size_t consumed;
        const size_t length = SequenceLength(data + i, size - i, consumed);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

size_t Utf8::Utf16Length(std::string_view text)
{
    size_t count = 0;
    for (unsigned char c : text)
    {
        if ((c & 0xC0) != 0x80)
            ++count;
        if (c >= 0xF0)
            ++count; // a four-byte sequence is a surrogate pair
    }
    return count;
}

} // namespace km

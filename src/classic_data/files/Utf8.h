#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace km {

// UTF-8 text decoding for the text fields of classic files.
class Utf8
{
public:
    // Decodes bytes as UTF-8 into valid UTF-8 text. Every invalid byte
    // sequence (the longest prefix of a well-formed sequence, or a single
    // byte that starts none) becomes one U+FFFD replacement character, as the
    // standard decoders do. Zero bytes are kept as U+0000.
    static std::string Decode(const uint8_t* data, size_t size);
    static std::string Decode(std::span<const uint8_t> bytes) { return Decode(bytes.data(), bytes.size()); }
    static std::string Decode(std::string_view bytes)
    {
        return Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }

    // True when the bytes are well-formed UTF-8.
    static bool IsValid(const uint8_t* data, size_t size);

    // Number of UTF-16 code units that the text takes (characters above
    // U+FFFF count twice); the text must be valid UTF-8.
    static size_t Utf16Length(std::string_view text);
};

} // namespace km

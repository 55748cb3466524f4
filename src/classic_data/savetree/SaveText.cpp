/*
 * Decodes fixed-length text fields, taking the whole field from the cursor first so that the next
 * field starts at the right offset however short the text is.
 */
#include "classic_data/savetree/SaveText.h"

#include "classic_data/files/ByteCursor.h"
#include "classic_data/files/Utf8.h"

#include <cstring>

namespace km {

std::string SaveText::TrimmedField(ByteCursor& cursor, size_t length)
{
    const uint8_t* bytes = cursor.Take(length);
    // Zeros inside the text stay: from the bytes A, 0, B, 0, 0 this keeps the first three, while
    // FieldToZero keeps just the A.
    size_t end = length;
    while (end > 0 && bytes[end - 1] == 0)
        --end;
    return Utf8::Decode(bytes, end);
}

std::string SaveText::FieldToZero(ByteCursor& cursor, size_t length)
{
    const uint8_t* bytes = cursor.Take(length);
    const void* zero = std::memchr(bytes, 0, length);
    const size_t end = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - bytes) : length;
    return Utf8::Decode(bytes, end);
}

} // namespace km

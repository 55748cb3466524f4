/*
 * Cuts a path down to its last component and decodes fixed-length text fields.
 */
#include "classic_data/tables/TableHelpers.h"

#include "classic_data/files/Utf8.h"

namespace km {

std::string TableHelpers::FileNamePart(std::string_view path)
{
    // A path that ends in a separator gives an empty name.
    const size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string TableHelpers::FixedText(const uint8_t* data, size_t size)
{
    std::string text = Utf8::Decode(data, size);
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}

} // namespace km

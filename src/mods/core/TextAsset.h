#pragma once

#include <string>

namespace km {

// A text or bytes file of a mod package, as read: its file name and its
// bytes (the text, for text files).
struct TextAsset
{
    std::string name;
    std::string bytes;

    const std::string& text() const { return bytes; }
};

} // namespace km

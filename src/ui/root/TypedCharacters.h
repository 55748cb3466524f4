#pragma once

#include <cstdint>
#include <vector>

namespace km {

// The key presses that carried a character since the interface root last
// updated, in the order they came. The root keeps only the frame's last key
// and character; a slow frame can receive two presses, and a text box takes
// the earlier ones from here so that no letter is lost. Main thread only.
class TypedCharacters
{
public:
    struct Entry
    {
        int32_t key = 0;        // the key code, 0 when the press named none
        char32_t character = 0; // never 0
    };

    // Records a press; one without a character is ignored.
    static void Add(int32_t key, char32_t character);
    static const std::vector<Entry>& ThisFrame();
    // Called by the root at the end of its update, with its last key and character.
    static void Clear();
};

} // namespace km

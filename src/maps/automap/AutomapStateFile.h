#pragma once

#include "maps/automap/AutomapDungeonState.h"

#include <string>

namespace km {

// The text of "AutomapData.txt": one JSON object with a member per
// remembered place (its key), each an AutomapDungeonState with its members
// in record order; notes as a list of {"Key", "Value"}, links by key,
// vectors as {"x", "y", "z"}, rotations with "w" too.
class AutomapStateFile
{
public:
    // Pretty JSON of the memory.
    static std::string Write(const AutomapDungeonStates& states);
    // The memory the text holds. Empty text is no memory. Throws
    // std::runtime_error for text that is not JSON or not an object of
    // place records (a "$type" member, a list, a record of the wrong shape).
    static AutomapDungeonStates Read(const std::string& text);
};

} // namespace km

#pragma once

#include <cstdint>

namespace km {

// The page kinds of the quest journal, in the order its dialog button
// leafs through them.
enum class JournalDisplay : int32_t
{
    ActiveQuests = 0,
    FinshedQuests = 1,
    Notebook = 2,
    Messages = 3,
};

} // namespace km

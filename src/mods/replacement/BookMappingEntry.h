#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace km {

// One entry of a book mapping list: a book file added to the game's book
// table under an id, with the conditions of its random choice.
struct BookMappingEntry
{
    std::string Name;  // the book's file name
    std::string Title; // its title in the book table
    int32_t ID = 0;    // 0 counts as missing; 10000 is reserved
    bool IsUnique = false;
    // A quest global variable that must be set for a random choice.
    std::optional<int32_t> WhenVarSet;

    bool operator==(const BookMappingEntry&) const = default;
};

} // namespace km

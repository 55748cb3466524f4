/*
 * Holds the key presses that carry a character in one function-local list, which Add appends to,
 * ThisFrame returns by reference and Clear empties.
 */
#include "ui/root/TypedCharacters.h"

namespace km {

namespace {
std::vector<TypedCharacters::Entry>& Entries()
{
    static std::vector<TypedCharacters::Entry> entries;
    return entries;
}
} // namespace

void TypedCharacters::Add(int32_t key, char32_t character)
{
    if (character != 0)
        Entries().push_back(Entry{key, character});
}

const std::vector<TypedCharacters::Entry>& TypedCharacters::ThisFrame() { return Entries(); }

void TypedCharacters::Clear() { Entries().clear(); }

} // namespace km

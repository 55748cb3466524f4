#pragma once

#include <cstdint>

namespace km {

// The input manager's actions that the game manager reads, with the
// numbers of the input manager's own enumeration of actions (which checks
// at compile time that its values match these).
enum class InputActions : int32_t
{
    Escape = 0,
    Rest = 14,
    Transport = 15,
    CastSpell = 20,
    UseMagicItem = 23,
    Status = 27,
    CharacterSheet = 28,
    Inventory = 29,
    LogBook = 36,
    NoteBook = 37,
    AutoMap = 38,
    TravelMap = 39,
    QuickSave = 40,
    QuickLoad = 41,
};

} // namespace km

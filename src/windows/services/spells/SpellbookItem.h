#pragma once

#include <cstdint>

namespace km {

// The spellbook item (group MiscItems, template 132) that the spell windows
// and the UI root ask for before they open.
struct SpellbookItem
{
    static constexpr int32_t templateIndex = 132;

    // Whether the current player's items hold one (false without a player).
    static bool PlayerCarriesOne();
};

} // namespace km

#pragma once

#include <cstdint>
#include <string>

namespace km {

// The icon of a spell, potion or effect bundle: an icon pack's key and an
// index in it. An empty key is the classic icon set.
struct SpellIcon
{
    std::string key;
    int32_t index = 0;

    bool operator==(const SpellIcon&) const = default;
};

} // namespace km

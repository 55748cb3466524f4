#pragma once

#include <cstdint>
#include <string>

namespace km {

// Names a spell for quests: a classic standard spell id or the key of a
// custom spell bundle offer.
struct SpellReference
{
    int32_t ClassicID = 0;
    std::string CustomKey;

    bool operator==(const SpellReference&) const = default;
};

} // namespace km

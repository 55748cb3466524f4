#pragma once

#include "scene/SpellIcon.h"

#include <memory>

namespace km {

class Texture2D;

// What the interface reads of the spell icons (the HUD's active-spell
// icons): the collection itself lives with the spell windows, which give
// the UI root its creator.
class ISpellIconCollection
{
public:
    virtual ~ISpellIconCollection() = default;
    // The texture of an icon: a pack's icon, or the classic icon of that
    // index for an empty or unknown key; nullptr outside the icons.
    virtual std::shared_ptr<Texture2D> GetSpellIcon(const SpellIcon& icon) const = 0;
};

} // namespace km

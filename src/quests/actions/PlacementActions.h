#pragma once

#include "scene/Symbol.h"

#include <cstdint>
#include <string_view>

namespace km {

class ActionTemplate;
class Place;
class Quest;
class QuestResource;
class TextRegex;

// What the placing and foe actions share: the quest's link to a place,
// made on first use, the marker of a line, and the fatal missing resource.
struct PlacementActions
{
    // The place of the symbol, with this quest's site link to it made once.
    // Throws "HasSiteLink() could not find Place symbol {0}" for a symbol
    // that names no place of the quest.
    static Place& LinkedPlace(Quest& quest, const Symbol& placeSymbol);
    // The number of the group when it took part; -1 (any marker) otherwise.
    static int32_t MarkerOf(const TextRegex& match, std::string_view source, const char* group);
    // The resource as the wanted class; nullptr completes the action and
    // throws "Could not find {kind} resource symbol {0}".
    template <typename R>
    static R& Required(ActionTemplate& action, QuestResource* found, const char* kind, const Symbol& symbol)
    {
        auto* resource = dynamic_cast<R*>(found);
        if (!resource)
            Fail(action, kind, symbol);
        return *resource;
    }
    [[noreturn]] static void Fail(ActionTemplate& action, const char* kind, const Symbol& symbol);
};

} // namespace km

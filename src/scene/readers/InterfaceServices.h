#pragma once

#include "engine/render/TextureFormat.h"

#include <functional>

namespace km {

class HookLedger;

// What the readers ask of the user interface above them. The interface
// registers its part at start-up; without it interface textures are point
// filtered.
struct InterfaceServices
{
    // The filter mode that interface textures take (the interface's global
    // filter mode).
    static std::function<FilterMode()> GlobalFilterMode;

    // The registered filter mode, or Point without one.
    static FilterMode CurrentFilterMode();

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km

#pragma once

#include <cstdint>
#include <functional>

namespace km {

class HookLedger;

// What the character windows ask of the libraries beside them. With nothing
// registered the local clock is read from the system clock.
struct WindowsServices
{
    // --- the local clock (save) ---
    // The millisecond part (0 to 999) of the current local time: the seed of
    // a biography answered at random.
    static std::function<int32_t()> LocalTimeMilliseconds;

    // The registered answer, else the system clock's millisecond part.
    static int32_t CurrentLocalMilliseconds();

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km

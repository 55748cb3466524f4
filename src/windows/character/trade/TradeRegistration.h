#pragma once

namespace km {

// Registers the trade window's class with the window factory and opens it
// on an open shop's shelf for player activation.
struct TradeRegistration
{
    static void RegisterWithGame();
};

} // namespace km

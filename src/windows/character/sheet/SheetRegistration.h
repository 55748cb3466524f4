#pragma once

namespace km {

// Registers the character sheet's class with the window factory.
struct SheetRegistration
{
    static void RegisterWithGame();
};

} // namespace km

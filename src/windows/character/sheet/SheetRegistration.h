#pragma once

namespace km {

// Registers the character sheet, the history and the use-magic-item
// windows with the window factory, and counts the usable magic items for
// the UI root.
struct SheetRegistration
{
    static void RegisterWithGame();
};

} // namespace km

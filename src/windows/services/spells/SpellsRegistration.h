#pragma once

namespace km {

// Wires the spell windows into the game: the window classes of the spell
// book, spell maker, effect settings editor and icon picker, the UI root's
// spell icon collection, the HUD's spell icons and the spellbook item check.
struct SpellsRegistration
{
    static void RegisterWithGame();
};

} // namespace km

#pragma once

namespace km {

// Wires the rest and court windows into the game: their window classes,
// the court's sentence for the text macros, and what the UI root asks
// before a rest (the player's enemy alert, swimming and ground check) and
// the transitions ask of a prison stay.
struct RestRegistration
{
    static void RegisterWithGame();
};

} // namespace km

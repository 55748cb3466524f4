#pragma once

namespace km {

// Wires the book reader into the game: its window class, and the opening
// of a book from the inventory and from a bookshelf.
struct ReadingRegistration
{
    static void RegisterWithGame();
};

} // namespace km

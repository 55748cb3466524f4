#pragma once

namespace km {

// Wires the book reader and the quest journal into the game: their window
// classes, the opening of a book from the inventory and from a bookshelf,
// and the journal's page chosen by the opening message.
struct ReadingRegistration
{
    static void RegisterWithGame();
};

} // namespace km

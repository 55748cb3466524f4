#pragma once

namespace km {

// Registers the inventory with the game: the window class the UI root
// makes its inventory of, and the player activation's requests (the loot
// target, shelf stealing and wagon access of the next opening).
class InventoryRegistration
{
public:
    static void RegisterWithGame();
};

} // namespace km

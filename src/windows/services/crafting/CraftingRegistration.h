#pragma once

namespace km {

// Registers the item maker's and the potion maker's window classes, so the
// UI root makes its two persistent crafting windows.
struct CraftingRegistration
{
    static void RegisterWithGame();
};

} // namespace km

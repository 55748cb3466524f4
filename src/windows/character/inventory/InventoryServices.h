#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace km {

class HookLedger;
class KorvanmereCoreItem;
class PlayerEntity;
class Texture2D;
struct ImageData;
struct Rect;

// What the inventory asks of the libraries that are not in the game yet:
// the magic system (potions, racial overrides), the quest machine (quest
// items) and the book reader. With nothing registered a potion does
// nothing, nothing is suppressed or drawn by a racial override, a quest
// item's quest is not found and a book shows "bookUnavailable"; the paper
// doll draws every picture at its classic rectangle.
struct InventoryServices
{
    // --- the magic system (magic) ---
    // The player drinks the potion; true when it took effect (the window
    // then takes one from the stack).
    static std::function<bool(PlayerEntity& player, KorvanmereCoreItem& potion)> DrinkPotion;
    // The message of a racial override that keeps the inventory shut (a
    // transformed werebeast); none when it may open.
    static std::function<std::optional<std::string>(PlayerEntity& player)> SuppressInventory;
    // A racial override hides the doll's body and items.
    static std::function<bool(PlayerEntity& player)> SuppressPaperDollBodyAndItems;
    // The racial override's own paper-doll background (already cut to the
    // doll's rectangle: a vampire's, a werebeast's); nullptr for none.
    static std::function<std::shared_ptr<Texture2D>(PlayerEntity& player)> CustomPaperDollBackground;
    // The racial override's own head; true when `head` was filled.
    static std::function<bool(PlayerEntity& player, ImageData& head)> CustomHeadImage;

    // --- the book reader (windows) ---
    // Opens the book in the reader; false when it has no readable text.
    static std::function<bool(const KorvanmereCoreItem& book)> OpenBook;

    // --- replacement pictures (mods) ---
    // A replaced picture's own rectangle on the paper doll (render-target
    // pixels at the doll's scale), written into `rect`; the item is
    // nullptr for the body and head. Leaves `rect` when it brings none.
    static std::function<void(const KorvanmereCoreItem* item, const ImageData& image, float paperdollScale, Rect& rect)>
        OverridePaperdollItemRect;

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);
    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km

#pragma once

#include <functional>
#include <memory>

namespace km {

class HookLedger;
class ItemCollection;
class KorvanmereCoreItem;

// What the guilds and the bank ask of the windows above them. With nothing
// registered a choice of items is never offered.
struct SocialServices
{
    // Puts the inventory into choose-one mode with these items (kept alive
    // while the choice is open); the callback gets the piece the player takes.
    static std::function<void(std::shared_ptr<ItemCollection> items,
                              std::function<void(const std::shared_ptr<KorvanmereCoreItem>& item)> picked)>
        ChooseOneItem;

    static void ListHooks(HookLedger& ledger);
    static void Reset();
};

} // namespace km

/*
 * Holds the item choice hook, shows it to the ledger under its own name and empties it again on
 * Reset.
 */
#include "social/SocialServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<void(std::shared_ptr<ItemCollection>, std::function<void(const std::shared_ptr<KorvanmereCoreItem>&)>)>
    SocialServices::ChooseOneItem;

void SocialServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("ChooseOneItem", ChooseOneItem);
}

void SocialServices::Reset()
{
    ChooseOneItem = nullptr;
}

} // namespace km

/*
 * Defines the one hook through which the talk reaches quests, lists it in a ledger and empties it
 * on reset.
 */
#include "social/talk/TalkServices.h"

#include "social/talk/ITalkQuests.h"
#include "utility/HookLedger.h"

namespace km {

std::function<ITalkQuests*()> TalkServices::Quests;

void TalkServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("Quests", Quests);
}

// An empty function makes QuestsOrNone return nullptr again until something is registered.
void TalkServices::Reset() { Quests = nullptr; }

} // namespace km

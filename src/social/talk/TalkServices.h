#pragma once

#include <functional>

namespace km {

class HookLedger;
class ITalkQuests;

// What the talk asks of the libraries above it. Registered by the quest
// machine; with nothing registered the talk knows no quests.
struct TalkServices
{
    // The quest engine as the talk reads it.
    static std::function<ITalkQuests*()> Quests;

    // The registered quests, or nullptr.
    static ITalkQuests* QuestsOrNone() { return Quests ? Quests() : nullptr; }

    static void ListHooks(HookLedger& ledger);
    static void Reset();
};

} // namespace km

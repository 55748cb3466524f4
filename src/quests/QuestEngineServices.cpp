/*
 * Holds the links from the quest engine to the mod system as static std::function members, which
 * start out empty until something assigns them. Calling an empty std::function throws
 * std::bad_function_call, so a caller tests a hook before using it.
 */
#include "quests/QuestEngineServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<bool(int32_t, int32_t, const std::string&)> QuestEngineServices::SetLocationVariant;
std::function<bool(int32_t, const std::string&, const std::string&)> QuestEngineServices::SetNewLocationVariant;
std::function<bool(const std::string&, const std::string&, int32_t)> QuestEngineServices::SetBlockVariant;
std::function<bool(const std::string&, int32_t, const std::string&, int32_t)> QuestEngineServices::SetBuildingVariant;
std::function<std::vector<std::string>()> QuestEngineServices::ModQuestLists;
std::function<std::optional<std::vector<std::string>>(const std::string&)> QuestEngineServices::ModTextAssetLines;
std::function<bool(const std::string&)> QuestEngineServices::AnyModContainsQuest;

// A hook added to the struct needs a line here and one in Reset; without them the ledger does not
// show it, and a handler set by one test stays for the next.
void QuestEngineServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("SetLocationVariant", SetLocationVariant);
    ledger.Add("SetNewLocationVariant", SetNewLocationVariant);
    ledger.Add("SetBlockVariant", SetBlockVariant);
    ledger.Add("SetBuildingVariant", SetBuildingVariant);
    ledger.Add("ModQuestLists", ModQuestLists);
    ledger.Add("ModTextAssetLines", ModTextAssetLines);
    ledger.Add("AnyModContainsQuest", AnyModContainsQuest);
}

void QuestEngineServices::Reset()
{
    SetLocationVariant = {};
    SetNewLocationVariant = {};
    SetBlockVariant = {};
    SetBuildingVariant = {};
    ModQuestLists = {};
    ModTextAssetLines = {};
    AnyModContainsQuest = {};
}

} // namespace km

/*
 * Holds the storage of the hooks through which scene code reaches the quest machine, together with
 * their listing and clearing.
 */
#include "scene/QuestServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<bool(uint64_t)> QuestServices::IsQuestActive;
std::function<std::vector<SiteLink>(SiteTypes, int32_t, int32_t)> QuestServices::GetSiteLinks;
std::function<IQuest*(uint64_t)> QuestServices::GetQuest;
std::function<std::vector<const IPlacedQuestResource*>()> QuestServices::CollectPlacedResources;
std::function<bool()> QuestServices::LoadInProgress;

// An empty function counts as unregistered, which QuestActive tests before calling. A new hook
// needs its line here and in ListHooks.
void QuestServices::Reset()
{
    IsQuestActive = {};
    GetSiteLinks = {};
    GetQuest = {};
    CollectPlacedResources = {};
    LoadInProgress = {};
}

void QuestServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("IsQuestActive", IsQuestActive);
    ledger.Add("GetSiteLinks", GetSiteLinks);
    ledger.Add("GetQuest", GetQuest);
    ledger.Add("CollectPlacedResources", CollectPlacedResources);
    ledger.Add("LoadInProgress", LoadInProgress);
}

} // namespace km

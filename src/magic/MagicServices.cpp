/*
 * Defines the static hooks through which magic calls code above it, each an empty std::function
 * until a provider assigns it. ListHooks and Reset name the same ten hooks by hand, so a new hook
 * needs a definition here and a line in both. Calling an empty hook throws std::bad_function_call,
 * so callers have to test it first.
 */
#include "magic/MagicServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<std::vector<MagicServices::ModTextAsset>(const std::string&)> MagicServices::FindModTextAssets;
std::function<std::optional<KorvanmereEntityBehaviour*>(uint64_t)> MagicServices::EnemyOfLoadID;
std::function<void(int32_t, int32_t)> MagicServices::OpenIdentifySpellWindow;
std::function<PlayerPositionData_v1()> MagicServices::GetPlayerPositionData;
std::function<void(const PlayerPositionData_v1&)> MagicServices::RestorePlayerPosition;
std::function<void(const std::string&, int32_t)> MagicServices::StartQuest;
std::function<bool(int32_t, int32_t, int32_t, int32_t)> MagicServices::StartGuildQuest;
std::function<bool(const std::string&)> MagicServices::HasQuest;
std::function<void(const std::string&)> MagicServices::TombstoneQuests;
std::function<void(const std::string&)> MagicServices::TombstoneActiveQuestsStartingWith;

// The names are plain strings beside the hooks, so renaming a hook means changing its string too.
void MagicServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("FindModTextAssets", FindModTextAssets);
    ledger.Add("EnemyOfLoadID", EnemyOfLoadID);
    ledger.Add("OpenIdentifySpellWindow", OpenIdentifySpellWindow);
    ledger.Add("GetPlayerPositionData", GetPlayerPositionData);
    ledger.Add("RestorePlayerPosition", RestorePlayerPosition);
    ledger.Add("StartQuest", StartQuest);
    ledger.Add("StartGuildQuest", StartGuildQuest);
    ledger.Add("HasQuest", HasQuest);
    ledger.Add("TombstoneQuests", TombstoneQuests);
    ledger.Add("TombstoneActiveQuestsStartingWith", TombstoneActiveQuestsStartingWith);
}

// Assigning nullptr also destroys the stored callable with whatever it captured. The hooks are
// static, so without this a lambda set by one test would still be there in the next.
void MagicServices::Reset()
{
    FindModTextAssets = nullptr;
    EnemyOfLoadID = nullptr;
    OpenIdentifySpellWindow = nullptr;
    GetPlayerPositionData = nullptr;
    RestorePlayerPosition = nullptr;
    StartQuest = nullptr;
    StartGuildQuest = nullptr;
    HasQuest = nullptr;
    TombstoneQuests = nullptr;
    TombstoneActiveQuestsStartingWith = nullptr;
}

} // namespace km

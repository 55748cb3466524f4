#include "magic/MagicServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<std::vector<MagicServices::ModTextAsset>(const std::string&)> MagicServices::FindModTextAssets;
std::function<std::optional<KorvanmereEntityBehaviour*>(uint64_t)> MagicServices::EnemyOfLoadID;
std::function<void(int32_t, int32_t)> MagicServices::OpenIdentifySpellWindow;
std::function<PlayerPositionData_v1()> MagicServices::GetPlayerPositionData;
std::function<void(const PlayerPositionData_v1&)> MagicServices::RestorePlayerPosition;

void MagicServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("FindModTextAssets", FindModTextAssets);
    ledger.Add("EnemyOfLoadID", EnemyOfLoadID);
    ledger.Add("OpenIdentifySpellWindow", OpenIdentifySpellWindow);
    ledger.Add("GetPlayerPositionData", GetPlayerPositionData);
    ledger.Add("RestorePlayerPosition", RestorePlayerPosition);
}

void MagicServices::Reset()
{
    FindModTextAssets = nullptr;
    EnemyOfLoadID = nullptr;
    OpenIdentifySpellWindow = nullptr;
    GetPlayerPositionData = nullptr;
    RestorePlayerPosition = nullptr;
}

} // namespace km

#include "magic/MagicServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<std::vector<MagicServices::ModTextAsset>(const std::string&)> MagicServices::FindModTextAssets;
std::function<std::optional<KorvanmereEntityBehaviour*>(uint64_t)> MagicServices::EnemyOfLoadID;

void MagicServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("FindModTextAssets", FindModTextAssets);
    ledger.Add("EnemyOfLoadID", EnemyOfLoadID);
}

void MagicServices::Reset()
{
    FindModTextAssets = nullptr;
    EnemyOfLoadID = nullptr;
}

} // namespace km

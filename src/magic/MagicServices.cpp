#include "magic/MagicServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<std::vector<MagicServices::ModTextAsset>(const std::string&)> MagicServices::FindModTextAssets;

void MagicServices::ListHooks(HookLedger& ledger) { ledger.Add("FindModTextAssets", FindModTextAssets); }

void MagicServices::Reset() { FindModTextAssets = nullptr; }

} // namespace km

/*
 * Holds the process-wide callbacks through which opening a save reaches other subsystems. They
 * start empty, so callers test a hook before calling it.
 */
#include "classic_data/saves/ClassicSaveServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<MapsFile*()> ClassicSaveServices::MapFileReader;
std::function<void()> ClassicSaveServices::ClearDiscoveryData;
std::function<void(const std::string&, const std::string&)> ClassicSaveServices::DiscoverLocation;
std::function<void(const RumorFile::KorvanmereRumor&)> ClassicSaveServices::ImportClassicRumor;

// A hook added to the class needs a line both here and in ListHooks, or it survives a reset or
// goes unlisted.
void ClassicSaveServices::Reset()
{
    MapFileReader = nullptr;
    ClearDiscoveryData = nullptr;
    DiscoverLocation = nullptr;
    ImportClassicRumor = nullptr;
}

void ClassicSaveServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("MapFileReader", MapFileReader);
    ledger.Add("ClearDiscoveryData", ClearDiscoveryData);
    ledger.Add("DiscoverLocation", DiscoverLocation);
    ledger.Add("ImportClassicRumor", ImportClassicRumor);
}

} // namespace km

#include "classic_data/saves/ClassicSaveServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<MapsFile*()> ClassicSaveServices::MapFileReader;
std::function<void()> ClassicSaveServices::ClearDiscoveryData;
std::function<void(const std::string&, const std::string&)> ClassicSaveServices::DiscoverLocation;
std::function<void(const RumorFile::KorvanmereRumor&)> ClassicSaveServices::ImportClassicRumor;
std::function<std::map<int32_t, RaceTemplate>()> ClassicSaveServices::GetRaceDictionary;

void ClassicSaveServices::Reset()
{
    MapFileReader = nullptr;
    ClearDiscoveryData = nullptr;
    DiscoverLocation = nullptr;
    ImportClassicRumor = nullptr;
    GetRaceDictionary = nullptr;
}

void ClassicSaveServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("MapFileReader", MapFileReader);
    ledger.Add("ClearDiscoveryData", ClearDiscoveryData);
    ledger.Add("DiscoverLocation", DiscoverLocation);
    ledger.Add("ImportClassicRumor", ImportClassicRumor);
    ledger.Add("GetRaceDictionary", GetRaceDictionary);
}

} // namespace km

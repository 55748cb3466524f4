#include "classic_data/saves/ClassicSaveServices.h"

namespace km {

std::function<MapsFile*()> ClassicSaveServices::MapFileReader;
std::function<void()> ClassicSaveServices::ClearDiscoveryData;
std::function<void(const std::string&, const std::string&)> ClassicSaveServices::DiscoverLocation;
std::function<void(const RumorFile::KorvanmereRumor&)> ClassicSaveServices::ImportClassicRumor;

void ClassicSaveServices::Reset()
{
    MapFileReader = nullptr;
    ClearDiscoveryData = nullptr;
    DiscoverLocation = nullptr;
    ImportClassicRumor = nullptr;
}

} // namespace km

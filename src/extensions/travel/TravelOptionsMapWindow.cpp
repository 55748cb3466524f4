#include "extensions/travel/TravelOptionsMapWindow.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/KorvanmereCore.h"

namespace km {

bool TravelOptionsMapWindow::HasPort(int32_t mapId)
{
    IContentReader* reader = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->ContentReader() : nullptr;
    if (!reader)
        return false;
    const KMPosition pixel = MapsFile::GetPixelFromPixelID(mapId & 0xFFFFF);
    IContentReader::MapSummary summary;
    KMLocation location;
    if (!reader->HasLocation(pixel.X, pixel.Y, summary) ||
        !reader->GetLocation(summary.RegionIndex, summary.MapIndex, location))
        return false;
    return location.Exterior.ExteriorData.PortTownAndUnknown != 0;
}

} // namespace km

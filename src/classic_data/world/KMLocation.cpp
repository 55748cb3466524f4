#include "classic_data/world/KMLocation.h"

namespace km {

bool KMLocation::HasCustomLocationPosition() const
{
    const auto& data = Exterior.ExteriorData;
    return data.Width == 1 && data.Height == 1 && !data.BlockNames.empty() &&
           data.BlockNames[0].rfind("CUST", 0) == 0;
}

} // namespace km

/*
 * Forwards to the registered name generator with the arguments unchanged, testing the hook first
 * because calling an empty std::function would throw.
 */
#include "scene/towns/BuildingNames.h"

#include "scene/factory/SceneBuildingServices.h"

namespace km {

std::string BuildingNames::GetName(int32_t seed, KMLocation::BuildingTypes type, int32_t factionId,
                                   const std::string& locationName, const std::string& regionName)
{
    if (!SceneBuildingServices::GenerateBuildingName)
        return {};
    return SceneBuildingServices::GenerateBuildingName(seed, type, factionId, locationName, regionName);
}

} // namespace km

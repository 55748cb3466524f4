/*
 * Turns a town's blocks into a list of building summaries with an index by key, and answers
 * lookups from the two. SetLocation must run first; until then the table is empty and lookups
 * fail. The index holds positions in the list, so the two are built and replaced together. The
 * list's order also feeds the monthly draw of houses for sale. RegisterWithWorld hands the
 * streaming code a way to find the right directory without holding one.
 */
#include "world/buildings/BuildingDirectory.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Random.h"
#include "engine/scene/SceneObject.h"
#include "scene/StreamedWorld.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/towns/BuildingNames.h"
#include "world/streaming/StreamingWorldServices.h"
#include "time/WorldTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace km {

namespace {

using BuildingTypes = KMLocation::BuildingTypes;

// Ceiling on the tenth of the town's buildings that GetHousesForSale aims for; a town reaches it
// at 200 buildings.
constexpr int32_t maxHousesForSale = 20;

bool IsHouseForSaleCandidate(BuildingTypes type)
{
    return type == BuildingTypes::House1 || type == BuildingTypes::House2 || type == BuildingTypes::House3 ||
           type == BuildingTypes::House4;
}

} // namespace

// For callers that have no use for the blocks, which are dropped on return.
void BuildingDirectory::SetLocation(const KMLocation& location)
{
    RMBLayout::LocationBlocks blocks;
    SetLocation(location, blocks);
}

void BuildingDirectory::SetLocation(const KMLocation& location, RMBLayout::LocationBlocks& blocksOut)
{
    // Built aside, so that a failure leaves the old table as it was.
    RMBLayout::LocationBlocks blocks = RMBLayout::GetLocationBuildingData(location);
    std::vector<BuildingSummary> newBuildings;
    std::unordered_map<int32_t, size_t> newDict;
    const int32_t width = location.Exterior.ExteriorData.Width;
    const int32_t height = location.Exterior.ExteriorData.Height;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            // Blocks are stored row by row: in a town 4 blocks wide, x = 1 and y = 2 give 2 * 4 +
            // 1 = 9. Cells past the end of the block list are skipped.
            const size_t index = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            if (index >= blocks->size())
                continue;
            for (const BuildingSummary& summary : RMBLayout::GetBuildingData((*blocks)[index], x, y))
            {
                // The key is entered before the summary is appended, so the list's current size is
                // the position the summary is about to take. emplace refuses a key already
                // present, and the throw comes before the swaps below.
                if (!newDict.emplace(summary.buildingKey, newBuildings.size()).second)
                    throw std::runtime_error(fmt::format("Building key {0} appears twice in location {1}.{2}.",
                                                         summary.buildingKey, location.RegionName, location.Name));
                newBuildings.push_back(summary);
            }
        }

    buildings.swap(newBuildings);
    buildingDict.swap(newDict);
    locationId = location.Exterior.ExteriorData.LocationId;
    mapId = location.MapTableData.MapId;
    locationData = location;
    blocksOut = std::move(blocks);
}

bool BuildingDirectory::GetBuildingSummary(int32_t key, BuildingSummary& buildingSummary) const
{
    const auto found = buildingDict.find(key);
    if (found == buildingDict.end())
    {
        buildingSummary = BuildingSummary{};
        return false;
    }
    buildingSummary = buildings[found->second];
    return true;
}

// Fills in just the name seed, type, faction and quality; the other fields keep their cleared
// values. The output is reset even when the key is unknown, so nothing of the caller's earlier
// building survives.
bool BuildingDirectory::GetBuildingSummary(int32_t buildingKey, Building& building) const
{
    BuildingSummary summary;
    const bool found = GetBuildingSummary(buildingKey, summary);
    building = Building{};
    if (found)
    {
        building.NameSeed = static_cast<uint16_t>(summary.NameSeed);
        building.BuildingType = summary.BuildingType;
        building.FactionId = summary.FactionId;
        building.Quality = summary.Quality;
    }
    return found;
}

std::vector<BuildingSummary> BuildingDirectory::GetBuildingsOfType(BuildingTypes type) const
{
    std::vector<BuildingSummary> result;
    for (const BuildingSummary& summary : buildings)
        if (summary.BuildingType == type)
            result.push_back(summary);
    return result;
}

std::vector<BuildingSummary> BuildingDirectory::GetBuildingsOfFaction(int32_t factionId) const
{
    std::vector<BuildingSummary> result;
    for (const BuildingSummary& summary : buildings)
        if (summary.FactionId == factionId)
            result.push_back(summary);
    return result;
}

std::vector<BuildingSummary> BuildingDirectory::GetHousesForSale() const
{
    // With 150 buildings the target is 15, with 250 it is 20, and with fewer than 10 it is 0.
    // Buildings already marked for sale are all listed, even above the target.
    const int32_t max = std::min(BuildingCount() / 10, maxHousesForSale);
    std::vector<BuildingSummary> result;
    std::vector<BuildingSummary> candidates;
    for (const BuildingSummary& summary : buildings)
    {
        if (summary.BuildingType == BuildingTypes::HouseForSale)
            result.push_back(summary);
        else if (IsHouseForSaleCandidate(summary.BuildingType) &&
                 !SceneBuildingServices::IsQuestBuilding(summary, true))
            candidates.push_back(summary);
    }

    // The same directory offers the same houses all month; the draws
    // around this one go on as if it had not been made.
    const RandomState saved = Random::State();
    const int32_t month = KorvanmereCore::Instance()->WorldTime().Now().Month;
    Random::InitState(GetInstanceID() + month);
    // With a target of 15 and 4 houses already for sale, 11 are drawn. Zero or a negative number
    // draws none.
    int32_t n = max - static_cast<int32_t>(result.size());
    while (n > 0 && !candidates.empty())
    {
        // A picked house leaves the candidates, so it cannot be offered twice. The pick is an
        // index into what remains, so a repeated seed gives the same houses only for the same
        // candidates in the same order.
        const int32_t pick = Random::Range(0, static_cast<int32_t>(candidates.size()));
        result.push_back(candidates[static_cast<size_t>(pick)]);
        candidates.erase(candidates.begin() + pick);
        --n;
    }
    Random::SetState(saved);
    return result;
}

void BuildingDirectory::RegisterWithWorld()
{
    // Tries the player's location object first and, if that yields no directory, searches all
    // directories for the current map id. The lambda captures nothing, so it does not depend on
    // one directory staying alive; callers must handle null.
    StreamingWorldServices::GetCurrentBuildingDirectory = []() -> IBuildingDirectory* {
        if (SceneObject* location = StreamedWorld::GetPlayerLocationObject())
            if (BuildingDirectory* directory = location->GetComponent<BuildingDirectory>())
                return directory;
        if (!StreamedWorld::HasCurrentLocation())
            return nullptr;
        const int32_t mapId = StreamedWorld::CurrentMapID();
        for (BuildingDirectory* directory : SceneObject::FindObjectsOfType<BuildingDirectory>())
            if (directory->MapID() == mapId)
                return directory;
        return nullptr;
    };
    StreamingWorldServices::GetBuildingName = [](uint16_t nameSeed, BuildingTypes type, int32_t factionId,
                                                 const std::string& locationName, const std::string& regionName) {
        return BuildingNames::GetName(nameSeed, type, factionId, locationName, regionName);
    };
}

} // namespace km

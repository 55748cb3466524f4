#pragma once

#include "classic_data/world/KMRegion.h"
#include "core/content/IContentReader.h"

#include <cstdint>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace km {

// Every message the travel extension sends to its peer mods (the road
// network "Pathwyn", the hidden locations "Umbrasite", the grass
// "Grellwick") and the form of their answers. A peer that is not installed,
// has no receiver or does not answer gives no answer (std::nullopt); an
// answer of another type is logged and counts as none. Main thread only.
struct TravelPeers
{
    using MapSummary = IContentReader::MapSummary;

    // Map summaries ordered by every field (the answer's set type).
    struct SummaryOrder
    {
        bool operator()(const MapSummary& a, const MapSummary& b) const
        {
            return std::tie(a.ID, a.MapID, a.RegionIndex, a.MapIndex, a.LocationType, a.DungeonType, a.Discovered) <
                   std::tie(b.ID, b.MapID, b.RegionIndex, b.MapIndex, b.LocationType, b.DungeonType, b.Discovered);
        }
    };
    using SummarySet = std::set<MapSummary, SummaryOrder>;
    using LocationTypeSet = std::set<KMRegion::LocationTypes>;
    // "hasVisitedLocation"'s data: map pixel x, map pixel y, ship travel.
    using VisitQuestion = std::tuple<int32_t, int32_t, bool>;

    // Path types of "getPathData".
    static constexpr int32_t Roads = 0;
    static constexpr int32_t Tracks = 1;
    static constexpr int32_t Rivers = 2;
    static constexpr int32_t Streams = 3;
    // One byte per map pixel at x + y * 1000.
    static constexpr size_t PathDataSize = 1000 * 500;

    // "getPathData" to the road peer. An array of another size is refused
    // (logged), so that reading a pixel never leaves it.
    static std::optional<std::vector<uint8_t>> GetPathData(int32_t pathType);
    // "getRevealedLocationTypes" to the hidden-locations peer.
    static std::optional<LocationTypeSet> GetRevealedLocationTypes();
    // "getDiscoveredMapSummaries" to the hidden-locations peer.
    static std::optional<SummarySet> GetDiscoveredMapSummaries();
    // "hasVisitedLocation" to the hidden-locations peer: true only on a true answer.
    static bool HasVisitedLocation(int32_t x, int32_t y, bool ship);
    // "toggle" to the grass peer (no answer).
    static void ToggleGrass(bool on);
};

} // namespace km

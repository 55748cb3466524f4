/*
 * Sends the travel extension's questions to its peer mods and turns their loosely typed replies
 * into optional values. The queries go through Ask, which checks the type of the reply, while
 * ToggleGrass sends its message without waiting for one.
 */
#include "extensions/travel/TravelPeers.h"

#include "engine/Log.h"
#include "extensions/travel/TravelOptionsMod.h"
#include "mods/core/ModManager.h"

#include <fmt/format.h>

#include <any>

namespace km {
namespace {

// The peer's answer as a T; none without an answer, and none (logged) for
// an answer of another type.
template <class T>
std::optional<T> Ask(const char* peer, const std::string& message, const std::any& data = {})
{
    ModManager* manager = ModManager::Instance();
    if (!manager)
        return std::nullopt;
    // The callback writes to this local by reference, so it must run before SendModMessage
    // returns. If it runs more than once, the last answer of the right type wins.
    std::optional<T> answer;
    manager->SendModMessage(peer, message, data, [&](const std::string&, const std::any& value) {
        // The type must match exactly: an int sent where a bool is expected is not converted.
        if (const T* typed = std::any_cast<T>(&value))
            answer = *typed;
        else
            Log::Warning(fmt::format("TravelOptions: {0} answered {1} with data of another type, ignored.", peer,
                                     message));
    });
    return answer;
}

} // namespace

std::optional<std::vector<uint8_t>> TravelPeers::GetPathData(int32_t pathType)
{
    std::optional<std::vector<uint8_t>> data = Ask<std::vector<uint8_t>>(TravelOptionsMod::ROADS_MODNAME,
                                                                         "getPathData", std::any(pathType));
    // No answer passes through quietly; only an answer of the wrong length is logged and dropped.
    if (data && data->size() != PathDataSize)
    {
        Log::Warning(fmt::format("TravelOptions: {0} sent {1} bytes of path data for type {2}, not {3}; ignored.",
                                 TravelOptionsMod::ROADS_MODNAME, data->size(), pathType, PathDataSize));
        return std::nullopt;
    }
    return data;
}

std::optional<TravelPeers::LocationTypeSet> TravelPeers::GetRevealedLocationTypes()
{
    return Ask<LocationTypeSet>(TravelOptionsMod::UMBRASITE_MODNAME, "getRevealedLocationTypes");
}

std::optional<TravelPeers::SummarySet> TravelPeers::GetDiscoveredMapSummaries()
{
    return Ask<SummarySet>(TravelOptionsMod::UMBRASITE_MODNAME, "getDiscoveredMapSummaries");
}

bool TravelPeers::HasVisitedLocation(int32_t x, int32_t y, bool ship)
{
    // The peer has to unpack exactly a VisitQuestion, in the order x, y, ship.
    return Ask<bool>(TravelOptionsMod::UMBRASITE_MODNAME, "hasVisitedLocation", std::any(VisitQuestion{x, y, ship}))
        .value_or(false);
}

void TravelPeers::ToggleGrass(bool on)
{
    if (ModManager* manager = ModManager::Instance())
        manager->SendModMessage(TravelOptionsMod::GRASS_MODNAME, "toggle", std::any(on));
}

} // namespace km

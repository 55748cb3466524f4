/*
 * Works out the deity from the stored building faction on each call; the description takes a
 * second step, from faction to deity to text.
 */
#include "windows/services/popups/GuildServiceDonationMacroDataSource.h"

#include "social/guilds/Temple.h"

namespace km {

std::optional<std::string> GuildServiceDonationMacroDataSource::God()
{
    return Temple::GetDivineLocalized(buildingFactionId);
}

std::optional<std::string> GuildServiceDonationMacroDataSource::GodDesc()
{
    return Temple::GetDeityDesc(Temple::GetDivine(buildingFactionId));
}

} // namespace km

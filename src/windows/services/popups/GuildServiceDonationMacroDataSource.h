#pragma once

#include "text/macros/MacroDataSource.h"

namespace km {

// A temple donation's answers: the deity of the building's faction and its
// description.
class GuildServiceDonationMacroDataSource : public MacroDataSource
{
public:
    explicit GuildServiceDonationMacroDataSource(int32_t buildingFactionId) : buildingFactionId(buildingFactionId) {}

    std::optional<std::string> God() override;
    std::optional<std::string> GodDesc() override;

protected:
    int32_t buildingFactionId;
};

} // namespace km

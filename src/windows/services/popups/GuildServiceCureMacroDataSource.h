#pragma once

#include "windows/services/popups/GuildServiceDonationMacroDataSource.h"

namespace km {

class KorvanmereGuildServiceCureDisease;

// The disease cure's answers: the price ("%a"), the deity and the temple's
// name, besides the deity's description.
class GuildServiceCureMacroDataSource : public GuildServiceDonationMacroDataSource
{
public:
    GuildServiceCureMacroDataSource(KorvanmereGuildServiceCureDisease& window, int32_t buildingFactionId)
        : GuildServiceDonationMacroDataSource(buildingFactionId), window(window)
    {
    }

    std::optional<std::string> Amount() override;
    std::optional<std::string> ShopName() override;

private:
    KorvanmereGuildServiceCureDisease& window;
};

} // namespace km

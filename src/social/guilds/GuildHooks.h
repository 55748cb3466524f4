#pragma once

namespace km {

// Fills the hooks through which the lower libraries ask the guilds: hall
// access and libraries, benefits at death, breath, travel and taverns,
// discounts, saves, the new character and the classic import.
struct GuildHooks
{
    static void Register();
};

} // namespace km

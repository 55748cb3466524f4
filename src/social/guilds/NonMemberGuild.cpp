/*
 * Decides access without looking at rank: five services are open, Training follows the
 * constructor's canTrain, and the rest are refused.
 */
#include "social/guilds/NonMemberGuild.h"

namespace km {

bool NonMemberGuild::CanAccessService(GuildServices service)
{
    switch (service)
    {
    case GuildServices::Quests:
    case GuildServices::Identify:
    case GuildServices::Donate:
    case GuildServices::CureDisease:
    case GuildServices::BuySpellsMages: return true;
    case GuildServices::Training: return canTrain;
    default: return false;
    }
}

} // namespace km

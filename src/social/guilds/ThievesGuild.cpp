/*
 * Supplies the skills, promotion messages and service rules of another secret guild on top of
 * SecretGuild. The promotion messages at ranks 2 and 4 announce the services that CanAccessService
 * opens at the same ranks, so the two switches have to change together.
 */
#include "social/guilds/ThievesGuild.h"

namespace km {

using S = KMCareer::Skills;

const IGuild::SkillList ThievesGuild::guildSkills{S::Backstabbing, S::Climbing,   S::Lockpicking, S::Pickpocket,
                                                  S::ShortBlade,   S::Stealth,    S::Streetwise};
const IGuild::SkillList ThievesGuild::trainingSkills{S::Backstabbing, S::BluntWeapon, S::Climbing,   S::Dodging,
                                                     S::Jumping,      S::Lockpicking, S::Pickpocket, S::ShortBlade,
                                                     S::Stealth,      S::Streetwise,  S::Swimming};

int32_t ThievesGuild::GetPromotionMsgId(int32_t newRank)
{
    switch (newRank)
    {
    case 2: return PromotionFenceId;
    case 4: return PromotionSpymasterId;
    // The map message is used only if a place was really revealed; otherwise the plain promotion
    // text appears. Asking for this id therefore has a side effect at ranks 6 and 8.
    case 6: return RevealLocation("readMapTG") ? PromotionMap1Id : PromotionMsgId;
    case 8: return RevealLocation("readMapTG") ? PromotionMap2Id : PromotionMsgId;
    default: return PromotionMsgId;
    }
}

bool ThievesGuild::CanAccessService(GuildServices service)
{
    switch (service)
    {
    case GuildServices::Training: return IsMember();
    case GuildServices::Quests: return true;
    case GuildServices::SellMagicItems: return rank >= 2;
    case GuildServices::Spymaster: return rank >= 4;
    default: return false;
    }
}

} // namespace km

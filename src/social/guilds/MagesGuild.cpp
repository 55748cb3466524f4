/*
 * Decides what a member of this guild may use at a given rank, and which message ids go with
 * promotion and refusal. Both switches are plain lookups on rank or service, so a change to one
 * rank's benefits has to keep the two in step.
 */
#include "social/guilds/MagesGuild.h"

#include "rules/player/PlayerEntity.h"

namespace km {

using S = KMCareer::Skills;

const IGuild::SkillList MagesGuild::guildSkills{S::Alteration, S::Destruction, S::Illusion,
                                               S::Mysticism,  S::Restoration, S::Thaumaturgy};
// Holds the six guild skills and six more, so members can train in skills that are not in
// guildSkills.
const IGuild::SkillList MagesGuild::trainingSkills{S::Alteration,  S::Voraic, S::Destruction, S::Dragonish,
                                                  S::Harpy,       S::Illusion, S::Impish,     S::Mysticism,
                                                  S::Orcish,      S::Restoration, S::Spriggan, S::Thaumaturgy};

int32_t MagesGuild::GetPromotionMsgId(int32_t newRank)
{
    switch (newRank)
    {
    case 2: return PromotionLibraryId;
    case 3: return PromotionMagicItemsId;
    case 6: return PromotionSummonId;
    case 8: return PromotionTeleportId;
    default: return PromotionMsgId;
    }
}

// Player() may give null, so it is tested before the career is read.
bool MagesGuild::FreeMagickaRecharge()
{
    PlayerEntity* player = Player();
    return IsMember() && player && player->Career().NoRegenSpellPoints;
}

// Cases that test rank have no membership check of their own. At rank 5 magic items, soul gems and
// item making pass, while summoning (6) and teleport (8) are refused. A service not listed is
// refused.
bool MagesGuild::CanAccessService(GuildServices service)
{
    switch (service)
    {
    case GuildServices::Training:
    case GuildServices::MakeSpells: return IsMember();
    case GuildServices::Quests:
    case GuildServices::Identify:
    case GuildServices::BuySpellsMages: return true;
    case GuildServices::BuyMagicItems: return rank >= 3;
    case GuildServices::BuySoulgems: return rank >= 4;
    case GuildServices::MakeMagicItems: return rank >= 5;
    case GuildServices::VoraiSummoning: return rank >= 6;
    case GuildServices::Teleport: return rank >= 8;
    default: return false;
    }
}

// Looks at reputation alone: -1 gives 612, while 0 or more gives 611 without checking any skill.
IGuild::Tokens MagesGuild::TokensIneligible(PlayerEntity& player)
{
    return Random(GetReputation(player) < 0 ? IneligibleBadRepId : IneligibleLowSkillId);
}

} // namespace km

/*
 * Supplies the skills, titles, promotion messages and service rules of one secret guild on top of
 * SecretGuild. The inherited rank drives most answers. The promotion messages and the service test
 * share the thresholds 1, 3, 5 and 7, so a threshold moved in one has to move in the other.
 */
#include "social/guilds/SilentBrotherhood.h"

#include "rules/player/PlayerEntity.h"
#include "text/TextManager.h"

namespace km {

using S = KMCareer::Skills;

const IGuild::SkillList SilentBrotherhood::guildSkills{S::Archery,    S::Backstabbing, S::Climbing,
                                                       S::CriticalStrike, S::Voraic,   S::Destruction,
                                                       S::ShortBlade, S::Stealth,      S::Streetwise};
const IGuild::SkillList SilentBrotherhood::trainingSkills{
    S::Archery, S::Backstabbing, S::Climbing,   S::CriticalStrike, S::Voraic,     S::Destruction,
    S::Dodging, S::Running,      S::ShortBlade, S::Stealth,        S::Streetwise, S::Swimming};

namespace {

std::string InternalText(const std::string& key)
{
    return TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false)
                                      : key;
}

} // namespace

std::string SilentBrotherhood::GetTitle()
{
    PlayerEntity* player = Player();
    // Tested before membership and before the rank list, because the female title replaces the one
    // the base class would give at rank 8. Without a player the normal title applies.
    if (rank == 8 && player && player->Gender() == Genders::Female)
        return InternalText("darkSister");
    if (!IsMember())
        return InternalText("nonMember");
    return Guild::GetTitle();
}

int32_t SilentBrotherhood::GetPromotionMsgId(int32_t newRank)
{
    // Runs for every rank and ignores the result, so merely asking for the message id also reveals
    // a place. Ask once per promotion.
    RevealLocation("readMapDB");
    switch (newRank)
    {
    case 1: return PromotionBuyPotionsId;
    case 3: return PromotionMakePotionsId;
    case 5: return PromotionSoulGemsId;
    case 7: return PromotionSpymasterId;
    default: return PromotionMsgId;
    }
}

bool SilentBrotherhood::CanAccessService(GuildServices service)
{
    switch (service)
    {
    case GuildServices::Training: return IsMember();
    case GuildServices::Quests: return true;
    case GuildServices::BuyPotions: return rank >= 1;
    case GuildServices::MakePotions: return rank >= 3;
    case GuildServices::BuySoulgems: return rank >= 5;
    case GuildServices::Spymaster: return rank >= 7;
    default: return false;
    }
}

} // namespace km

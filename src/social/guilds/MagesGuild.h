#pragma once

#include "social/guilds/Guild.h"

namespace km {

// The mages guild (faction 40): its library from rank 2, magic items from 3,
// soul gems from 4, item making from 5, summoning and the hall at any hour
// from 6, teleport from 8; free magicka for classes that do not regenerate it.
class MagesGuild : public Guild
{
public:
    static constexpr int32_t FactionId = 40;
    static constexpr int32_t IneligibleBadRepId = 612;
    static constexpr int32_t IneligibleLowSkillId = 611;
    static constexpr int32_t EligibleMsgId = 606;
    static constexpr int32_t WelcomeMsgId = 5293;
    static constexpr int32_t PromotionMsgId = 5236;
    static constexpr int32_t PromotionLibraryId = 5230;
    static constexpr int32_t PromotionMagicItemsId = 5231;
    static constexpr int32_t PromotionEnchantId = 5232;
    static constexpr int32_t PromotionSummonId = 5233;
    static constexpr int32_t PromotionTeleportId = 5234;

    static const SkillList guildSkills;
    static const SkillList trainingSkills;

    std::vector<std::string> RankTitles() override { return TitleList("magesRanks"); }
    SkillList GuildSkills() override { return guildSkills; }
    SkillList TrainingSkills() override { return trainingSkills; }
    int32_t GetFactionId() override { return FactionId; }

    Tokens TokensPromotion(int32_t newRank) override { return Random(GetPromotionMsgId(newRank)); }
    static int32_t GetPromotionMsgId(int32_t newRank);

    bool HallAccessAnytime() override { return rank >= 6; }
    bool FreeMagickaRecharge() override;
    bool CanAccessLibrary() override { return rank >= 2; }
    bool CanAccessService(GuildServices service) override;

    Tokens TokensIneligible(PlayerEntity& player) override;
    Tokens TokensEligible(PlayerEntity& /*player*/) override { return RSC(EligibleMsgId); }
    Tokens TokensWelcome() override { return RSC(WelcomeMsgId); }
};

// The mages guild of paid teleportation: every member may teleport.
class MagesGuildTO : public MagesGuild
{
public:
    bool CanAccessService(GuildServices service) override
    {
        return service == GuildServices::Teleport || MagesGuild::CanAccessService(service);
    }
};

} // namespace km

#pragma once

#include "social/guilds/Guild.h"

namespace km {

// The fighters guild (faction 41): members rest in the hall, earn larger
// rewards and pay less for repairs as they rise; the hall at any hour from 6.
class FightersGuild : public Guild
{
public:
    static constexpr int32_t FactionId = 41;
    static constexpr int32_t IneligibleBadRepId = 679;
    static constexpr int32_t IneligibleLowSkillId = 680;
    static constexpr int32_t EligibleMsgId = 681;
    static constexpr int32_t WelcomeMsgId = 684;
    static constexpr int32_t PromotionMsgId = 686;

    static const SkillList guildSkills;
    static const SkillList trainingSkills;

    std::vector<std::string> RankTitles() override { return TitleList("fightersRanks"); }
    SkillList GuildSkills() override { return guildSkills; }
    SkillList TrainingSkills() override { return trainingSkills; }
    int32_t GetFactionId() override { return FactionId; }

    Tokens TokensPromotion(int32_t /*newRank*/) override { return RSC(PromotionMsgId); }
    bool CanRest() override { return IsMember(); }
    bool HallAccessAnytime() override { return rank >= 6; }
    // amount × ((rank × 256 + 2560) / 10) >> 8, in 32-bit integers.
    int32_t AlterReward(int32_t reward) override { return (reward * ((rank * 256 + 2560) / 10)) >> 8; }
    // amount × ((2560 - rank × 256) / 10) >> 8.
    int32_t ReducedRepairCost(int32_t price) override { return (price * ((2560 - rank * 256) / 10)) >> 8; }

    Tokens TokensIneligible(PlayerEntity& player) override
    {
        return RSC(GetReputation(player) < 0 ? IneligibleBadRepId : IneligibleLowSkillId);
    }
    Tokens TokensEligible(PlayerEntity& /*player*/) override { return RSC(EligibleMsgId); }
    Tokens TokensWelcome() override { return RSC(WelcomeMsgId); }
};

} // namespace km

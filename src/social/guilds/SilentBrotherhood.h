#pragma once

#include "social/guilds/SecretGuild.h"

namespace km {

// The assassins' brotherhood (faction 108), entered by its initiation
// quest: potions from rank 1, potion making from 3, soul gems from 5, the
// spymaster from 7; every promotion reveals a place.
class SilentBrotherhood : public SecretGuild
{
public:
    static constexpr int32_t FactionId = 108;
    static constexpr const char* InitiationQuestName = "L0A01L00";
    static constexpr int32_t WelcomeMsgId = 5292;
    static constexpr int32_t PromotionMsgId = 666;
    static constexpr int32_t PromotionBuyPotionsId = 6611;
    static constexpr int32_t PromotionMakePotionsId = 6612;
    static constexpr int32_t PromotionSoulGemsId = 6613;
    static constexpr int32_t PromotionSpymasterId = 6614;
    static constexpr int32_t BribesJudgeId = 551;

    static const SkillList guildSkills;
    static const SkillList trainingSkills;

    std::vector<std::string> RankTitles() override { return TitleList("silentBrotherhoodRanks"); }
    SkillList GuildSkills() override { return guildSkills; }
    SkillList TrainingSkills() override { return trainingSkills; }
    int32_t GetFactionId() override { return FactionId; }
    std::string GetTitle() override;

    int32_t GetPromotionMsgId(int32_t newRank) override;
    bool CanAccessService(GuildServices service) override;
    Tokens TokensWelcome() override { return RSC(WelcomeMsgId); }
};

} // namespace km

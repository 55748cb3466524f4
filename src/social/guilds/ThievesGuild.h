#pragma once

#include "social/guilds/SecretGuild.h"

namespace km {

// The thieves guild (faction 42), entered by its initiation quest: selling
// magic items from rank 2, the spymaster from 4, a place revealed at 6 and 8.
class ThievesGuild : public SecretGuild
{
public:
    static constexpr int32_t FactionId = 42;
    static constexpr const char* InitiationQuestName = "O0A0AL00";
    static constexpr int32_t WelcomeMsgId = 5225;
    static constexpr int32_t PromotionMsgId = 5235;
    static constexpr int32_t PromotionFenceId = 5226;
    static constexpr int32_t PromotionSpymasterId = 5227;
    static constexpr int32_t PromotionMap1Id = 5228;
    static constexpr int32_t PromotionMap2Id = 5229;
    static constexpr int32_t BribesJudgeId = 550;

    static const SkillList guildSkills;
    static const SkillList trainingSkills;

    std::vector<std::string> RankTitles() override { return TitleList("thievesRanks"); }
    SkillList GuildSkills() override { return guildSkills; }
    SkillList TrainingSkills() override { return trainingSkills; }
    int32_t GetFactionId() override { return FactionId; }

    int32_t GetPromotionMsgId(int32_t newRank) override;
    bool CanAccessService(GuildServices service) override;
    Tokens TokensWelcome() override { return RSC(WelcomeMsgId); }
};

} // namespace km

#pragma once

#include "social/guilds/Guild.h"

namespace km {

// Stands for a guild the player has not joined: open services only, and
// training where canTrain (the temples' stand-in). Ranks, skills, joining
// and its messages are unsupported.
class NonMemberGuild : public Guild
{
public:
    explicit NonMemberGuild(bool canTrain) : canTrain(canTrain) {}

    bool IsMember() override { return false; }
    int32_t GetFactionId() override { return 0; }
    std::optional<Tokens> UpdateRank(PlayerEntity& /*player*/) override { return std::nullopt; }
    bool CanAccessService(GuildServices service) override;

    std::vector<std::string> RankTitles() override { throw UnsupportedGuildOperation("RankTitles"); }
    SkillList GuildSkills() override { throw UnsupportedGuildOperation("GuildSkills"); }
    SkillList TrainingSkills() override { throw UnsupportedGuildOperation("TrainingSkills"); }
    void Join() override { throw UnsupportedGuildOperation("Join"); }
    bool IsEligibleToJoin(PlayerEntity& /*player*/) override { throw UnsupportedGuildOperation("IsEligibleToJoin"); }
    Tokens TokensPromotion(int32_t /*newRank*/) override { throw UnsupportedGuildOperation("TokensPromotion"); }
    Tokens TokensIneligible(PlayerEntity& /*player*/) override { throw UnsupportedGuildOperation("TokensIneligible"); }
    Tokens TokensEligible(PlayerEntity& /*player*/) override { throw UnsupportedGuildOperation("TokensEligible"); }
    Tokens TokensWelcome() override { throw UnsupportedGuildOperation("TokensWelcome"); }

    const bool canTrain;
};

} // namespace km

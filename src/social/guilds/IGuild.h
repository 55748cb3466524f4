#pragma once

#include "classic_data/tables/KMCareer.h"
#include "classic_data/text/TextFile.h"
#include "save/components/PlayerData_v1.h"
#include "social/guilds/GuildServices.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace km {

class PlayerEntity;

// What a guild answers when it cannot answer an operation at all (the
// stand-in for a guild the player has not joined has no rank titles).
class UnsupportedGuildOperation : public std::runtime_error
{
public:
    explicit UnsupportedGuildOperation(const std::string& operation)
        : std::runtime_error("Unsupported guild operation: " + operation)
    {
    }
};

// An organisation the player can belong to. Ranks run from 0 to 9; -1 is
// not a member. Messages are text tokens, none when there is nothing to say.
// Main thread only.
class IGuild
{
public:
    using Tokens = std::vector<TextFile::Token>;
    using SkillList = std::vector<KMCareer::Skills>;

    virtual ~IGuild() = default;

    // --- ranks ---
    virtual std::vector<std::string> RankTitles() = 0;
    virtual SkillList GuildSkills() = 0;
    virtual SkillList TrainingSkills() = 0;
    virtual int32_t Rank() const = 0;
    virtual void SetRank(int32_t value) = 0;
    // Classic game minutes of the last rank change, kept as its day number.
    virtual void ImportLastRankChange(uint32_t timeOfLastRankChange) = 0;
    // The promotion, demotion or expulsion message; none when the rank stays.
    virtual std::optional<Tokens> UpdateRank(PlayerEntity& player) = 0;
    virtual Tokens TokensPromotion(int32_t newRank) = 0;
    virtual Tokens TokensDemotion() = 0;
    virtual Tokens TokensExpulsion() = 0;

    // --- identity ---
    virtual bool IsMember() = 0;
    virtual int32_t GetFactionId() = 0;
    virtual int32_t GetReputation(PlayerEntity& player) = 0;
    virtual std::string GetGuildName() = 0;
    virtual std::string GetAffiliation() = 0;
    virtual std::string GetTitle() = 0;

    // --- benefits ---
    virtual bool CanRest() = 0;
    virtual bool HallAccessAnytime() = 0;
    virtual bool FreeHealing() = 0;
    virtual bool FreeMagickaRecharge() = 0;
    virtual int32_t AlterReward(int32_t reward) = 0;
    virtual int32_t ReducedRepairCost(int32_t price) = 0;
    virtual int32_t ReducedIdentifyCost(int32_t price) = 0;
    virtual int32_t ReducedCureCost(int32_t price) = 0;
    virtual bool FreeTavernRooms() = 0;
    virtual bool FreeShipTravel() = 0;
    virtual int32_t FastTravel(int32_t duration) = 0;
    virtual int32_t DeepBreath(int32_t duration) = 0;
    virtual bool AvoidDeath() = 0;

    // --- services ---
    virtual bool CanAccessLibrary() = 0;
    virtual bool CanAccessService(GuildServices service) = 0;
    virtual int32_t GetTrainingMax(KMCareer::Skills skill) = 0;
    virtual int32_t GetTrainingPrice() = 0;

    // --- joining ---
    virtual void Join() = 0;
    virtual void Leave() = 0;
    virtual bool IsEligibleToJoin(PlayerEntity& player) = 0;
    virtual Tokens TokensIneligible(PlayerEntity& player) = 0;
    virtual Tokens TokensEligible(PlayerEntity& player) = 0;
    virtual Tokens TokensWelcome() = 0;

    // --- saves ---
    virtual GuildMembership_v1 GetGuildData() = 0;
    virtual void RestoreGuildData(const GuildMembership_v1& data) = 0;
};

} // namespace km

#pragma once

#include "social/guilds/IGuild.h"
#include "text/macros/IMacroContextProvider.h"
#include "text/macros/MacroDataSource.h"

#include <array>
#include <functional>
#include <memory>

namespace km {

class KorvanmereDateTime;

// The rank rules every guild shares and the default answer of each benefit:
// a concrete guild overrides only what differs. A rank changes at most once
// in 28 days, to whatever the reputation with the guild's faction and its
// guild skills reach (promotions may skip ranks). Main thread only.
class Guild : public IGuild, public IMacroContextProvider
{
public:
    // --- rank requirements, one entry per rank 0 to 9 ---
    static constexpr std::array<int32_t, 10> rankReqReputation{0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    static constexpr std::array<int32_t, 10> rankReqSkillHigh{22, 23, 31, 39, 47, 55, 63, 71, 79, 87};
    static constexpr std::array<int32_t, 10> rankReqSkillLow{4, 5, 9, 13, 17, 21, 25, 29, 33, 37};

    static constexpr int32_t defaultTrainingMax = 50;
    static constexpr int32_t memberTrainingCost = 100;
    static constexpr int32_t nonMemberTrainingCost = 400;
    static constexpr int32_t DemotionId = 667;
    static constexpr int32_t ExpulsionId = 668;
    static constexpr int32_t DaysBetweenRankChanges = 28;

    // Answers "%a" (the training price) and "%lev"/"%pct" (the title).
    class GuildMacroDataSource : public MacroDataSource
    {
    public:
        explicit GuildMacroDataSource(Guild& guild) : parent(guild) {}
        std::optional<std::string> Amount() override;
        std::optional<std::string> GuildTitle() override;

    protected:
        Guild& parent;
    };

    int32_t Rank() const override { return rank; }
    // Stored as given; a title lookup clamps it.
    void SetRank(int32_t value) override { rank = value; }
    void ImportLastRankChange(uint32_t timeOfLastRankChange) override;
    std::optional<Tokens> UpdateRank(PlayerEntity& player) override;
    Tokens TokensDemotion() override;
    Tokens TokensExpulsion() override;

    bool IsMember() override { return rank >= 0; }
    int32_t GetReputation(PlayerEntity& player) override;
    std::string GetGuildName() override { return GetAffiliation(); }
    std::string GetAffiliation() override;
    std::string GetTitle() override;

    bool CanRest() override { return false; }
    bool HallAccessAnytime() override { return false; }
    bool FreeHealing() override { return false; }
    bool FreeMagickaRecharge() override { return false; }
    int32_t AlterReward(int32_t reward) override { return reward; }
    int32_t ReducedRepairCost(int32_t price) override { return price; }
    int32_t ReducedIdentifyCost(int32_t price) override { return price; }
    int32_t ReducedCureCost(int32_t price) override { return price; }
    bool FreeTavernRooms() override { return false; }
    bool FreeShipTravel() override { return false; }
    int32_t FastTravel(int32_t duration) override { return duration; }
    int32_t DeepBreath(int32_t duration) override { return duration; }
    bool AvoidDeath() override { return false; }

    bool CanAccessLibrary() override { return false; }
    bool CanAccessService(GuildServices service) override;
    int32_t GetTrainingMax(KMCareer::Skills /*skill*/) override { return defaultTrainingMax; }
    int32_t GetTrainingPrice() override;

    void Join() override;
    void Leave() override {}
    bool IsEligibleToJoin(PlayerEntity& player) override;

    GuildMembership_v1 GetGuildData() override;
    void RestoreGuildData(const GuildMembership_v1& data) override;

    MacroDataSource* GetMacroDataSource() override;

    // year × 360 + month × 30 + day + 1.
    static int32_t CalculateDaySinceZero(const KorvanmereDateTime& date);
    // The day number of the world clock's date.
    static int32_t Today();

    int32_t LastRankChange() const { return lastRankChange; }
    void SetLastRankChange(int32_t day) { lastRankChange = day; }

    // Asked when an update expels the player (the guild manager removes the
    // membership); nothing while unset.
    static inline std::function<void(IGuild& guild)> OnExpelled;

protected:
    virtual int32_t CalculateNewRank(PlayerEntity& player);
    void CalculateNumHighLowSkills(PlayerEntity& player, int32_t forRank, int32_t& high, int32_t& low);
    virtual std::unique_ptr<MacroDataSource> MakeMacroDataSource();

    // Helpers for concrete guilds.
    static Tokens RSC(int32_t id);
    static Tokens Random(int32_t id);
    static std::vector<std::string> TitleList(const std::string& key);
    static PlayerEntity* Player();

    int32_t rank = -1;
    int32_t lastRankChange = 0;

private:
    std::unique_ptr<MacroDataSource> macroDataSource;
};

} // namespace km

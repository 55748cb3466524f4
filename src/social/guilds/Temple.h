#pragma once

#include "social/guilds/Guild.h"

#include <map>

namespace km {

// The temple of one of the eight divines: per deity the rank that opens each
// service, its messages and skills, and a few deity-specific benefits
// (cheaper cures, faster travel, longer breath, escaping death).
class Temple : public Guild
{
public:
    // Each value is the god's faction id.
    enum class Divines : int32_t
    {
        Dudud = 21,
        Rozurodu = 22,
        Reza = 24,
        Vararud = 26,
        Vivorozu = 27,
        Varuvuz = 29,
        Zazedazi = 33,
        Rizizero = 35,
    };

    static constexpr int32_t IneligibleBadRepId = 745;
    static constexpr int32_t IneligibleLowSkillId = 744;
    static constexpr int32_t EligibleMsgId = 740;
    static constexpr int32_t PromotionBuyPotionsId = 6600;
    static constexpr int32_t PromotionLibraryId = 6601;
    static constexpr int32_t PromotionMakePotionsId = 6602;
    static constexpr int32_t PromotionSoulGemsId = 6603;
    static constexpr int32_t PromotionSummoningId = 6604;
    static constexpr int32_t PromotionHealingId = 6605;
    static constexpr int32_t PromotionBuySpellsId = 6606;
    static constexpr int32_t PromotionMakeSpellsId = 6607;
    static constexpr int32_t PromotionBuyMagicId = 6608;
    static constexpr int32_t PromotionMakeMagicId = 6609;
    static constexpr int32_t PromotionHighestId = 5241;
    static constexpr int32_t NoStat = -1;

    // The lowest rank of each privilege (-1: the temple does not offer it,
    // which as a rank test lets every member through) and the messages.
    struct RankData
    {
        int32_t library;
        int32_t healing;
        int32_t buyPotions;
        int32_t makePotions;
        int32_t buyMagic;
        int32_t makeMagic;
        int32_t buySpells;
        int32_t makeSpells;
        int32_t soulGems;
        int32_t summoning;
        int32_t welcomeMsgId;
        int32_t promotionMsgId;
        int32_t templeNameMsgId;
        int32_t blessingMsgId;
        std::string deityDesc;

        // Rank 9, else the first privilege the rank opens, else the default.
        int32_t GetPromotionMsgId(int32_t rank) const;
    };

    // "%god", "%fon"/"%kno" (the deity's name) and "%gdd" (its description).
    class TempleMacroDataSource : public GuildMacroDataSource
    {
    public:
        explicit TempleMacroDataSource(Temple& temple) : GuildMacroDataSource(temple), temple(temple) {}
        std::optional<std::string> God() override;
        std::optional<std::string> FactionOrderName() override;
        std::optional<std::string> GodDesc() override;

    private:
        Temple& temple;
    };

    explicit Temple(Divines deity) : deity(deity) {}

    Divines Deity() const { return deity; }

    // --- deity lookups ---
    static bool IsDivine(int32_t factionId);
    // The deity itself or, for a faction whose parent is a deity, the parent;
    // std::out_of_range otherwise.
    static Divines GetDivine(int32_t factionId);
    static std::string GetDivineLocalized(int32_t factionId);
    static std::string DivineName(Divines deity);
    static std::string GetDeityDesc(Divines deity);
    static const SkillList& GetTrainingSkills(Divines deity);
    static const SkillList& GetGuildSkills(Divines deity);
    static const RankData& GetRankData(Divines deity);

    std::vector<std::string> RankTitles() override { return TitleList("templeRanks"); }
    SkillList GuildSkills() override { return GetGuildSkills(deity); }
    SkillList TrainingSkills() override { return GetTrainingSkills(deity); }
    int32_t GetFactionId() override { return static_cast<int32_t>(deity); }
    std::string GetGuildName() override;
    std::string GetTitle() override;

    Tokens TokensPromotion(int32_t newRank) override { return RSC(GetRankData(deity).GetPromotionMsgId(newRank)); }

    bool FreeHealing() override { return rank >= GetRankData(deity).healing; }
    int32_t ReducedCureCost(int32_t price) override;
    int32_t FastTravel(int32_t duration) override;
    int32_t DeepBreath(int32_t duration) override;
    bool AvoidDeath() override;

    bool CanAccessLibrary() override { return rank >= GetRankData(deity).library; }
    bool CanAccessService(GuildServices service) override;

    Tokens TokensIneligible(PlayerEntity& player) override;
    Tokens TokensEligible(PlayerEntity& /*player*/) override { return RSC(EligibleMsgId); }
    Tokens TokensWelcome() override { return RSC(GetRankData(deity).welcomeMsgId); }

    GuildMembership_v1 GetGuildData() override;
    void RestoreGuildData(const GuildMembership_v1& data) override;

    // The blessing of a donation: a log line and the deity's message box.
    void Blessing(PlayerEntity& player, int32_t donationAmount);
    KMCareer::Stats BlessingStat() const;

    // The escape draw (0 to 49) and whether the player is under water; both
    // replaceable so that the rule can be tried without a scene.
    static inline std::function<int32_t()> DrawDeathChance;
    static inline std::function<bool()> PlayerSubmerged;

protected:
    std::unique_ptr<MacroDataSource> MakeMacroDataSource() override
    {
        return std::make_unique<TempleMacroDataSource>(*this);
    }

private:
    Divines deity;
};

} // namespace km

#pragma once

#include "scene/towns/BuildingSummary.h"
#include "social/guilds/Guild.h"

#include <memory>

namespace km {

// The knightly orders: free tavern rooms (the home region, everywhere from
// rank 4), free ship passage from rank 6, one gift of armour per rank from
// the smith and a house from the seneschal at rank 9. Orders train nothing.
class KnightlyOrder : public Guild, public std::enable_shared_from_this<KnightlyOrder>
{
public:
    // Each value is the order's faction id.
    enum class Orders : int32_t
    {
        Dragon = 368,
        Candle = 408,
        Rose = 409,
        Flame = 410,
        Horn = 411,
        Owl = 413,
        Raven = 414,
        Wheel = 415,
        Scarab = 416,
        Hawk = 417,
    };

    // Bit 0: the single armour flag of older saves; bit 1: the house given;
    // bits 2 to 11: the armour gift of ranks 0 to 9 taken.
    static constexpr int32_t ArmorFlagMask = 1;
    static constexpr int32_t HouseFlagMask = 2;
    static constexpr int32_t ArmorFlagStart = 4;
    static constexpr int32_t RankArmorFlags = 0xFFC;

    static constexpr int32_t IneligibleBadRepId = 751;
    static constexpr int32_t IneligibleLowSkillId = 750;
    static constexpr int32_t EligibleMsgId = 752;
    static constexpr int32_t WelcomeMsgId = 5291;
    static constexpr int32_t PromotionMsgId = 5237;
    static constexpr int32_t PromotionFreeRoomsId = 5238;
    static constexpr int32_t PromotionFreeShipsId = 5239;
    static constexpr int32_t PromotionHouseId = 5240;
    static constexpr int32_t PromotionNoHouseId = 5241;
    static constexpr int32_t ArmorId = 463;
    static constexpr int32_t HouseId = 462;
    static constexpr int32_t NoArmorId = 461;
    static constexpr int32_t NoHouseId = 460;
    static constexpr int32_t OwnsHouseId = 286;
    static constexpr int32_t NoHouseForSaleId = 287;

    static const SkillList guildSkills;

    // "%fon"/"%kno": the order's name.
    class OrderMacroDataSource : public GuildMacroDataSource
    {
    public:
        explicit OrderMacroDataSource(KnightlyOrder& order) : GuildMacroDataSource(order), order(order) {}
        std::optional<std::string> FactionOrderName() override { return order.GetGuildName(); }

    private:
        KnightlyOrder& order;
    };

    // What the gifts ask of the world, the bank and the interface; the
    // defaults ask the game, a test replaces them.
    struct Surroundings
    {
        std::function<int32_t()> CurrentRegion;
        std::function<bool()> OwnsHouse;
        std::function<std::vector<BuildingSummary>()> HousesForSale;
        std::function<void(const BuildingSummary& house, int32_t regionIndex)> GiveHouse;
        // A click-to-close box of a classic record, and what runs when it closes.
        std::function<void(int32_t recordId, std::function<void()> closed)> ShowRecord;
        std::function<void(const std::string& text)> ShowText;
    };
    static Surroundings& World();
    static void ResetWorld();

    explicit KnightlyOrder(Orders order) : order(order) {}

    Orders Order() const { return order; }
    int32_t Flags() const { return flags; }

    // The id itself when it is an order; std::out_of_range otherwise.
    static Orders GetOrder(int32_t factionId);

    std::vector<std::string> RankTitles() override { return TitleList("knightlyOrderRanks"); }
    SkillList GuildSkills() override { return guildSkills; }
    SkillList TrainingSkills() override { return {}; }
    int32_t GetFactionId() override { return static_cast<int32_t>(order); }
    std::string GetTitle() override;

    Tokens TokensPromotion(int32_t newRank) override { return RSC(GetPromotionMsgId(newRank)); }
    int32_t GetPromotionMsgId(int32_t newRank);

    bool FreeTavernRooms() override;
    bool FreeShipTravel() override { return rank >= 6; }
    bool CanAccessService(GuildServices service) override;

    Tokens TokensIneligible(PlayerEntity& player) override;
    Tokens TokensEligible(PlayerEntity& /*player*/) override { return RSC(EligibleMsgId); }
    Tokens TokensWelcome() override { return RSC(WelcomeMsgId); }

    GuildMembership_v1 GetGuildData() override;
    void RestoreGuildData(const GuildMembership_v1& data) override;

    // The smith's gift: the choice of 4 to 7 pieces of the rank's material,
    // once per rank (the flag is set only when a piece is taken).
    void ReceiveArmor(PlayerEntity& player);
    // The seneschal's gift at rank 9: a house for sale in this town.
    void ReceiveHouse();

protected:
    std::unique_ptr<MacroDataSource> MakeMacroDataSource() override
    {
        return std::make_unique<OrderMacroDataSource>(*this);
    }

private:
    Orders order;
    int32_t flags = 0;
};

} // namespace km

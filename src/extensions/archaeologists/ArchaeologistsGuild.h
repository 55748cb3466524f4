#pragma once

#include "social/guilds/Guild.h"

#include <array>
#include <functional>
#include <memory>

namespace km {

class ItemCollection;
class IUserInterfaceWindow;
class KorvanmereCoreItem;

// The archaeologists' guild (faction 1000, guild group GGroup0): ranks by
// the guild skills and by permanent intelligence (capped at 5 for a high
// rank in the Mages Guild when the extension's setting says so), training
// in languages up to the intelligence, death avoided from rank 4, and two
// services of its own: the locator shop (NPC faction 1001, prices falling
// with rank, a third for each holy relic given up) and the repair or
// replacement of the Mark of Recall (NPC faction 1003). Its texts are token
// arrays built once, every line centred. Main thread only.
class ArchaeologistsGuild : public Guild
{
public:
    static constexpr int32_t FactionId = 1000;
    static constexpr int32_t factionId = FactionId;
    static constexpr int32_t LocatorServiceId = 1001;
    static constexpr int32_t RepairServiceId = 1003;
    static constexpr int32_t notEnoughGoldId = 454;
    static constexpr int32_t recallEffectId = 94;
    static constexpr int32_t quietUndeadEffectId = 98;
    static constexpr int32_t replaceMarkCost = 10000;
    static constexpr int32_t ArchGuildLocationsBookId = 1000;
    static constexpr int32_t markTemplateIndex = 137;
    static constexpr int32_t bookTemplateIndex = 277;
    static constexpr int32_t holyTomeTemplateIndex = 271;
    static constexpr int32_t holyDaggerTemplateIndex = 270;
    static constexpr int32_t scarabTemplateIndex = 268;
    static constexpr int32_t scarabValue = 2600;
    static constexpr int32_t scarabCondition = 180;
    static constexpr int32_t repairCostPerPoint = 16;
    static constexpr int32_t fullStockCount = 16;
    static constexpr int32_t theftReputationLoss = -25;
    static constexpr int32_t zazedaziFactionId = 33;

    static constexpr std::array<const char*, 10> rankTitles{
        "Field Assistant", "Field Agent", "Field Officer", "Field Director", "Apprentice",
        "Novice",          "Journeyman",  "Associate",     "Professor",      "Master"};
    static constexpr std::array<int32_t, 10> intReqs{30, 50, 55, 60, 60, 65, 65, 70, 70, 75};
    static constexpr std::array<int32_t, 10> RankLocatorCosts{2100, 1800, 1500, 1200, 1050, 900, 750, 600, 200, 180};

    static const SkillList guildSkills;
    static const SkillList trainingSkills;
    static const TextFile::Token newLine;
    static const Tokens welcomeTokens;
    static const Tokens eligibleTokens;
    static const Tokens ineligibleLowSkillTokens;
    static const Tokens ineligibleBadRepTokens;
    static const Tokens ineligibleLowIntTokens;
    static const Tokens promotionTokens;

    // --- guild operations ---
    std::vector<std::string> RankTitles() override;
    SkillList GuildSkills() override { return guildSkills; }
    SkillList TrainingSkills() override { return trainingSkills; }
    Tokens TokensPromotion(int32_t newRank) override;
    int32_t GetFactionId() override { return FactionId; }
    bool CanRest() override { return IsMember(); }
    bool HallAccessAnytime() override { return rank >= 4; }
    int32_t ReducedIdentifyCost(int32_t price) override { return rank >= 5 ? 0 : price; }
    bool AvoidDeath() override;
    bool CanAccessLibrary() override { return rank >= 1; }
    bool CanAccessService(GuildServices service) override;
    int32_t GetTrainingMax(KMCareer::Skills skill) override;
    void Join() override;
    bool IsEligibleToJoin(PlayerEntity& player) override;
    Tokens TokensIneligible(PlayerEntity& player) override;
    Tokens TokensEligible(PlayerEntity& player) override;
    Tokens TokensWelcome() override;

    // --- the guild's own services (the popup passes its window) ---
    static void LocatorService(IUserInterfaceWindow* window);
    static void RepairMarkService(IUserInterfaceWindow* window);

    // The nine rows of the locator shop's note for that relic count.
    static std::vector<std::string> LocatorMessageRows(int32_t relics);
    // `number` devices of value / 3 (16 of `value` when number is below 1),
    // then the Scarab of Quiet Undead.
    static std::unique_ptr<ItemCollection> GetLocatorDevices(int32_t number, int32_t value);
    // After a trade of the locator shop: relics given up for discounted
    // devices bought, reputation lost for a theft attempt (value 0).
    void LocatorPurchase_OnTrade(int32_t mode, int32_t numItems, int32_t value);
    // Removes up to `numItems` unenchanted items of the religious template;
    // answers how many are still owed.
    static int32_t RemoveItems(ItemCollection& coll, int32_t numItems, int32_t itemIndex);
    // Unenchanted holy tomes and daggers in the collection.
    static int32_t CountRelics(const ItemCollection& coll);
    static std::shared_ptr<KorvanmereCoreItem> FindRecallMark();
    static int32_t CalculateRepairCost(const KorvanmereCoreItem& mark);
    static bool HasLocationsBook();
    static void GivePlayerMarkOfRecall();
    static void GivePlayerLocationsBook();
    static std::shared_ptr<KorvanmereCoreItem> CreateMarkOfRecall();
    static std::shared_ptr<KorvanmereCoreItem> CreateScarab();

    // The player is under water (death is not avoided then); replaced by tests.
    static inline std::function<bool()> PlayerSubmerged;

    // The shop's current stock (what the trade window sells); nullptr
    // before the shop first opened.
    ItemCollection* LocatorStock() const { return locatorStock.get(); }
    // Discounted devices still in the stock: each one bought costs a relic.
    int32_t discountedStock = 0;

protected:
    int32_t CalculateNewRank(PlayerEntity& player) override;

private:
    std::unique_ptr<ItemCollection> locatorStock;
};

} // namespace km

#pragma once

#include "classic_data/world/KMLocation.h"
#include "engine/Connection.h"
#include "social/guilds/Guild.h"

#include <optional>

namespace km {

// What the thieves guild and the brotherhood share: membership only by
// initiation (no join dialogue), never an expulsion (a member falls to rank
// 0 at worst), the hall open at any hour, a random unknown place of the
// region revealed with some promotions, and while a member their halls
// marked on the town map whenever the player reaches a town.
class SecretGuild : public Guild
{
public:
    // Answers "%dng"/"%dts": the place the last promotion revealed.
    class SecretGuildMacroDataSource : public GuildMacroDataSource
    {
    public:
        explicit SecretGuildMacroDataSource(SecretGuild& guild) : GuildMacroDataSource(guild), guild(guild) {}
        std::optional<std::string> Dungeon() override;

    private:
        SecretGuild& guild;
    };

    // What the reveals ask of the world; the defaults ask the game, a test
    // replaces them.
    struct Surroundings
    {
        // A random place of the region neither known nor on the map, now
        // discovered; an empty location when none is left.
        std::function<KMLocation()> DiscoverRandomLocation;
        // The keys of the current town's buildings of a faction, in
        // directory order; none outside a town.
        std::function<std::vector<int32_t>(int32_t factionId)> BuildingsOfFaction;
        std::function<void(int32_t buildingKey, const std::string& name)> DiscoverBuilding;
    };
    static Surroundings& World();
    static void ResetWorld();

    ~SecretGuild() override = default;

    bool HallAccessAnytime() override { return IsMember(); }
    void Join() override;
    void Leave() override { UnregisterEvents(); }
    void RestoreGuildData(const GuildMembership_v1& data) override;

    Tokens TokensIneligible(PlayerEntity& /*player*/) override { throw UnsupportedGuildOperation("TokensIneligible"); }
    Tokens TokensEligible(PlayerEntity& /*player*/) override { throw UnsupportedGuildOperation("TokensEligible"); }
    Tokens TokensPromotion(int32_t newRank) override { return Random(GetPromotionMsgId(newRank)); }
    virtual int32_t GetPromotionMsgId(int32_t newRank) = 0;

    const KMLocation& RevealedDungeon() const { return revealedDungeon; }
    bool IsListening() const { return listening; }

    // Marks every hall of the guild in the current town under its name.
    void RevealGuildHallOnMap();

protected:
    int32_t CalculateNewRank(PlayerEntity& player) override;
    virtual int32_t AllowGuildExpulsion(PlayerEntity& player, int32_t newRank);
    std::unique_ptr<MacroDataSource> MakeMacroDataSource() override
    {
        return std::make_unique<SecretGuildMacroDataSource>(*this);
    }

    // Reveals a random unknown place and notes it with the text of noteKey
    // ("%map" the place's name); whether one was found.
    bool RevealLocation(const std::string& noteKey);

    void RegisterEvents();
    void UnregisterEvents();

private:
    KMLocation revealedDungeon;
    bool listening = false;
    std::optional<Connection> onEnterLocationRect;
    std::optional<Connection> onLocationSceneObjects;
    std::optional<Connection> onStartLoad;
    std::optional<Connection> onNewGame;
};

} // namespace km

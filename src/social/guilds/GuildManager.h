#pragma once

#include "classic_data/world/FactionFile.h"
#include "social/guilds/IGuild.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace km {

class NonMemberGuild;
class SaveTreeBaseRecord;

// The player's guild memberships: a normal set and a separate set held while
// the player is a vampire, the guild object of any building or faction
// (a shared non-member stand-in when not joined), the benefits summed over
// every membership, saves and the classic import. Main thread only.
class GuildManager
{
public:
    using GuildGroups = FactionFile::GuildGroups;
    using GuildPtr = std::shared_ptr<IGuild>;
    // Makes a mod's guild object; the variant is the faction id that picks a
    // temple's deity or an order (0 for other groups).
    using GuildCreator = std::function<GuildPtr(int32_t variant)>;

    GuildManager();

    // The one manager of the run: the game manager's, made on first use.
    static GuildManager& Instance();

    // --- custom classes (mods) ---
    // False (and the first kept) when the group already has a class.
    static bool RegisterCustomGuild(GuildGroups guildGroup, GuildCreator creator, int32_t factionId);
    static int32_t GetGuildFactionId(GuildGroups guildGroup);

    // --- lookups ---
    GuildPtr GetGuild(GuildGroups guildGroup, int32_t buildingFactionId = 0);
    GuildPtr GetGuild(int32_t factionId);
    GuildGroups GetGuildGroup(int32_t factionId);

    // --- membership ---
    // The current membership, else a new object not yet stored; nullptr for
    // a group without a guild class.
    GuildPtr JoinGuild(GuildGroups guildGroup, int32_t buildingFactionId = 0);
    void AddMembership(GuildGroups guildGroup, GuildPtr guild);
    void RemoveMembership(IGuild& guild);
    bool HasJoined(GuildGroups guildGroup);
    bool GetJoinedGuildOfGuildGroup(GuildGroups guildGroup, GuildPtr& guild);
    std::vector<GuildPtr> GetMemberships();

    // --- benefits over every membership ---
    bool FreeShipTravel();
    bool FreeTavernRooms();
    int32_t FastTravel(int32_t duration);
    int32_t DeepBreath(int32_t duration);
    bool AvoidDeath();

    // --- saves ---
    void ClearMembershipData();
    void ClearMembershipData(bool vampire);
    std::map<int32_t, GuildMembership_v1> GetMembershipData(bool vampire);
    void RestoreMembershipData(const std::map<int32_t, GuildMembership_v1>& data, bool vampire);
    void ImportMembershipData(const std::vector<const SaveTreeBaseRecord*>& records, bool vampire);

    // Success of the two initiation quests makes the player a member.
    void QuestEnded(const std::string& questName, bool success);

    // The player's effects report vampirism: the vampire set applies.
    static bool PlayerIsVampire();

    static GuildPtr GuildNotMember();
    static GuildPtr TempleNotMember();

    // Forgets the custom classes (used between tests).
    static void ResetCustomGuilds();

private:
    using Set = std::vector<std::pair<GuildGroups, GuildPtr>>;

    GuildPtr CreateGuildObj(GuildGroups guildGroup, int32_t variant);
    Set& Memberships();
    GuildPtr Find(GuildGroups guildGroup);
    static void Store(Set& set, GuildGroups guildGroup, GuildPtr guild);

    Set memberships;
    Set vampMemberships;
};

} // namespace km

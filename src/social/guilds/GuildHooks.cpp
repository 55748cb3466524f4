/*
 * Connects the guilds to the service slots of the lower libraries. Register assigns a small lambda
 * to each slot, and nearly all of them go through Manager(), so each call finds the manager in
 * force at that moment. A slot has its guild behaviour only after Register has run. The import
 * slot also writes one summary line to the log once both membership sets are filled.
 */
#include "social/guilds/GuildHooks.h"

#include "core/game/StartServices.h"
#include "engine/Log.h"
#include "maps/MapsServices.h"
#include "rules/RulesServices.h"
#include "save/SaveServices.h"
#include "scene/dungeons/DungeonServices.h"
#include "social/guilds/GuildConsoleCommands.h"
#include "social/guilds/GuildGroupNames.h"
#include "social/guilds/GuildManager.h"

#include <fmt/format.h>

namespace km {

namespace {

// Looked up again at each call and never captured in a lambda, so the hooks follow along when the
// game manager brings another manager.
GuildManager& Manager()
{
    return GuildManager::Instance();
}

// "Guilds: 1 membership (MagesGuild rank 2), 1 in the vampire set".
void LogImportedMemberships()
{
    // Both sets are read by flag, not by the player's present state. Only the normal set is listed
    // by name; the vampire set is just counted.
    const auto normal = Manager().GetMembershipData(false);
    const auto undead = Manager().GetMembershipData(true);
    std::string list;
    for (const auto& [group, data] : normal)
        list += fmt::format("{0}{1} rank {2}", list.empty() ? "" : ", ",
                            GuildGroupNames::Name(static_cast<FactionFile::GuildGroups>(group)), data.rank);
    Log::Message(fmt::format("Guilds: {0} membership{1}{2}, {3} in the vampire set", normal.size(),
                             normal.size() == 1 ? "" : "s", list.empty() ? "" : " (" + list + ")", undead.size()));
}

} // namespace

void GuildHooks::Register()
{
    GuildConsoleCommands::RegisterCommands();
    DungeonServices::IsGuildMember = [](int32_t factionId) { return Manager().GetGuild(factionId)->IsMember(); };
    DungeonServices::GuildAllowsHallAccess = [](int32_t factionId) {
        return Manager().GetGuild(factionId)->HallAccessAnytime();
    };
    DungeonServices::CanAccessLibrary = [](int32_t factionId) {
        return Manager().GetGuild(factionId)->CanAccessLibrary();
    };

    RulesServices::AvoidDeath = [] { return Manager().AvoidDeath(); };
    RulesServices::DeepBreath = [](int32_t duration) { return Manager().DeepBreath(duration); };
    // The two discounts ask the guild the caller passes in, not every membership as the death and
    // breath hooks do.
    RulesServices::ReducedRepairCost = [](IGuild& guild, int32_t price) { return guild.ReducedRepairCost(price); };
    RulesServices::ReducedIdentifyCost = [](IGuild& guild, int32_t price) { return guild.ReducedIdentifyCost(price); };
    RulesServices::ImportMembershipData = [](const std::vector<const SaveTreeBaseRecord*>& records, bool vampire) {
        Manager().ImportMembershipData(records, vampire);
        // The import asks for the set that applies now first, then the other.
        if (vampire != GuildManager::PlayerIsVampire())
            LogImportedMemberships();
    };

    // Saving and loading name the set by flag, so both sets can be stored whatever the player is
    // at the time.
    SaveServices::GetMembershipData = [](bool vampire) { return Manager().GetMembershipData(vampire); };
    SaveServices::RestoreMembershipData = [](const std::map<int32_t, GuildMembership_v1>& data, bool vampire) {
        Manager().RestoreMembershipData(data, vampire);
    };
    StartServices::ClearGuildMemberships = [] { Manager().ClearMembershipData(); };

    MapsServices::GuildFastTravel = [](int32_t minutes) { return Manager().FastTravel(minutes); };
    MapsServices::FreeTavernRooms = [] { return Manager().FreeTavernRooms(); };
    MapsServices::FreeShipTravel = [] { return Manager().FreeShipTravel(); };
}

} // namespace km

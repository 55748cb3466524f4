// Speed of the guilds: a rank update of each guild class, the guild of each
// of 1,000 factions, and 20 memberships saved and restored.
#include "BenchDemoText.h"

#include "rules/player/PlayerEntity.h"
#include "social/guilds/FightersGuild.h"
#include "social/guilds/GuildManager.h"
#include "social/guilds/KnightlyOrder.h"
#include "social/guilds/MagesGuild.h"
#include "social/guilds/NonMemberGuild.h"
#include "social/guilds/SilentBrotherhood.h"
#include "social/guilds/Temple.h"
#include "social/guilds/ThievesGuild.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using G = km::FactionFile::GuildGroups;

// Built on the first call and kept until the process ends, so the benchmarks that call it share
// one set of demo content and don't pay for it in their loops.
km::bench::BenchContentRoot& Root()
{
    static const std::unique_ptr<km::bench::BenchContentRoot> root =
        km::bench::MakeDemoRootWithText("km-bench-guilds");
    return *root;
}

// A player with 1,000 factions, every tenth of them the mages guild's group.
km::PlayerEntity& Player()
{
    // The lambda runs once, on the first call. Later calls return the same player, so a change one
    // benchmark makes to it is seen by those that run after it.
    static const std::unique_ptr<km::PlayerEntity> player = [] {
        auto made = std::make_unique<km::PlayerEntity>(nullptr);
        made->SetEntityDefaults();
        km::FactionFile::FactionDictionary factions;
        for (int32_t id = 1; id <= 1000; ++id)
        {
            km::FactionFile::FactionData faction;
            faction.id = id;
            faction.type = 2;
            // Ids 10, 20 and so on to 1000 get the group, which makes 100 factions; the other 900
            // carry -1.
            faction.ggroup = id % 10 == 0 ? static_cast<int32_t>(G::MagesGuild) : -1;
            faction.name = "Faction";
            factions[id] = faction;
        }
        made->FactionData().SetFactionDict(std::move(factions));
        // These values go in after SetEntityDefaults so that they are the last ones written. A
        // skill found in more than one guild's list is just set to 60 again.
        for (km::KMCareer::Skills skill : km::MagesGuild::guildSkills)
            made->Skills().SetPermanentSkillValue(skill, 60);
        for (km::KMCareer::Skills skill : km::FightersGuild::guildSkills)
            made->Skills().SetPermanentSkillValue(skill, 60);
        for (km::KMCareer::Skills skill : km::ThievesGuild::guildSkills)
            made->Skills().SetPermanentSkillValue(skill, 60);
        return made;
    }();
    return *player;
}

// The temples and orders are made for one deity or order.
struct RezaTemple : km::Temple
{
    // The benchmark template declares its guild without arguments, so the deity has to be fixed in
    // a default constructor.
    RezaTemple() : km::Temple(km::Temple::Divines::Reza) {}
};
struct RoseOrder : km::KnightlyOrder
{
    RoseOrder() : km::KnightlyOrder(km::KnightlyOrder::Orders::Rose) {}
};

// Each pass puts the rank and the last change back before the update, because an update may alter
// both; without that, later passes would time a different case from the first. The two setters are
// part of the measured time.
template <typename GuildType>
void BM_UpdateRank(benchmark::State& state)
{
    Root();
    km::PlayerEntity& player = Player();
    GuildType guild;
    guild.SetRank(0);
    for (auto _ : state)
    {
        guild.SetLastRankChange(-100); // always due
        guild.SetRank(0);
        benchmark::DoNotOptimize(guild.UpdateRank(player));
    }
}
BENCHMARK(BM_UpdateRank<km::MagesGuild>)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_UpdateRank<km::FightersGuild>)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_UpdateRank<RezaTemple>)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_UpdateRank<RoseOrder>)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_UpdateRank<km::ThievesGuild>)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_UpdateRank<km::SilentBrotherhood>)->Unit(benchmark::kNanosecond);

void BM_UpdateRankNonMember(benchmark::State& state)
{
    km::NonMemberGuild guild(false);
    // Player() is called inside the timed loop, so its check of the static is measured too.
    for (auto _ : state)
        benchmark::DoNotOptimize(guild.UpdateRank(Player()));
}
BENCHMARK(BM_UpdateRankNonMember)->Unit(benchmark::kNanosecond);

void BM_GetGuildOfThousandFactions(benchmark::State& state)
{
    Root();
    // Called for its effect alone: the thousand factions are built here, before the timed loop.
    Player();
    km::GuildManager manager;
    manager.AddMembership(G::MagesGuild, manager.JoinGuild(G::MagesGuild));
    // One pass is 1,000 lookups, so a reported 50 microseconds means 50 nanoseconds for each id.
    for (auto _ : state)
        for (int32_t id = 1; id <= 1000; ++id)
            benchmark::DoNotOptimize(manager.GetGuild(id));
}
BENCHMARK(BM_GetGuildOfThousandFactions)->Unit(benchmark::kMicrosecond);

void BM_SaveAndRestoreTwentyMemberships(benchmark::State& state)
{
    Root();
    Player();
    km::GuildManager manager;
    // Registration is static and comes before the joins below, which ask for the same groups, 100
    // to 119. The benchmark library may call this function several times, and each call registers
    // them again.
    for (int32_t group = 100; group < 120; ++group)
        km::GuildManager::RegisterCustomGuild(static_cast<G>(group),
                                              [](int32_t) { return std::make_shared<km::MagesGuild>(); }, 40);
    for (int32_t group = 100; group < 120; ++group)
        manager.AddMembership(static_cast<G>(group), manager.JoinGuild(static_cast<G>(group)));
    for (auto _ : state)
    {
        auto data = manager.GetMembershipData(false);
        // The data goes back into the manager it came from, so each pass saves what the previous
        // one restored.
        manager.RestoreMembershipData(data, false);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_SaveAndRestoreTwentyMemberships)->Unit(benchmark::kMicrosecond);

} // namespace

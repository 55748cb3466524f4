// Speed of the player's entity: one frame of its upkeep with no game
// minute passed and with one (a fatigue loss, the guard rolls of the
// minute); a propagated reputation change through a guild tree of 200
// factions with allies and enemies; and 1,000 messages into the notebook's
// ring of 50.
#include "BenchContentRoot.h"

#include "fixtures/tables/CareerWriter.h"
#include "rules/player/PlayerEntity.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace km;

constexpr int32_t kFrames = 10000;
constexpr int32_t kMessages = 1000;
constexpr int32_t kTreeSize = 200;

// The player on foot in a game in progress.
class BenchPlayer : public PlayerEntity
{
public:
    BenchPlayer() : PlayerEntity(nullptr) {}

protected:
    Motion ReadMotion() override
    {
        Motion motion;
        motion.hasMotor = true;
        return motion;
    }
    bool GameInProgress() const override { return true; }
};

// 10,000 frames per iteration; the argument is the game minutes each
// frame moves the clock on (0 or 1).
void PlayerFrame(benchmark::State& state)
{
    bench::BenchContentRoot root("km-bench-player", [](const std::filesystem::path& folder) {
        fixtures::WriteFile(folder / "CLASS00.CFG", fixtures::EncodeCareerRecord(fixtures::MakeCareer("Mage")));
    });
    const auto step = static_cast<uint32_t>(state.range(0));
    KorvanmereDateTime& now = root.Root().WorldTime().Now();
    uint32_t minute = 1'000'000;
    now.FromClassicKorvanmereTime(minute);
    BenchPlayer player;
    player.SetEntityDefaults();
    player.SetLastGameMinutes(minute);
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kFrames; ++i)
        {
            if (step)
            {
                minute += step;
                now.FromClassicKorvanmereTime(minute);
            }
            player.SetFatigue(player.MaxFatigue());
            player.Update(nullptr);
        }
        benchmark::DoNotOptimize(player.CurrentFatigue());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["time_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kFrames),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PlayerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One propagated change of a member deep in a guild tree: a root, ten
// branches of nineteen members, each member allied to the next and the
// enemy of the one before.
void ChangeReputation(benchmark::State& state)
{
    PersistentFactionData::FactionDictionary dict;
    FactionFile::FactionData root;
    root.id = 1;
    root.type = 2;
    root.region = -1;
    dict[1] = root;
    for (int32_t id = 2; id <= kTreeSize; ++id)
    {
        FactionFile::FactionData faction;
        faction.id = id;
        faction.parent = id <= 11 ? 1 : 2 + (id - 12) % 10;
        faction.type = 2;
        faction.region = -1;
        faction.ally1 = id < kTreeSize ? id + 1 : 0;
        faction.enemy1 = id > 2 ? id - 1 : 0;
        dict[id] = faction;
    }
    FactionFile::RelinkChildren(dict);
    PersistentFactionData data;
    data.SetFactionDict(dict);
    int32_t sign = 1;
    for (auto _ : state)
    {
        data.ChangeReputation(kTreeSize, sign, true);
        sign = -sign;
    }
    benchmark::DoNotOptimize(data.GetReputation(1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ChangeReputation)->Unit(benchmark::kMicrosecond);

// 1,000 messages per iteration into the ring, then the ring read out.
void NotebookMessages(benchmark::State& state)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < kMessages; ++i)
        texts.push_back("You feel a little stronger after message " + std::to_string(i) + ".");
    for (auto _ : state)
    {
        PlayerNotebook notebook;
        for (const std::string& text : texts)
            notebook.AddMessage(text);
        benchmark::DoNotOptimize(notebook.GetMessages().size());
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(NotebookMessages)->Unit(benchmark::kMicrosecond);

} // namespace

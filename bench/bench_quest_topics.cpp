// Growth of a quest's start with the talk manager: a script of N "Item"
// lines parsed and started, which hands every item to the talk as a quest
// topic (and the progress rumour to the rumour mill). At 1x, 4x and 16x the
// size the time should grow by 4 and 16, not 16 and 256.
#include "BenchContentRoot.h"

#include "engine/Paths.h"
#include "engine/scene/SceneObject.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/talk/TalkQuestsAdapter.h"
#include "social/talk/TalkManager.h"
#include "social/talk/TalkServices.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace {

// The game's own tables, a quest machine and a talk manager that reads it.
struct QuestTalk
{
    QuestTalk() : root("km-bench-quest-topics", [](const std::filesystem::path&) {})
    {
        km::Paths::SetAssetsPath(std::filesystem::path(KM_SOURCE_DIR) / "assets");
        talk = km::SceneObject::Create("TalkManager")->AddComponent<km::TalkManager>();
        km::TalkServices::Quests = [this] { return static_cast<km::ITalkQuests*>(&adapter); };
        machine = km::SceneObject::Create(km::QuestMachine::objectName)->AddComponent<km::QuestMachine>();
        machine->EnsureStarted();
    }
    ~QuestTalk() { km::TalkServices::Quests = nullptr; }

    km::bench::BenchContentRoot root;
    km::TalkQuestsAdapter adapter;
    km::TalkManager* talk = nullptr;
    km::QuestMachine* machine = nullptr;
};

// A quest of `items` gold items, each with its own information message.
std::vector<std::string> ItemScript(int64_t items)
{
    std::vector<std::string> lines = {"Quest: ITEMS", "QRC:", "RumorsDuringQuest: [1005]", "Gold goes missing.", ""};
    for (int64_t i = 0; i < items; ++i)
        lines.insert(lines.end(), {fmt::format("Message: {0}", 2000 + i), "A purse of gold.", ""});
    lines.push_back("QBN:");
    for (int64_t i = 0; i < items; ++i)
        lines.push_back(fmt::format("Item _gold{0}_ gold range 5 to 5 anyInfo {1}", i, 2000 + i));
    return lines;
}

void BM_StartQuestOfItems(benchmark::State& state)
{
    static QuestTalk world;
    const std::vector<std::string> script = ItemScript(state.range(0));
    for (auto _ : state)
    {
        std::unique_ptr<km::Quest> quest = world.machine->ParseQuest("ITEMS", script, 0, false);
        if (!quest)
        {
            state.SkipWithError("the script did not parse");
            break;
        }
        const uint64_t uid = world.machine->StartQuest(std::move(quest)).UID();
        state.PauseTiming();
        world.machine->ClearState();
        world.talk->RemoveQuestInfoTopicsForSpecificQuest(uid);
        world.talk->RemoveQuestProgressRumorsFromRumorMill(uid);
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StartQuestOfItems)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

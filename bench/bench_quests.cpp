// Speed of the quest machine: parsing the game's quest scripts that need no
// world (the start quests and a guild's letter) and a script of 300 lines,
// finding the template of a line that only the 70th template matches, and
// one tick of 100 quests of 10 tasks of 40 actions each (the tick should
// stay well under 1 ms).
#include "BenchContentRoot.h"

#include "engine/Paths.h"
#include "engine/scene/SceneObject.h"
#include "quests/ActionTemplate.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "text/TextRegex.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace {

int64_t commandsRun = 0;

// "bench on": an always-on condition that holds; "bench work": a command
// that never completes, so that every tick runs every action.
class BenchAction : public km::ActionTemplate
{
public:
    using ActionTemplate::ActionTemplate;
    const std::string& Pattern() const override
    {
        static const std::string pattern = R"(bench (?<kind>on|work))";
        return pattern;
    }
    std::string TypeName() const override { return "BenchAction"; }
    std::shared_ptr<km::IQuestAction> CreateNew(const std::string& source, km::Quest* quest) override
    {
        if (!Regex().Search(source))
            return nullptr;
        auto action = std::make_shared<BenchAction>(quest);
        action->isTriggerCondition = action->isAlwaysOnTriggerCondition = Regex().Group(source, "kind") == "on";
        return action;
    }
    bool CheckTrigger(km::Task&) override { return true; }
    void Update(km::Task&) override { ++commandsRun; }
    std::any GetSaveData() override { return {}; }
    void RestoreSaveData(const std::any&) override {}
};

km::QuestMachine& Machine()
{
    static km::bench::BenchContentRoot root("km-bench-quests", [](const std::filesystem::path&) {});
    static km::QuestMachine* machine = [] {
        // The game's own tables and scripts.
        km::Paths::SetAssetsPath(std::filesystem::path(KM_SOURCE_DIR) / "assets");
        static km::Connection custom = km::QuestMachine::OnRegisterCustomActions().Add(
            [] { km::QuestMachine::Instance()->RegisterAction(std::make_shared<BenchAction>(nullptr)); });
        auto* made = km::SceneObject::Create(km::QuestMachine::objectName)->AddComponent<km::QuestMachine>();
        made->EnsureStarted();
        return made;
    }();
    return *machine;
}

void BM_ParseGameScript(benchmark::State& state, const char* name)
{
    km::QuestMachine& machine = Machine();
    const std::vector<std::string> source = machine.GetQuestSourceText(name);
    for (auto _ : state)
        benchmark::DoNotOptimize(machine.ParseQuest(name, source, 0, false));
}
BENCHMARK_CAPTURE(BM_ParseGameScript, tutor, "_TUTOR__")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParseGameScript, serwenn, "_SERWENN")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParseGameScript, letter, "L0A01L00")->Unit(benchmark::kMicrosecond);

// 100 messages of two lines, 20 tasks of three action lines and blanks: 300 lines in all.
std::vector<std::string> LongScript()
{
    std::vector<std::string> lines = {"Quest: LONG", "DisplayName: A long one", "QRC:"};
    for (int32_t i = 0; i < 30; ++i)
        lines.insert(lines.end(), {fmt::format("Message: {0}", 1100 + i), "Some words of the message.",
                                   "<ce>And a centred line.", ""});
    lines.push_back("QBN:");
    for (int32_t i = 0; lines.size() + 5 <= 300; ++i)
        lines.insert(lines.end(),
                     {fmt::format("_t{0}_ task:", i), "bench on", "bench work", "start task _t0_", ""});
    while (lines.size() < 300)
        lines.push_back("");
    return lines;
}

void BM_ParseThreeHundredLines(benchmark::State& state)
{
    km::QuestMachine& machine = Machine();
    const std::vector<std::string> source = LongScript();
    for (auto _ : state)
        benchmark::DoNotOptimize(machine.ParseQuest("LONG", source, 0, false));
    state.counters["lines"] = static_cast<double>(source.size());
}
BENCHMARK(BM_ParseThreeHundredLines)->Unit(benchmark::kMicrosecond);

void BM_TemplateOfTheSeventiethClass(benchmark::State& state)
{
    km::QuestMachine& machine = Machine();
    const std::string line = "enemies makehostile";
    for (auto _ : state)
        benchmark::DoNotOptimize(machine.GetActionTemplate(line));
}
BENCHMARK(BM_TemplateOfTheSeventiethClass)->Unit(benchmark::kMicrosecond);

void BM_TickHundredQuests(benchmark::State& state)
{
    km::QuestMachine& machine = Machine();
    machine.ClearState();
    std::vector<std::string> qbn;
    for (int32_t t = 0; t < 10; ++t)
    {
        qbn.push_back(fmt::format("_t{0}_ task:", t));
        qbn.push_back("bench on");
        for (int32_t a = 1; a < 40; ++a)
            qbn.push_back("bench work");
        qbn.push_back("");
    }
    std::vector<std::string> source = {"Quest: BENCH", "QRC:", "Message: 1011", "Hi.", "QBN:"};
    source.insert(source.end(), qbn.begin(), qbn.end());
    for (int32_t q = 0; q < 100; ++q)
        machine.StartQuest(machine.ParseQuest("BENCH", source, 0, false));
    machine.Tick();
    commandsRun = 0;
    for (auto _ : state)
        machine.Tick();
    state.counters["commands per tick"] =
        static_cast<double>(commandsRun) / static_cast<double>(state.iterations());
    machine.ClearState();
}
BENCHMARK(BM_TickHundredQuests)->Unit(benchmark::kMicrosecond);

} // namespace

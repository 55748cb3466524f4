// Speed of the quest world as messages see it: a 20-word quest message of
// which 10 words are quest macros (names, pronouns after a foe, the date,
// the god, the way to the place named last), expanded once; and as the
// watching actions see it: one tick of 100 quests that each watch the
// player's building, the weather and the kills of a foe.
#include "BenchContentRoot.h"

#include "engine/Paths.h"
#include "engine/scene/SingleInstance.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/scene/SceneObject.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "text/TextManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

km::QuestMachine& Machine()
{
    static km::bench::BenchContentRoot root("km-bench-quest-world", [](const std::filesystem::path&) {});
    static km::QuestMachine* machine = [] {
        km::Paths::SetAssetsPath(std::filesystem::path(KM_SOURCE_DIR) / "assets");
        // The dates and names read the game's own English texts.
        km::LocalizationStore::Reset();
        km::SingleInstance<km::TextManager>::Clear();
        km::TextManager::Register();
        auto* made = km::SceneObject::Create(km::QuestMachine::objectName)->AddComponent<km::QuestMachine>();
        made->EnsureStarted();
        return made;
    }();
    return *machine;
}

void BM_MessageOfTenQuestMacros(benchmark::State& state)
{
    km::QuestMachine& machine = Machine();
    const std::vector<std::string> source = {
        "Quest: WORDS", "QRC:", "Message: 1011",
        "%n told %fn and %mn that _rat_ took %g2 and %g3 gold on %qdt by %god, %di to %hrn away.",
        "QBN:", "Foe _rat_ is rat"};
    km::Quest& quest = machine.StartQuest(machine.ParseQuest("WORDS", source, 0, false));
    km::Message* message = quest.GetMessage(1011);
    for (auto _ : state)
        benchmark::DoNotOptimize(message->GetTextTokens(-1, true));
}
BENCHMARK(BM_MessageOfTenQuestMacros)->Unit(benchmark::kMicrosecond);

void BM_WatchersOfAHundredQuestsInOneTick(benchmark::State& state)
{
    km::QuestMachine& machine = Machine();
    const std::vector<std::string> source = {"Quest: WATCH",
                                             "QRC:",
                                             "QBN:",
                                             "Foe _rat_ is rat",
                                             "pc at any tavern set _intavern_",
                                             "",
                                             "_intavern_ task:",
                                             "",
                                             "_rain_ task:",
                                             "\tweather rain",
                                             "",
                                             "_slain_ task:",
                                             "\tkilled 1 _rat_"};
    std::vector<km::Quest*> quests;
    for (int i = 0; i < 100; ++i)
        quests.push_back(&machine.StartQuest(machine.ParseQuest("WATCH", source, 0, false)));
    for (auto _ : state)
        for (km::Quest* quest : quests)
            quest->Update();
    for (km::Quest* quest : quests)
        machine.TombstoneQuest(*quest);
    state.counters["quests"] = static_cast<double>(quests.size());
}
BENCHMARK(BM_WatchersOfAHundredQuestsInOneTick)->Unit(benchmark::kMicrosecond);

} // namespace

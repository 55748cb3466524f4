// Speed of the conversation state on the demo data.
#include "BenchDemoText.h"

#include "engine/scene/SceneObject.h"
#include "rules/player/PlayerEntity.h"
#include "social/talk/TalkManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// --- the rumour mill: 500 entries, what is valid, one weighted choice, a refresh ---

using km::TalkManager;

km::bench::BenchContentRoot& RumorRoot()
{
    static const std::unique_ptr<km::bench::BenchContentRoot> root =
        km::bench::MakeDemoRootWithText("km-bench-conversation");
    return *root;
}

// A player standing in region 17.
class RumorPlayer : public km::PlayerEntity
{
public:
    RumorPlayer() : km::PlayerEntity(nullptr) {}
    int32_t CurrentRegionIndex() const override { return 17; }
};

// The talk manager beside a player in region 17.
TalkManager& RumorManager()
{
    static const std::unique_ptr<RumorPlayer> player = [] {
        auto made = std::make_unique<RumorPlayer>();
        made->SetEntityDefaults();
        return made;
    }();
    static TalkManager* manager = km::SceneObject::Create("TalkManager")->AddComponent<TalkManager>();
    return *manager;
}

// 500 entries as a long game gathers them: one quest rumour in ten, the
// others common rumours of region 17, another region or everywhere, one in
// five a notice, half of them expired.
std::vector<TalkManager::RumorMillEntry> FiveHundredRumors()
{
    std::vector<TalkManager::RumorMillEntry> list;
    for (int32_t i = 0; i < 500; ++i)
    {
        TalkManager::RumorMillEntry entry;
        entry.listRumorVariants = {{km::TextFile::Token(km::TextFile::Formatting::Text, "Some news.", 0, 0)}};
        if (i % 10 == 0)
        {
            entry.rumorType = km::RumorType::QuestRumorMill;
            entry.questID = static_cast<uint64_t>(1000 + i);
        }
        else
        {
            entry.regionID = i % 3 == 0 ? -1 : i % 3 == 1 ? 17 : 12;
            entry.flags = i % 5 == 0 ? 1 : 8;
            entry.textID = i % 5 == 0 ? 1475 : 1450;
            entry.faction1 = i % 7 == 0 ? 40 : 0;
            entry.timeLimit = i % 2 == 0 ? 1 : ~0ull >> 1;
        }
        list.push_back(std::move(entry));
    }
    return list;
}

void BM_ValidRumorsAndWeightedChoice(benchmark::State& state)
{
    RumorRoot();
    TalkManager& manager = RumorManager();
    manager.SetRumorMill(FiveHundredRumors());
    for (auto _ : state)
    {
        const auto valid = manager.GetValidRumors(false);
        benchmark::DoNotOptimize(manager.WeightedRandomRumor(valid));
    }
}
BENCHMARK(BM_ValidRumorsAndWeightedChoice)->Unit(benchmark::kMicrosecond);

void BM_RefreshRumorMillOf500(benchmark::State& state)
{
    RumorRoot();
    TalkManager& manager = RumorManager();
    const std::vector<TalkManager::RumorMillEntry> list = FiveHundredRumors();
    for (auto _ : state)
    {
        // The copy back in is part of the figure (about the same again as the refresh).
        manager.SetRumorMill(list);
        manager.RefreshRumorMill();
        benchmark::DoNotOptimize(manager.RumorMill().size());
    }
}
BENCHMARK(BM_RefreshRumorMillOf500)->Unit(benchmark::kMicrosecond);

} // namespace

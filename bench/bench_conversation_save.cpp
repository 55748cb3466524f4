// Speed of the conversation save record: the record of 20 quests' topics
// (five resources each, three answers apiece), 200 rumours and a pool of 40
// people written as JSON text and read back, and a restore in which half of
// the quests are gone (their topics and rumours dropped with a log line
// each) and the rest relinked to the live resources.
#include "fixtures/talk/TalkQuestsStandIn.h"

#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "social/talk/TalkManager.h"

#include <benchmark/benchmark.h>

namespace {

using TM = km::TalkManager;
using km::fixtures::StandInMessage;

km::fixtures::StandInQuests& Quests()
{
    static km::fixtures::StandInQuests quests;
    return quests;
}

TM& Manager()
{
    static TM* manager = [] {
        // The orphans' log lines are formatted but not printed.
        km::Log::SetHandler([](km::LogType, const std::string&, const std::string&) {});
        TM* made = km::SceneObject::Create("TalkManager")->AddComponent<TM>();
        for (uint64_t id = 1; id <= 20; ++id)
        {
            std::shared_ptr<km::fixtures::StandInQuest> quest = Quests().Add(id);
            quest->messages[100] = std::make_shared<StandInMessage>(
                std::vector<std::string>{"They say the old keep is haunted.", "Nobody goes near the keep at night.",
                                         "Ask at the tavern about the keep."});
            for (int32_t i = 0; i < 5; ++i)
            {
                const std::string symbol = "_res" + std::to_string(i) + "_";
                if (i % 2 == 0)
                    quest->resources.push_back(std::make_shared<km::fixtures::StandInPlace>(
                        symbol, km::TalkSiteDetails{5, "Korvanmere", "Harrowgate", 1000 + i, "The Keep"}, 100, 100));
                else
                    quest->resources.push_back(std::make_shared<km::fixtures::StandInPerson>(symbol, "Ada", 100, 100));
            }
            made->AddQuestTopicWithInfoAndRumors(*quest);
        }
        TM::SaveDataConversation pool;
        pool.npcsWithWork.emplace();
        for (int32_t seed = 0; seed < 40; ++seed)
        {
            TM::NpcWorkEntry entry;
            entry.npc.nameSeed = seed;
            entry.buildingName = "The Silver Tankard";
            pool.npcsWithWork->Set(seed, entry);
        }
        pool.dictQuestInfo = made->DictQuestInfo();
        made->RestoreConversationData(pool);
        return made;
    }();
    return *manager;
}

// The manager's record with 200 rumours: 150 common ones and 50 of the quests.
TM::SaveDataConversation Record()
{
    TM::SaveDataConversation record = Manager().GetConversationSaveData();
    record.listRumorMill.emplace();
    for (int32_t i = 0; i < 200; ++i)
    {
        km::RumorMillEntry entry;
        entry.rumorType = i < 150 ? km::RumorType::CommonRumor : km::RumorType::QuestRumorMill;
        entry.questID = i < 150 ? 0 : static_cast<uint64_t>(1 + i % 20);
        entry.textID = 1400 + i % 10;
        entry.regionID = 17;
        entry.listRumorVariants = {{km::TextFile::Token(km::TextFile::Formatting::Text, "The harvest was poor.", 0, 0)}};
        record.listRumorMill->push_back(std::move(entry));
    }
    return record;
}

void BM_SaveRecordWrittenAndRead(benchmark::State& state)
{
    const TM::SaveDataConversation record = Record();
    size_t bytes = 0;
    for (auto _ : state)
    {
        const std::string text = record.ToJsonText();
        TM::SaveDataConversation read = TM::SaveDataConversation::FromJsonText(text);
        bytes = text.size();
        benchmark::DoNotOptimize(read);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveRecordWrittenAndRead)->Unit(benchmark::kMillisecond);

void BM_RestoreWithOrphans(benchmark::State& state)
{
    TM& manager = Manager();
    const TM::SaveDataConversation record = Record();
    // Quests 11 to 20 are gone: their topics and rumours are orphans.
    std::vector<std::shared_ptr<km::fixtures::StandInQuest>> all = Quests().quests;
    Quests().quests.resize(10);
    for (auto _ : state)
        manager.RestoreConversationData(record);
    Quests().quests = std::move(all);
    manager.RestoreConversationData(record);
}
BENCHMARK(BM_RestoreWithOrphans)->Unit(benchmark::kMillisecond);

} // namespace

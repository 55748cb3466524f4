// Speed of the game's macros: a 200-token text holding 40 macros of the
// catalogue (the player, the clock, the conversation, the court, factions
// and a context), a 20-word quest message naming its resources, and the
// demo's first book converted from its classic file into markup.
#include "BenchDemoText.h"

#include "text/IQuestMacroContext.h"
#include "text/LocalizedBook.h"
#include "text/QuestMacroHelper.h"
#include "text/TextManager.h"
#include "text/TextServices.h"
#include "text/macros/MacroDataSource.h"
#include "text/macros/MacroHelper.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using km::TextFile;

// The demo's content root with a text manager, read once for all benchmarks.
km::bench::BenchContentRoot& Root()
{
    // Built on the first call and kept until the program ends. Each benchmark calls Root() before
    // its timed loop, so the set-up is not measured.
    static const std::unique_ptr<km::bench::BenchContentRoot> root =
        km::bench::MakeDemoRootWithText("km-bench-macros");
    return *root;
}

// Answers three item macros with fixed text; any other query falls through to the base class.
class ItemSource : public km::MacroDataSource
{
public:
    std::optional<std::string> ItemName() override { return "Longsword"; }
    std::optional<std::string> Worth() override { return "120"; }
    std::optional<std::string> Material() override { return "Steel"; }
};

class Item : public km::IMacroContextProvider
{
public:
    // The pointer leads into this object, so the Item must outlive any expansion that uses it.
    km::MacroDataSource* GetMacroDataSource() override { return &source; }
    ItemSource source;
};

// Installs fixed answers in static callbacks, so every run expands the same text. The benchmarks
// that call this reset TextServices when they end.
void RegisterGameState()
{
    using km::TextServices;
    TextServices::GetPlayerRecords = [] {
        TextServices::PlayerRecords records;
        records.name = "Aldric Vane";
        records.raceName = "Vardan";
        records.damageModifier = 3;
        records.goldPieces = 412;
        records.primarySkills = {{km::KMCareer::Skills::Medical, 40}};
        // All 62 entries hold the same value, so the result does not depend on which one is read.
        records.regionLegalReputation.assign(62, 15);
        return std::optional(records);
    };
    TextServices::GetTalkState = [] {
        TextServices::TalkState talk;
        talk.honorific = "sir";
        talk.allyFaction = "The Merchants";
        talk.enemyFaction = "The Thieves";
        talk.keySubjectType = TextServices::TalkState::KeySubjectTypes::Building;
        talk.currentKeySubject = "the old mill";
        return std::optional(talk);
    };
    TextServices::GetCourtSentence = [] { return std::optional(TextServices::CourtSentence{2, 300, 12}); };
    // Answers for any id and never reports a missing faction. The record is cleared first so that
    // nothing the caller left in it survives; id 40 becomes "Faction 40" with a seed 40 above the
    // base.
    TextServices::GetFactionData = [](int32_t id, km::FactionFile::FactionData& data) {
        data = {};
        data.id = id;
        data.name = "Faction " + std::to_string(id);
        data.rulerNameSeed = 0x12345678u + static_cast<uint32_t>(id);
        return true;
    };
    km::MacroHelper::SetFactionIdsAndRegionID(40, 41, -1);
}

std::vector<TextFile::Token> Text()
{
    // The list must keep 40 entries, since the loop below wraps its counter with a literal 40.
    static const char* const symbols[] = {
        "%pcn", "%pcf", "%pcl", "%pg",  "%pg2", "%pg3",  "%dam", "%thd", "%hea", "%hmd", "%enc", "%spt", "%spc", "%mad",
        "%ski", "%ra",  "%gii", "%cri", "%vam", "%lev",  "%tim", "%dat", "%day", "%mon", "%year", "%dayn", "%monn",
        "%days", "%hnr", "%fa", "%fe",  "%key", "%pen",  "%gtp", "%dip", "%fx1", "%fl1", "%lt1", "%it",  "%wth",
    };
    std::vector<TextFile::Token> tokens;
    int macro = 0;
    // Odd tokens are line breaks, 100 in all. Of the even ones, every tenth index carries macros,
    // which makes 20 macro lines and 80 plain ones.
    for (int i = 0; i < 200; ++i)
    {
        if (i % 2 == 1)
            tokens.emplace_back(TextFile::Formatting::NewLine);
        else if (i % 10 == 0)
        {
            std::string line = "Well met,";
            // The counter runs on across lines: token 0 takes symbols 0 to 3, token 10 takes 4 to
            // 7, and token 100 starts again at 0. The 80 slots use each symbol twice.
            for (int k = 0; k < 4; ++k)
                line += std::string(" ") + symbols[macro++ % 40] + ",";
            tokens.emplace_back(TextFile::Formatting::Text, line + " and farewell.", 0, 0);
        }
        else
            tokens.emplace_back(TextFile::Formatting::Text, "An ordinary line of a long letter, without macros.", 0, 0);
    }
    return tokens;
}

void ExpandCatalogueMacros(benchmark::State& state)
{
    Root();
    RegisterGameState();
    Item item;
    const std::vector<TextFile::Token> text = Text();
    for (auto _ : state)
    {
        // The copy is part of the measure: expansion works in place.
        std::vector<TextFile::Token> tokens = text;
        km::MacroHelper::ExpandMacros(tokens, &item);
        benchmark::DoNotOptimize(tokens.data());
    }
    // The callbacks are static and would outlive this function. ExpandQuestMessage registers its
    // own again, so neither benchmark depends on the other having run.
    km::TextServices::Reset();
}
BENCHMARK(ExpandCatalogueMacros)->Unit(benchmark::kMicrosecond);

// Gives the same name for every macro type, so the different marker forms in the message all
// resolve to plain text and none fails.
class Resource : public km::IQuestResource
{
public:
    // Inside the parentheses name is the parameter, which hides the member being initialised.
    explicit Resource(std::string name) : name(std::move(name)) {}
    Kinds Kind() const override { return Kinds::Person; }
    bool ExpandMacro(km::QuestMacroHelper::MacroTypes, std::string& text) override
    {
        text = name;
        return true;
    }

private:
    std::string name;
};

class Quest : public km::IQuestMacroContext
{
public:
    km::MacroDataSource* GetMacroDataSource() override { return &source; }
    uint64_t UID() const override { return 1; }
    km::IQuestResource* GetResource(std::string_view symbol) override
    {
        // Keys are bare names, so a symbol still wearing its underscores or equals signs would not
        // be found and would give null. The map is not changed after construction, so the returned
        // pointer stays valid as long as the quest does.
        const auto found = resources.find(std::string(symbol));
        return found == resources.end() ? nullptr : &found->second;
    }
    km::IMacroContextProvider* ExternalMCP() override { return nullptr; }

    // A plain base source with no overrides: the quest adds no macro answers of its own.
    km::MacroDataSource source;
    std::map<std::string, Resource, std::less<>> resources{
        {"contact", Resource("Ilsa Marrow")}, {"hideout", Resource("the Drowned Lantern")},
        {"thief", Resource("Corin Dask")}};
};

void ExpandQuestMessage(benchmark::State& state)
{
    Root();
    RegisterGameState();
    Quest quest;
    const km::QuestMacroHelper helper;
    // Besides %pcn, the message names three resources five times in four marker forms: one or two
    // underscores, and one or two equals signs.
    const std::vector<TextFile::Token> message = {TextFile::Token(
        TextFile::Formatting::Text,
        "%pcn, find _contact_ at =hideout_ before __thief_ does. Tell ==contact_ that _thief_ waits in "
        "the cellar tonight, and hurry.",
        0, 0)};
    for (auto _ : state)
    {
        // Expansion rewrites the tokens, so without a fresh copy later iterations would find no
        // macros left to expand.
        std::vector<TextFile::Token> tokens = message;
        helper.ExpandQuestMessage(quest, tokens, false);
        benchmark::DoNotOptimize(tokens.data());
    }
    km::TextServices::Reset();
}
BENCHMARK(ExpandQuestMessage)->Unit(benchmark::kMicrosecond);

void ConvertDemoBook(benchmark::State& state)
{
    Root();
    for (auto _ : state)
    {
        // A new book each time keeps one conversion's content out of the next.
        km::LocalizedBook book;
        if (!book.OpenClassicBookFile("BOK00001.TXT"))
        {
            // SkipWithError only marks the run as failed; the loop has to be left explicitly.
            state.SkipWithError("the demo book did not open");
            break;
        }
        benchmark::DoNotOptimize(book.Content.data());
    }
}
BENCHMARK(ConvertDemoBook)->Unit(benchmark::kMicrosecond);

} // namespace

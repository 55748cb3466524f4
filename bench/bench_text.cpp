// Speed of the game's text paths: loading a 10,000-row text database,
// turning 4 KB of markup into tokens, and expanding the macros of a
// 200-token record that holds 20 of them.
#include "text/KorvanmereStringTableImporter.h"
#include "text/macros/MacroHelper.h"
#include "text/tables/Table.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using km::TextFile;

constexpr int kRows = 10000;

// Each row has a quoted text with a comma inside and a trailing note, so the parser cannot simply
// split at commas. Row 3 reads: key3, "Some text, with a comma 3", 21 // note
std::string Database()
{
    std::string text = "- generated database\nschema: *key, $text, number\n";
    for (int i = 0; i < kRows; ++i)
        text += "key" + std::to_string(i) + ", \"Some text, with a comma " + std::to_string(i) + "\", " +
                std::to_string(i * 7) + " // note\n";
    return text;
}

void TextDatabaseLoad(benchmark::State& state)
{
    // Built once outside the loop. The table is given a view of this string, which outlives every
    // table made from it.
    const std::string text = Database();
    for (auto _ : state)
    {
        km::Table table{std::string_view(text)};
        benchmark::DoNotOptimize(table.RowCount());
    }
    // Counts rows, so the report shows rows per second.
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(TextDatabaseLoad)->Unit(benchmark::kMillisecond);

// Appends whole blocks until the size reaches 4096, so the result ends on a complete block and is
// usually a little longer. The x position grows by one per block, from 10.
std::string Markup()
{
    std::string markup;
    int i = 0;
    while (markup.size() < 4096)
    {
        markup += "The road to town is long and the night is cold.[/newline]\n";
        markup += "[/center]Welcome, traveller.[/pos:x=" + std::to_string(10 + i) + ",y=20]Gold: 100";
        markup += "[/color=ffcc00]Warning[/scale=1.5][/font=2] and [/unknown] text[/record]\n";
        ++i;
    }
    return markup;
}

void MarkupToTokens(benchmark::State& state)
{
    const std::string markup = Markup();
    for (auto _ : state)
        benchmark::DoNotOptimize(km::KorvanmereStringTableImporter::ConvertStringToRSCTokens(markup));
    // Uses the real length, not the 4096 aimed at.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(markup.size()));
}
BENCHMARK(MarkupToTokens)->Unit(benchmark::kMicrosecond);

// Odd places hold 100 line breaks, multiples of ten hold 20 texts with a symbol, and the other 80
// are plain text. Token 30 takes symbols[3], "%god"; each symbol comes up four times.
std::vector<TextFile::Token> Record()
{
    static const char* const symbols[] = {"%pcn", "%cn", "%rn", "%god", "%%"};
    std::vector<TextFile::Token> tokens;
    for (int i = 0; i < 200; ++i)
    {
        if (i % 2 == 1)
            tokens.emplace_back(TextFile::Formatting::NewLine);
        else if (i % 10 == 0)
            tokens.emplace_back(TextFile::Formatting::Text,
                                std::string("Greetings, ") + symbols[(i / 10) % 5] + ". You are far from home.", 0, 0);
        else
            tokens.emplace_back(TextFile::Formatting::Text, "An ordinary line of a long letter, without macros.", 0, 0);
    }
    return tokens;
}

void ExpandRecordMacros(benchmark::State& state)
{
    km::MacroHelper::Reset();
    // The handlers ignore their context and return a fixed text, so the time is that of finding
    // and replacing the symbols. "%%" gets no handler here.
    for (const char* symbol : {"%pcn", "%cn", "%rn", "%god"})
        km::MacroHelper::RegisterMacro(symbol, [](km::IMacroContextProvider*) -> std::optional<std::string> {
            return "Some Value";
        });
    const std::vector<TextFile::Token> record = Record();
    for (auto _ : state)
    {
        // The copy is part of the measure: expansion works in place.
        std::vector<TextFile::Token> tokens = record;
        km::MacroHelper::ExpandMacros(tokens, nullptr);
        benchmark::DoNotOptimize(tokens.data());
    }
    // The macro table is shared by the process, so the handlers are not left for whatever runs
    // next.
    km::MacroHelper::Reset();
}
BENCHMARK(ExpandRecordMacros)->Unit(benchmark::kMicrosecond);

} // namespace

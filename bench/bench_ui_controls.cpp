// Controls: a list box of 10,000 rows drawing its 9 (the first rows, the
// middle, the end), with the rows its drawing steps through; a formatted
// text of 500 tokens laid out afresh; a frame (update and draw) of 100 text
// boxes while no key is pressed, with heap allocations per frame; a 10 x 10
// grid of number boxes laid out afresh, and a frame of it, with heap
// allocations per layout and per frame. The
// controls lay out for a 1280 x 720 screen but draw into a one-pixel
// recording target, so the figures are the controls' own work and the
// device's queueing, not the recorder's painting of pixels on the CPU.
#include "AllocationCounter.h"
#include "BenchContentRoot.h"
#include "BenchFonts.h"

#include "classic_data/text/TextFile.h"
#include "engine/gui/Gui.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Screen.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/MultiTextBox.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/fonts/KorvanmereFont.h"
#include "ui/root/KorvanmereUI.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace km {
namespace {

using Formatting = TextFile::Formatting;

std::shared_ptr<KorvanmereFont> BenchFont(bench::BenchContentRoot& content)
{
    KorvanmereCore::Settings().SetSDFFontRendering(false);
    Screen::SetSize(1280, 720);
    KorvanmereUI::Instance();
    return std::make_shared<KorvanmereFont>(content.Root().Vessa2Path(), KorvanmereFont::FontName::FONT0003);
}

// One drawing pass of `draw` into a one-pixel recording target; the device draws it queued.
template <typename Draw>
int32_t RecordedFrame(Draw&& draw)
{
    RecordingDevice& recorder = Graphics::recorder();
    recorder.BeginFrame(1, 1);
    Gui::BeginEvent(GuiEvent{});
    Gui::BeginCall(0);
    draw();
    Gui::EndCall();
    Gui::EndEvent();
    const int32_t draws = recorder.guiBatchCount();
    recorder.EndFrame();
    return draws;
}

void BM_ListBoxOf10000RowsDrawsNine(benchmark::State& state)
{
    bench::BenchContentRoot content("km-bench-ui-controls", bench::WriteBenchFont);
    const std::shared_ptr<KorvanmereFont> font = BenchFont(content);
    auto root = std::make_shared<Panel>();
    root->SetScale(Vector2(3, 3));
    auto list = std::make_shared<ListBox>();
    list->SetFont(font);
    list->SetPosition(Vector2(10, 10));
    list->SetSize(Vector2(200, 100));
    root->Components().Add(list);
    for (int32_t i = 0; i < 10000; ++i)
        list->AddItem("Item number " + std::to_string(i));
    list->SetScrollIndex(static_cast<int32_t>(state.range(0)));
    list->SelectIndex(list->ScrollIndex() + 3);
    int32_t draws = RecordedFrame([&] { root->Draw(); }); // lays the shown rows out at their scale
    for (auto _ : state)
        draws = RecordedFrame([&] { root->Draw(); });
    state.counters["rows walked"] = list->RowsWalked();
    state.counters["device draws per frame"] = draws;
}
BENCHMARK(BM_ListBoxOf10000RowsDrawsNine)->Arg(0)->Arg(5000)->Arg(9991)->Unit(benchmark::kMicrosecond);

// 500 tokens: runs of text in the four colours, tabs, positions, new lines
// and left-justified lines.
std::vector<TextFile::Token> FormattedText()
{
    std::vector<TextFile::Token> tokens;
    for (int32_t i = 0; tokens.size() < 500; ++i)
    {
        tokens.emplace_back(Formatting::Text, "The road to " + std::to_string(i), 0, 0);
        tokens.emplace_back(Formatting::TextHighlight, "Harrowgate", 0, 0);
        tokens.emplace_back(Formatting::PositionPrefix, "", 0, 0);
        tokens.emplace_back(Formatting::Text, "runs north", 0, 0);
        tokens.emplace_back(Formatting::NewLine, "", 0, 0);
        tokens.emplace_back(Formatting::TextQuestion, "Will you go?", 0, 0);
        tokens.emplace_back(Formatting::PositionPrefix, "", 120, 0);
        tokens.emplace_back(Formatting::TextAnswer, "Yes", 0, 0);
        tokens.emplace_back(Formatting::JustifyLeft, "", 0, 0);
        tokens.emplace_back(Formatting::JustifyCenter, "", 0, 0);
    }
    tokens.resize(500);
    return tokens;
}

void BM_FormattedTextOf500TokensLaidOut(benchmark::State& state)
{
    bench::BenchContentRoot content("km-bench-ui-controls", bench::WriteBenchFont);
    MultiFormatTextLabel label;
    label.SetFont(BenchFont(content));
    const std::vector<TextFile::Token> tokens = FormattedText();
    for (auto _ : state)
    {
        label.SetText(tokens);
        benchmark::DoNotOptimize(label.TextLabels().data());
    }
    state.counters["runs"] = label.LineCount();
    state.counters["height"] = label.ActualTextHeight();
}
BENCHMARK(BM_FormattedTextOf500TokensLaidOut)->Unit(benchmark::kMicrosecond);

void BM_FrameOf100TextBoxesWithoutAKey(benchmark::State& state)
{
    bench::BenchContentRoot content("km-bench-ui-controls", bench::WriteBenchFont);
    const std::shared_ptr<KorvanmereFont> font = BenchFont(content);
    auto root = std::make_shared<Panel>();
    root->SetScale(Vector2(3, 3));
    for (int32_t i = 0; i < 100; ++i)
    {
        auto box = std::make_shared<TextBox>(font);
        box->SetPosition(Vector2(static_cast<float>(i % 4 * 100), static_cast<float>(i / 4 * 8)));
        box->SetText("Character " + std::to_string(i));
        root->Components().Add(box);
    }
    const auto frame = [&] {
        root->Update();
        return RecordedFrame([&] { root->Draw(); });
    };
    int32_t draws = frame();
    const int64_t before = benchAllocations.load();
    for (auto _ : state)
        draws = frame();
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(benchAllocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["device draws per frame"] = draws;
}
BENCHMARK(BM_FrameOf100TextBoxesWithoutAKey)->Unit(benchmark::kMicrosecond);

// 100 numbers, 10 to a row, in a grid of 200 x 100 units.
std::shared_ptr<MultiTextBox> Grid(Panel& root)
{
    std::vector<int32_t> values;
    for (int32_t i = 0; i < 100; ++i)
        values.push_back(i * 37 - 1000);
    auto grid = MultiTextBox::Make(Rect(10, 10, 200, 100), [values](MultiTextBox& g) { g.DoLayout(values); }, 10);
    root.Components().Add(grid);
    return grid;
}

void BM_GridOf10x10TextBoxesLaidOut(benchmark::State& state)
{
    bench::BenchContentRoot content("km-bench-ui-controls", bench::WriteBenchFont);
    BenchFont(content);
    auto root = std::make_shared<Panel>();
    const std::shared_ptr<MultiTextBox> grid = Grid(*root);
    std::vector<int32_t> values;
    for (int32_t i = 0; i < 100; ++i)
        values.push_back(i);
    const int64_t before = benchAllocations.load();
    for (auto _ : state)
    {
        grid->DoLayout(values);
        benchmark::DoNotOptimize(grid->TextBoxes().data());
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(benchAllocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["boxes"] = static_cast<double>(grid->TextBoxes().size());
}
BENCHMARK(BM_GridOf10x10TextBoxesLaidOut)->Unit(benchmark::kMicrosecond);

void BM_FrameOf10x10GridOfTextBoxes(benchmark::State& state)
{
    bench::BenchContentRoot content("km-bench-ui-controls", bench::WriteBenchFont);
    BenchFont(content);
    auto root = std::make_shared<Panel>();
    root->SetScale(Vector2(3, 3));
    Grid(*root);
    const auto frame = [&] {
        root->Update();
        return RecordedFrame([&] { root->Draw(); });
    };
    int32_t draws = frame();
    const int64_t before = benchAllocations.load();
    for (auto _ : state)
        draws = frame();
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(benchAllocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["device draws per frame"] = draws;
}
BENCHMARK(BM_FrameOf10x10GridOfTextBoxes)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace km

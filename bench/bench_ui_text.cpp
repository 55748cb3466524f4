// Text on screen: a 2,000-character label wrapped by words and laid out
// again, and 200 labels of 24 characters drawn each frame, batched (one run
// of quads a label) and glyph by glyph through the font (each glyph over its
// shadow), with the device draws per frame. The labels lay out for a
// 1280 x 720 screen but draw into a one-pixel recording target, so that the
// figures are the labels' own work and the device's queueing, not the
// recorder's painting of pixels on the CPU.
#include "BenchContentRoot.h"
#include "BenchFonts.h"

#include "engine/gui/Gui.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Screen.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/fonts/KorvanmereFont.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace km {
namespace {

constexpr int32_t Labels = 200;

// Words of 1 to 9 letters, spaces between, `length` characters.
std::string Prose(size_t length)
{
    std::string text;
    for (int32_t word = 0; text.size() < length; ++word)
    {
        if (!text.empty())
            text += ' ';
        for (int32_t i = 0; i <= word % 9; ++i)
            text += static_cast<char>('a' + (word * 7 + i) % 26);
    }
    text.resize(length);
    return text;
}

// A label drawn only glyph by glyph, as after a failed batch.
class GlyphByGlyphLabel : public TextLabel
{
public:
    using TextLabel::TextLabel;
    void Draw() override
    {
        BaseScreenComponent::Draw();
        if (PrepareGlyphs())
            DrawGlyphByGlyph();
    }
};

void BM_WrappedLabelLayout(benchmark::State& state)
{
    bench::BenchContentRoot content("km-bench-ui-text", bench::WriteBenchFont);
    KorvanmereCore::Settings().SetSDFFontRendering(false);
    auto font = std::make_shared<KorvanmereFont>(content.Root().Vessa2Path(), KorvanmereFont::FontName::FONT0003);
    TextLabel label(font);
    label.SetMaxWidth(280);
    label.SetWrapText(true);
    label.SetWrapWords(true);
    label.SetHorizontalTextAlignment(TextLabel::HorizontalTextAlignmentSetting::Justify);
    label.SetText(Prose(2000));
    for (auto _ : state)
    {
        label.RefreshLayout();
        benchmark::DoNotOptimize(label.GlyphLayout().data());
    }
    state.counters["lines"] = label.NumTextLines();
    state.counters["glyphs"] = static_cast<double>(label.GlyphLayout().size());
}
BENCHMARK(BM_WrappedLabelLayout)->Unit(benchmark::kMicrosecond);

template <typename Label>
void DrawLabels(benchmark::State& state)
{
    bench::BenchContentRoot content("km-bench-ui-text", bench::WriteBenchFont);
    KorvanmereCore::Settings().SetSDFFontRendering(false);
    Screen::SetSize(1280, 720);
    auto font = std::make_shared<KorvanmereFont>(content.Root().Vessa2Path(), KorvanmereFont::FontName::FONT0003);
    auto root = std::make_shared<Panel>();
    root->SetScale(Vector2(3, 3));
    for (int32_t i = 0; i < Labels; ++i)
    {
        auto label = std::make_shared<Label>(font);
        label->SetPosition(Vector2(static_cast<float>(i % 4 * 100), static_cast<float>(i / 4 * 4)));
        label->SetText(Prose(24 + i % 3).substr(i % 3));
        root->Components().Add(label);
    }
    RecordingDevice& recorder = Graphics::recorder();
    int32_t draws = 0;
    const auto frame = [&] {
        recorder.BeginFrame(1, 1);
        Gui::BeginEvent(GuiEvent{});
        Gui::BeginCall(0);
        root->Draw();
        Gui::EndCall();
        Gui::EndEvent();
        draws = recorder.guiBatchCount();
        recorder.EndFrame();
    };
    frame(); // the first draw lays every label out at its scale
    for (auto _ : state)
        frame();
    state.counters["device draws per frame"] = draws;
    state.counters["labels"] = Labels;
}

void BM_LabelsDrawnBatched(benchmark::State& state) { DrawLabels<TextLabel>(state); }
BENCHMARK(BM_LabelsDrawnBatched)->Unit(benchmark::kMicrosecond);

void BM_LabelsDrawnGlyphByGlyph(benchmark::State& state) { DrawLabels<GlyphByGlyphLabel>(state); }
BENCHMARK(BM_LabelsDrawnGlyphByGlyph)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace km

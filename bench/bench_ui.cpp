// The interface's frame on the recording device: a tree of 500 elements
// six deep laid out in native units, updated (mouse input, every element
// reading its rectangle) and drawn each frame, with the layouts computed
// and the allocations made per frame; and 1,000 classic glyphs drawn from
// a font's atlas.
#include "AllocationCounter.h"
#include "BenchContentRoot.h"
#include "BenchFonts.h"

#include "engine/gui/Gui.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "player/InputManager.h"
#include "ui/elements/Panel.h"
#include "ui/fonts/KorvanmereFont.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

namespace km {
namespace {

// The leaves fill the tree up to this number, so it must be larger than the 214 panels above them
// for any leaf to be made.
constexpr int32_t Elements = 500;

// A window-like tree: a root over the screen, a 320 x 200 panel scaled to
// fit, then panels four, four, three and three to a parent, and below the
// last level two small coloured leaves each, up to 500 elements.
std::shared_ptr<Panel> BuildTree(int32_t& count)
{
    auto root = std::make_shared<Panel>();
    auto native = std::make_shared<Panel>();
    native->SetSize(Vector2(320, 200));
    native->SetAutoSize(AutoSizeModes::ScaleToFit);
    native->SetHorizontalAlignment(HorizontalAlignment::Center);
    root->Components().Add(native);
    // Counts the root and the native panel. The levels then add 4, 16, 48 and 144 panels, which
    // makes 214.
    count = 2;
    const int32_t fanOut[] = {4, 4, 3, 3};
    // The level lists hold plain pointers. They stay valid because each panel is added to its
    // parent's components before the local shared pointer goes, and the root keeps the whole tree
    // alive.
    std::vector<Panel*> level{native.get()};
    for (int32_t fan : fanOut)
    {
        std::vector<Panel*> next;
        for (Panel* parent : level)
            for (int32_t i = 0; i < fan; ++i)
            {
                auto child = std::make_shared<Panel>();
                child->SetPosition(Vector2(static_cast<float>(i * 2), static_cast<float>(i)));
                // Each level is 0.3 of its parent's size: 96 x 60, 28.8 x 18, 8.64 x 5.4 and
                // finally 2.592 x 1.62 units. Siblings are offset by only a unit or two, so they
                // overlap.
                child->SetSize(parent->Size() * 0.3f);
                parent->Components().Add(child);
                next.push_back(child.get());
                ++count;
            }
        level = std::move(next);
    }
    // Leaves are dealt round the 144 lowest panels in turn. The 286 still needed give the first
    // 142 panels two each and the last two panels one each.
    for (size_t i = 0; count < Elements; ++i)
    {
        Panel* parent = level[i % level.size()];
        auto leaf = std::make_shared<Panel>();
        leaf->SetPosition(Vector2(static_cast<float>(i % 3), 1.0f));
        leaf->SetSize(Vector2(2, 2));
        // Only the leaves are given a background colour, so they are the elements with something
        // to paint; the panels above them cost layout and traversal.
        leaf->SetBackgroundColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
        parent->Components().Add(leaf);
        ++count;
    }
    return root;
}

// Drawing has to happen inside a GUI event and call, so the tree is drawn within a default event
// and both are closed in reverse order.
void Repaint(Panel& root)
{
    Gui::BeginEvent(GuiEvent{});
    Gui::BeginCall(0);
    root.Draw();
    Gui::EndCall();
    Gui::EndEvent();
}

void BM_ElementTreeUpdateAndDraw(benchmark::State& state)
{
    // The writer does nothing, so the content root gets no files of its own; this tree has no text
    // and needs no font.
    bench::BenchContentRoot content("km-bench-ui", [](const std::filesystem::path&) {});
    Screen::SetSize(1280, 720);
    SceneObject::Create(InputManager::objectName)->AddComponent<InputManager>();
    int32_t count = 0;
    const std::shared_ptr<Panel> root = BuildTree(count);
    RecordingDevice& recorder = Graphics::recorder();
    // Update runs before the drawing, so the elements are painted in the state that this frame's
    // input left them in.
    const auto frame = [&] {
        recorder.BeginFrame(1280, 720);
        root->Update();
        Repaint(*root);
        recorder.EndFrame();
    };
    frame(); // the first frame makes the solid textures

    // The counters come from a fixed number of frames ahead of the timed loop, so they depend
    // neither on the iteration count nor on allocations made by the benchmark library.
    constexpr int32_t CountedFrames = 100;
    const int64_t allocationsBefore = benchAllocations.load();
    const uint64_t layoutsBefore = BaseScreenComponent::LayoutCount();
    for (int32_t i = 0; i < CountedFrames; ++i)
        frame();
    state.counters["allocations per frame"] =
        static_cast<double>(benchAllocations.load() - allocationsBefore) / CountedFrames;
    // LayoutCount is a running total for the whole program, so only the difference between two
    // readings belongs to these frames.
    state.counters["Rectangle reads per frame"] =
        static_cast<double>(BaseScreenComponent::LayoutCount() - layoutsBefore) / CountedFrames;
    state.counters["elements"] = count;

    for (auto _ : state)
        frame();
}
BENCHMARK(BM_ElementTreeUpdateAndDraw)->Unit(benchmark::kMicrosecond);

// The same tree without any drawing; set against the benchmark above, it shows how much of a frame
// the update takes.
void BM_ElementTreeUpdate(benchmark::State& state)
{
    bench::BenchContentRoot content("km-bench-ui", [](const std::filesystem::path&) {});
    Screen::SetSize(1280, 720);
    SceneObject::Create(InputManager::objectName)->AddComponent<InputManager>();
    int32_t count = 0;
    const std::shared_ptr<Panel> root = BuildTree(count);
    // One update before the first reading keeps first-time work out of both the counter and the
    // timing.
    root->Update();
    const uint64_t layoutsBefore = BaseScreenComponent::LayoutCount();
    // Counted by hand inside the loop, so the reads are divided by exactly the updates that made
    // them.
    int64_t frames = 0;
    for (auto _ : state)
    {
        root->Update();
        ++frames;
    }
    state.counters["Rectangle reads per frame"] =
        static_cast<double>(BaseScreenComponent::LayoutCount() - layoutsBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_ElementTreeUpdate)->Unit(benchmark::kMicrosecond);

void BM_ClassicGlyphs(benchmark::State& state)
{
    bench::BenchContentRoot content("km-bench-ui-font", bench::WriteBenchFont);
    // Set before the font is made and drawn, so that the glyphs come from the classic atlas and
    // not from the SDF one.
    KorvanmereCore::Settings().SetSDFFontRendering(false);
    KorvanmereFont font(content.Root().Vessa2Path(), KorvanmereFont::FontName::FONT0003);
    std::string text;
    // Runs through the 90 characters from '!' (33) to 'z' (122) again and again. The space (32) is
    // left out, so every character is a visible one.
    for (int32_t i = 0; i < 1000; ++i)
        text += static_cast<char>('!' + i % 90);
    RecordingDevice& recorder = Graphics::recorder();
    // The font draws straight into the GUI call with no label between, so no element layout enters
    // the figure.
    const auto frame = [&] {
        recorder.BeginFrame(1280, 720);
        Gui::BeginEvent(GuiEvent{});
        Gui::BeginCall(0);
        font.DrawText(text, Vector2(0, 0), Vector2(1, 1), Color::white());
        Gui::EndCall();
        Gui::EndEvent();
        recorder.EndFrame();
    };
    // The first drawing may create things that are kept afterwards. The second is the one whose
    // allocations are counted, so the counter shows the repeated cost of a text.
    frame();
    const int64_t allocationsBefore = benchAllocations.load();
    frame();
    state.counters["allocations per text"] = static_cast<double>(benchAllocations.load() - allocationsBefore);
    for (auto _ : state)
        frame();
    // Each iteration draws 1,000 glyphs, so the reported item rate is glyphs per second.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ClassicGlyphs)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace km

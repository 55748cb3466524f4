// The on-screen touch controls on a phone of 1280 x 720 with the built-in
// "default-layout": one frame with three fingers on the controls (jump, the
// left half's stick, the right half's look) moving a little, with its heap
// allocations; the redraw of the controls' render target; writing and
// reading a layout of 40 buttons; and one frame of dragging a button in
// edit mode.
#include "AllocationCounter.h"
#include "BenchContentRoot.h"

#include "android/touch/TouchscreenButton.h"
#include "android/touch/TouchscreenInputManagerBehaviour.h"
#include "android/touch/TouchscreenLayoutConfiguration.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/RoutineManager.h"
#include "engine/Engine.h"
#include "engine/FileText.h"
#include "engine/Resources.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "player/InputManager.h"
#include "player/TouchscreenInputManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace km {
namespace {

// Feeds made-up touches to a touchscreen manager and times the frames, redraws and layout text
// that follow. Apart from the serializer, each benchmark builds its own TouchScene, which
// registers the resources, creates the managers and runs a first frame. The benchmarks then report
// touches through Input and let Engine::RunFrame act on them, so a report has to come before the
// frame that should see it. The scene's destructor puts the process-wide touch state back for the
// next benchmark.
constexpr float FrameTime = 1.0f / 60.0f;

// The phone, the layout and a small sheet of our own.
struct TouchScene
{
    // As a member, the content root is ready before the constructor body runs and outlives the
    // destructor body. The empty callback adds no files to it.
    bench::BenchContentRoot content{"km-bench-touch", [](const std::filesystem::path&) {}};
    TouchscreenInputManagerBehaviour* manager = nullptr;

    TouchScene()
    {
        KorvanmereCoreApplication::SetMobileProfile(true);
        TouchscreenInputManager::Reset();
        Screen::SetSize(1280, 720);
        // The sheet is one flat colour; the three sprites of 32 x 32 take three of its four
        // quarters.
        std::vector<Color32> pixels(64 * 64, Color32{90, 90, 100, 255});
        Resources::Register("linux_buttons.png", Image::EncodePng(64, 64, pixels));
        Resources::RegisterText("linux_buttons.json", R"({"sprites": {
            "button_blank": {"x": 0, "y": 0, "width": 32, "height": 32},
            "knob": {"x": 32, "y": 0, "width": 32, "height": 32},
            "jump": {"x": 0, "y": 32, "width": 32, "height": 32}}})");
        const auto layout = FileText::Read(std::filesystem::path(KM_SOURCE_DIR) /
                                           "assets/Resources/TouchscreenLayouts/default-layout.json");
        Resources::RegisterText("TouchscreenLayouts/default-layout", *layout);
        SceneObject::Create("RoutineManager")->AddComponent<RoutineManager>();
        SceneObject::Create(InputManager::objectName)->AddComponent<InputManager>();
        manager = SceneObject::Create("TouchscreenInputManager")->AddComponent<TouchscreenInputManagerBehaviour>();
        // One frame passes here, so callers get a manager that has already been through its first
        // update.
        Engine::RunFrame(FrameTime);
    }
    ~TouchScene()
    {
        TouchscreenInputManager::Reset();
        KorvanmereCoreApplication::SetMobileProfile(false);
    }
    // Gives the middle of a button on screen, the point a finger should press. The name must
    // belong to a button of the loaded layout, as what Find returns is used directly. A rect at x
    // 100 with width 70 gives x 135.
    Vector2 Centre(const char* name) const
    {
        const Rect r = manager->buttonsCanvas.ScreenRect(*manager->Layouts().Find(name)->rect);
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
};

void BM_DefaultLayoutFrameWithThreeFingers(benchmark::State& state)
{
    TouchScene scene;
    const Vector2 jump = scene.Centre("jump");
    // Finger 0 is reported once and never lifted, so it stays down for the whole run. The screen's
    // middle is at x 640, which puts finger 1 at 300 in the left half and finger 2 at 800 in the
    // right. The frame after the reports takes in the three presses before timing starts.
    Input::ReportTouch(0, jump, true);
    Input::ReportTouch(1, {300, 300}, true);
    Input::ReportTouch(2, {800, 400}, true);
    Engine::RunFrame(FrameTime);
    int64_t frames = 0;
    // Read after the set-up frames, so that their allocations do not count towards the average.
    const int64_t before = benchAllocations.load();
    for (auto _ : state)
    {
        // Alternates between 0 and 1, so finger 1 goes between y 320 and 321 and finger 2 between
        // x 800 and 801. From the second pass on, both have moved in every frame.
        const float wiggle = static_cast<float>(frames % 2);
        Input::ReportTouch(1, {300, 320 + wiggle}, true);
        Input::ReportTouch(2, {800 + wiggle, 400}, true);
        Engine::RunFrame(FrameTime);
        ++frames;
    }
    state.counters["allocations per frame"] =
        static_cast<double>(benchAllocations.load() - before) / static_cast<double>(std::max<int64_t>(frames, 1));
    benchmark::DoNotOptimize(TouchscreenInputManager::GetKey(32));
}
BENCHMARK(BM_DefaultLayoutFrameWithThreeFingers)->Unit(benchmark::kMicrosecond);

void BM_RenderTargetRedraw(benchmark::State& state)
{
    TouchScene scene;
    for (auto _ : state)
    {
        // The redraw is called directly and not from within a frame, so the GUI event around it is
        // opened and closed by hand.
        Gui::BeginEvent(GuiEvent{});
        scene.manager->RedrawTarget();
        Gui::EndEvent();
    }
}
BENCHMARK(BM_RenderTargetRedraw)->Unit(benchmark::kMicrosecond);

void BM_SerializeAndDeserialize40Buttons(benchmark::State& state)
{
    TouchscreenLayoutConfiguration layout;
    for (int32_t i = 0; i < 40; ++i)
    {
        // Buttons 0, 8, 16, 24 and 32 are drawers, and each lists the two that follow it: button-8
        // holds button-9 and button-10.
        TouchscreenButtonConfiguration b("button-" + std::to_string(i), {10.0f * i, -5.0f * i}, {70, 70},
                                         i % 8 == 0 ? TouchscreenButtonType::Drawer : TouchscreenButtonType::Button);
        if (i % 8 == 0 && i + 1 < 40)
            b.buttonsInDrawer = {"button-" + std::to_string(i + 1), "button-" + std::to_string(i + 2)};
        layout.buttons.push_back(std::move(b));
    }
    for (auto _ : state)
    {
        const std::string text = TouchscreenLayoutConfiguration::Serialize(layout);
        auto back = TouchscreenLayoutConfiguration::Deserialize(text);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_SerializeAndDeserialize40Buttons)->Unit(benchmark::kMicrosecond);

void BM_EditModeDragFrame(benchmark::State& state)
{
    TouchScene scene;
    const Vector2 toggle = scene.Centre("toggle-edit");
    // A tap on the toggle: press and release each get a frame of their own, as both reports before
    // one frame would leave only a single frame to see them.
    Input::ReportTouch(9, toggle, true);
    Engine::RunFrame(FrameTime);
    Input::ReportTouch(9, toggle, false);
    Engine::RunFrame(FrameTime);
    // Looked up after the tap, so the drag starts from where the button stands at that point.
    const Vector2 from = scene.Centre("jump");
    Input::ReportTouch(0, from, true);
    Engine::RunFrame(FrameTime);
    int64_t frames = 0;
    for (auto _ : state)
    {
        // The remainders keep the finger within 199 pixels to the left and 49 in y of its start,
        // however many passes run. Pass 250 is at offsets 50 and 0.
        Input::ReportTouch(0, {from.x - static_cast<float>(frames % 200), from.y + static_cast<float>(frames % 50)}, true);
        Engine::RunFrame(FrameTime);
        ++frames;
    }
}
BENCHMARK(BM_EditModeDragFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace km

// The phone's platform layer: one frame's worth of CapturedInput queries
// (what the input manager and the interface ask) while captured through the
// desktop's capture class; the on-screen keyboard's hit test over 200
// registered text boxes of the top window (the last one hit); the screen
// watch of a frame in which the screen did not change; and 1,000 delayed
// actions on the routine host, started and run to their end.
#include "BenchContentRoot.h"
#include "BenchFonts.h"

#include "android/platform/AndroidScreenManager.h"
#include "core/content/RoutineManager.h"
#include "core/settings/StartupScreen.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "player/CapturedInput.h"
#include "player/PointerCaptureManager.h"
#include "player/PointerCaptureNativeInterface.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TouchscreenKeyboardManager.h"
#include "ui/fonts/KorvanmereFont.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/UserInterfaceWindow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace km {
namespace {

// Times four separate pieces of platform work, one benchmark function each. Each function builds
// its own content root, brings its subject to a steady state and only then enters the timed loop,
// so set-up stays out of the figure. The classes under test keep much of their state in statics or
// shared instances, so a function sets the state it needs itself and two of them undo it at their
// end. Except for the input queries, each benchmark also checks its outcome and reports an error
// instead of a time for work that was not done.
void BM_CapturedInputFrameQueries(benchmark::State& state)
{
    bench::BenchContentRoot content("km-bench-android-input", [](const std::filesystem::path&) {});
    PointerCaptureManager::ResetStatics();
    PointerCaptureNativeInterface::Init();
    CapturedInput::Initialize();
    PointerCaptureNativeInterface::beginCapture();
    // The movement is raised once, after the capture has begun. The loop raises no other and runs
    // no engine frame between its iterations.
    PointerCaptureManager::OnCapturedPointerMoved().Raise(Vector2(3.0f, -1.0f));
    for (auto _ : state)
    {
        float sum = CapturedInput::GetAxis("Mouse X") + CapturedInput::GetAxis("Mouse Y") +
                    CapturedInput::GetAxis("Mouse ScrollWheel");
        bool any = CapturedInput::IsPointerCaptured();
        for (int32_t button = 0; button < CapturedInput::ButtonCount; ++button)
            any = any || CapturedInput::GetMouseButton(button) || CapturedInput::GetMouseButtonDown(button) ||
                  CapturedInput::GetMouseButtonUp(button);
        const Vector3 position = CapturedInput::mousePosition();
        // Adding position.x to the sum gives the position query a used result too, so the compiler
        // cannot drop it.
        benchmark::DoNotOptimize(sum += position.x);
        benchmark::DoNotOptimize(any);
    }
    state.counters["queries"] = 3 + 1 + 3 * CapturedInput::ButtonCount + 1;
    // The capture state is static and would outlive this function, so it is ended and reset for
    // whichever benchmark runs next in the process.
    PointerCaptureNativeInterface::endCapture();
    PointerCaptureManager::ResetStatics();
}
BENCHMARK(BM_CapturedInputFrameQueries)->Unit(benchmark::kNanosecond);

void BM_KeyboardHitTestOver200Boxes(benchmark::State& state)
{
    bench::BenchContentRoot content("km-bench-android-boxes", bench::WriteBenchFont);
    KorvanmereCore::Settings().SetSDFFontRendering(false);
    Screen::SetSize(1280, 720);
    KorvanmereUI* ui = KorvanmereUI::Instance();
    auto font = std::make_shared<KorvanmereFont>(content.Root().Vessa2Path(), KorvanmereFont::FontName::FONT0003);
    auto window = std::make_shared<UserInterfaceWindow>(&ui->UserInterfaceManager());
    ui->UserInterfaceManager().PushWindow(window);
    std::vector<std::shared_ptr<TextBox>> boxes;
    for (int32_t i = 0; i < 200; ++i)
    {
        auto box = std::make_shared<TextBox>(font);
        box->SetFixedSize(true);
        // Ten columns 30 apart and twenty rows 9 apart, by integer division: i = 199 is column 9,
        // row 19, at (270, 171). With a size of 28 by 8 the boxes never overlap, so a point can
        // hit only one of them.
        box->SetPosition(Vector2(static_cast<float>(i % 10) * 30.0f, static_cast<float>(i / 10) * 9.0f));
        box->SetSize(Vector2(28.0f, 8.0f));
        window->ParentPanel()->Components().Add(box);
        boxes.push_back(box);
    }
    // The point is taken from the box's own rectangle, one unit inside its corner, so this code
    // need not know how panel positions map to the screen.
    const Rect last = boxes.back()->Rectangle();
    const Vector2 point(last.x + 1.0f, last.y + 1.0f);
    TextBox* hit = nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(hit = TouchscreenKeyboardManager::TextboxAt(point));
    // Checked after the loop, where it costs no measured time. A null or another box fails the
    // run.
    if (hit != boxes.back().get())
        state.SkipWithError("the hit test missed the last box");
    // Read from the manager's register instead of written as 200, so that missing or left-over
    // boxes show in the report.
    state.counters["boxes"] = static_cast<double>(TouchscreenKeyboardManager::RegisteredTextboxes().size());
    for (auto& box : boxes)
        box->Dispose();
    ui->UserInterfaceManager().PopWindow();
}
BENCHMARK(BM_KeyboardHitTestOver200Boxes)->Unit(benchmark::kMicrosecond);

// The watch of a frame, without the engine around it.
class BenchScreenManager : public AndroidScreenManager
{
public:
    using AndroidScreenManager::Update;
};

void BM_ScreenWatchOfAnUnchangedFrame(benchmark::State& state)
{
    bench::BenchContentRoot content("km-bench-android-screen", [](const std::filesystem::path&) {});
    StartupScreen::InstallWindowHandler();
    Screen::SetSize(1280, 720);
    auto* manager = SceneObject::Create("AndroidScreenManager")->AddComponent<BenchScreenManager>();
    // Set-up is spread over frames, so these run before the timing starts; IsSetup then confirms
    // that they were enough.
    Engine::RunFrames(AndroidScreenManager::SetupPasses + 1, 1.0f / 60.0f);
    if (!manager->IsSetup())
        state.SkipWithError("the screen manager did not set up");
    for (auto _ : state)
        manager->Update();
    benchmark::DoNotOptimize(manager->LastResolution());
}
BENCHMARK(BM_ScreenWatchOfAnUnchangedFrame)->Unit(benchmark::kNanosecond);

void BM_OneThousandDelayedActions(benchmark::State& state)
{
    bench::BenchContentRoot content("km-bench-android-delays", [](const std::filesystem::path&) {});
    RoutineManager* host = SceneObject::Create("RoutineManager")->AddComponent<RoutineManager>();
    constexpr int32_t Actions = 1000;
    // The actions capture this by reference, so it has to outlive them. Each iteration therefore
    // runs its thousand to the end before it queues more.
    int32_t ran = 0;
    for (auto _ : state)
    {
        // 0.05 s is just three frames of 1/60 s, where rounding could decide either way; a fourth
        // frame brings the time to about 0.067 s, clearly past the delay.
        for (int32_t i = 0; i < Actions; ++i)
            host->DoOnDelay([&ran] { ++ran; }, 0.05f);
        // Four frames of 1/60 s: the delays are over in the fourth.
        Engine::RunFrames(4, 1.0f / 60.0f);
    }
    if (ran != Actions * static_cast<int32_t>(state.iterations()))
        state.SkipWithError("not every delayed action ran");
    state.SetItemsProcessed(state.iterations() * Actions);
}
BENCHMARK(BM_OneThousandDelayedActions)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace km

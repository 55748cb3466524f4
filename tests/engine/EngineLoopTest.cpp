/*
 * Runs the engine's frame loop whole and checks what it calls, in what order, and how a run ends.
 * RunFrame drives single frames, Engine::Run drives headless runs, and RunWindowed drives runs
 * that need a display. Small components defined inside the tests take part in the passes, and the
 * recording device or a list of strings keeps the order for comparison. Scenes are registered
 * before a run starts, and the run builds scene 0 itself.
 */
#include "EngineTestBase.h"
#include "WindowedRun.h"

#include "engine/Application.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/EglContext.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "fixtures/TempDir.h"

#include <algorithm>
#include <cstdlib>

namespace km {
namespace {

using EngineLoopTest = EngineTest;

TEST_F(EngineLoopTest, DrawingPassRecordsClearThenDrawsInOrder)
{
    struct Painter : Component
    {
        // The name is what identifies the texture later, since the recorded command is compared by
        // textureName.
        Texture2D texture{2, 2};
        void Awake() override { texture.SetName("panel"); }
        void OnDrawGui() override
        {
            Engine::renderer().DrawTexture(Rect(10, 20, 30, 40), texture);
            Engine::renderer().DrawTexture(Rect(0, 0, 5, 5), texture, Rect(0, 0, 0.5f, 0.5f), Color::red());
        }
    };
    SceneObject::Create("o")->AddComponent<Painter>();
    Engine::SetClearColor(Color::blue());
    Engine::RunFrame(0.01f);
    // A frame without a window draws into the recording device, which keeps the commands of that
    // frame for inspection.
    RecordingDevice* recorder = Engine::recordingDevice();
    ASSERT_NE(recorder, nullptr);
    const auto clears = recorder->CommandsOf<ClearCommand>();
    const auto draws = recorder->CommandsOf<GuiCommand>();
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].clearColor, Color::blue());
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].rect, Rect(10, 20, 30, 40));
    EXPECT_EQ(draws[0].textureName, "panel");
    EXPECT_EQ(draws[1].tint, Color::red());
    EXPECT_EQ(draws[1].uv, Rect(0, 0, 0.5f, 0.5f));
    // The clear comes before the drawing pass.
    const auto& commands = recorder->commands();
    const auto clear = std::find_if(commands.begin(), commands.end(),
                                    [](auto& c) { return std::holds_alternative<ClearCommand>(c); });
    const auto gui = std::find_if(commands.begin(), commands.end(),
                                  [](auto& c) { return std::holds_alternative<GuiCommand>(c); });
    // Both iterators point into the same command list, so comparing them compares positions. The
    // counts checked above rule out that either is the end iterator.
    EXPECT_LT(clear, gui);
    EXPECT_EQ(recorder->framesRendered(), 1);
}

TEST_F(EngineLoopTest, HeadlessRunStopsAtTheFrameCountOrAtQuit)
{
    // The run writes preferences on its way out, so the data path points to a temporary folder
    // first. Preferences are then reset so that nothing remembered from elsewhere is saved there.
    fixtures::TempDir dir("km-engine");
    Paths::SetPersistentDataPath(dir.Path());
    Preferences::Reset();

    int32_t built = 0;
    SceneManager::RegisterScene(0, [&] { ++built; });
    EngineOptions options;
    options.frames = 10;
    options.frameTime = 0.02f;
    EXPECT_EQ(Engine::Run(options), 0);
    EXPECT_EQ(Time::frameCount(), 10);
    EXPECT_EQ(built, 1);

    // The first run left the frame count at 10, while the second has to end at exactly 3, so the
    // engine starts over and scene 0 is registered anew.
    Engine::Reset();
    struct Quitter : Component
    {
        void Update() override
        {
            if (Time::frameCount() == 3)
                Application::Quit();
        }
    };
    bool quitting = false;
    SceneManager::RegisterScene(0, [] { SceneObject::Create("q")->AddComponent<Quitter>(); });
    auto connection = Application::quitting().Add([&] { quitting = true; });
    Preferences::SetInt("runs", 1);
    // A negative count sets no frame limit, which leaves the quit request in frame 3 as the thing
    // that ends this run.
    options.frames = -1;
    EXPECT_EQ(Engine::Run(options), 0);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_TRUE(quitting);
    EXPECT_EQ(SceneObject::Find("q"), nullptr); // everything destroyed at shutdown
    // Preferences are saved on the way out.
    Preferences::Reset();
    // The value was dropped from memory just above, so finding 1 here means it came from the file.
    EXPECT_EQ(Preferences::GetInt("runs"), 1);
    Preferences::Reset();
    Paths::Reset();
}

// Never returns: it is suspended at the wait and adds one entry per frame when resumed. Since the
// wait comes first, starting it logs nothing. The list must outlive the last resumption.
Routine EndOfFrameMarker(std::vector<std::string>* order)
{
    for (;;)
    {
        co_await WaitForEndOfFrame();
        order->push_back("endOfFrame");
    }
}

// Same shape as EndOfFrameMarker, but resumed in the pass that lies between Update and LateUpdate.
Routine FrameMarker(std::vector<std::string>* order)
{
    for (;;)
    {
        co_await NextFrame();
        order->push_back("routine");
    }
}

TEST_F(EngineLoopTest, RoutinePassesSitBetweenTheComponentPasses)
{
    std::vector<std::string> order;
    struct Host : Component
    {
        // Set by the test right after AddComponent and used unchecked by the passes, so no frame
        // may run before that. The list is a local of the test and is gone when TearDown destroys
        // the host, so an OnDestroy here must not write to it.
        std::vector<std::string>* order;
        void Update() override { order->push_back("Update"); }
        void LateUpdate() override { order->push_back("LateUpdate"); }
        void OnDrawGui() override { order->push_back("OnDrawGui"); }
    };
    auto* host = SceneObject::Create("o")->AddComponent<Host>();
    host->order = &order;
    host->StartRoutine(FrameMarker(&order));
    host->StartRoutine(EndOfFrameMarker(&order));
    // The comparison below is for the whole list, so it has to hold the entries of a single frame.
    order.clear();
    Engine::RunFrame(0.01f);
    EXPECT_EQ(order, (std::vector<std::string>{"Update", "routine", "LateUpdate", "OnDrawGui", "endOfFrame"}));
}

TEST_F(EngineLoopTest, WindowedRunWithoutADisplayFailsClearly)
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    if ((display && *display) || (wayland && *wayland))
        GTEST_SKIP() << "a display is available";
    EXPECT_EQ(RunWindowed("KM_UNUSED", "1", 3), 1);
    EXPECT_NE(Engine::lastError().find("No display available"), std::string::npos);
    // Zero frames shows that the run failed before entering the loop.
    EXPECT_EQ(Time::frameCount(), 0);
}

TEST_F(EngineLoopTest, WindowedRunClearsDrawsAndClosesOffScreen)
{
    struct Painter : Component
    {
        Texture2D texture{4, 4};
        void OnDrawGui() override { Engine::renderer().DrawTexture(Rect(1, 1, 10, 10), texture); }
    };
    // The scene function runs inside the run, so the component is created, and its texture first
    // drawn, while the window's device is in use.
    SceneManager::RegisterScene(0, [] { SceneObject::Create("p")->AddComponent<Painter>(); });
    Engine::SetClearColor(Color(0.2f, 0.3f, 0.4f));
    const int32_t result = RunWindowed("SDL_VIDEODRIVER", "offscreen", 3);
    // Only a machine without any GL (no EGL display) may skip, and never in CI.
    if (result != 0 && !std::getenv("CI") && !EglContext::DisplayAvailable())
        GTEST_SKIP() << "no EGL display for an off-screen OpenGL 3.3 context: " << Engine::lastError();
    ASSERT_EQ(result, 0) << Engine::lastError();
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_NE(Engine::recordingDevice(), nullptr); // back to the recorder once the window is closed
}

} // namespace
} // namespace km

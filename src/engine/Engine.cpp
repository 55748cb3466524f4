/*
 * Drives the program: Run opens the window or sets a headless size, loads the first scene and
 * repeats RunFrame until the frame count or a quit request ends the loop. RunFrame fixes the order
 * in which input, game code, audio and drawing take their turns, and tests call it directly
 * without Run. One static state holds the renderer, clear colour, last error and a borrowed window
 * pointer. Shutdown ends a run, while Reset returns the subsystems to their starting state.
 */
#include "engine/Engine.h"

#include "engine/Application.h"
#include "engine/Guarded.h"
#include "engine/Log.h"
#include "engine/LogOnce.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/audio/AudioSystem.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiEvents.h"
#include "engine/gui/GuiPass.h"
#include "engine/gui/ImGuiLayer.h"
#include "engine/input/Input.h"
#include "engine/jobs/Jobs.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemKeyboard.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/GuiLabel.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/gl/GLDevice.h"
#include "engine/render/Screen.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/time/Time.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace km {

namespace {

struct EngineState
{
    Renderer renderer;
    // Borrowed from the unique_ptr in Run, and null when headless; RunFrame then skips event
    // pumping and presenting.
    Window* window = nullptr;
    Color clearColor = Color::black();
    std::string lastError;
};

EngineState& State()
{
    static EngineState state;
    return state;
}

} // namespace

// The cast selects the private double overload; false marks the duration as given, not measured.
void Engine::RunFrame(float unscaledDeltaTime) { RunFrame(static_cast<double>(unscaledDeltaTime), false); }

void Engine::RunFrames(int32_t count, float frameTime)
{
    for (int32_t i = 0; i < count; ++i)
        RunFrame(frameTime);
}

void Engine::RunFrame(double unscaledDeltaTime, bool fromRealClock)
{
    auto& state = State();
    auto& registry = SceneRegistry::Get();
    auto& routines = RoutineScheduler::Get();

    const int32_t fixedSteps = Time::BeginFrame(unscaledDeltaTime, fromRealClock);
    registry.BeginFrame();

    if (state.window)
        state.window->PumpEvents();
    Input::Poll();
    SystemKeyboard::Update();
    JavaBridge::DeliverMessages();

    registry.RunPendingStarts();
    // A short frame may yield 0 steps and skip this loop, while a long one may run it several
    // times.
    for (int32_t step = 0; step < fixedSteps; ++step)
    {
        Time::BeginFixedStep();
        Physics::SyncTransforms();
        registry.RunFixedUpdate();
        // Objects created during FixedUpdate get their start before the physics step that follows.
        registry.RunPendingStarts();
        Physics::FixedStep(); // contacts of moving colliders; their events
    }
    Time::EndFixedSteps();

    registry.RunPendingStarts();
    registry.RunUpdate();
    routines.RunFramePass();
    registry.RunLateUpdate();
    AudioSystem::Update();

    // The size and clear colour are read after the update passes, so a change made there already
    // shows in this frame.
    state.renderer.BeginFrame(Screen::width(), Screen::height());
    state.renderer.Clear(state.clearColor);
    RenderPipeline::RenderCameras();
    GuiPass::Run();
    Graphics::RunEndOfFrameCaptures();
    state.renderer.EndFrame();
    if (state.window)
        state.window->Present();

    // Runs after presenting, and before EndFrame, so these routines still find the objects
    // destroyed during this frame.
    routines.RunEndOfFramePass();
    registry.EndFrame();
}

int32_t Engine::Run(const EngineOptions& options)
{
    auto& state = State();
    std::unique_ptr<Window> window;
    if (!options.headless)
    {
        std::string error;
        window = Window::Open(options.title, options.width, options.height, error);
        if (!window)
        {
            // Said on standard error whatever log handler is installed: the
            // user must see why no window came up.
            std::fprintf(stderr, "%s\n", error.c_str());
            state.lastError = error;
            // Nothing has been started yet at this point, so no Shutdown is needed.
            return 1;
        }
        state.window = window.get();
        Graphics::SetDevice(&window->device());
    }
    else
    {
        Screen::SetSize(options.width, options.height);
    }

    Random::InitState(static_cast<int32_t>(std::random_device{}()));
    AudioSystem::SetOutputMode(options.headless ? AudioOutputMode::FrameClocked : AudioOutputMode::Device);
    Application::SetPlaying(true, options.headless);
    SceneManager::LoadScene(options.firstScene);

    using Clock = std::chrono::steady_clock;
    // Taken after the scene has loaded, so the loading time does not count towards the first
    // frame's delta.
    auto last = Clock::now();
    // A negative frame count runs until a quit request; 0 runs no frame but still shuts down in
    // order.
    for (int32_t frame = 0; options.frames < 0 || frame < options.frames; ++frame)
    {
        const auto frameStart = Clock::now();
        double delta = options.frameTime;
        if (options.frameTime <= 0.0f)
            delta = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        // Press and release are both reported before the frame polls input. Several taps may share
        // one frame number.
        for (const auto& [tapFrame, key] : options.taps)
            if (tapFrame == frame)
            {
                Input::ReportKey(key, true);
                Input::ReportKey(key, false);
            }
        RunFrame(delta, options.frameTime <= 0.0f);
        // Checked after the frame, so a frame in which Quit is called still completes, drawing
        // included.
        if (Application::quitRequested())
            break;

        int32_t rate = Application::targetFrameRate();
        // Without focus the rate is capped at 10: a target of 60 or an unlimited -1 becomes 10,
        // while 5 stays 5.
        if (!Application::isFocused() && !Application::runInBackground())
            rate = rate > 0 && rate < 10 ? rate : 10; // idle gently in the background
        // The wait counts from the start of the frame: at rate 50 a frame has 20 ms, so 5 ms of
        // work leaves 15 ms of sleep. A frame that ran over does not wait, and runs with a fixed
        // frame time never do.
        if (rate > 0 && options.frameTime <= 0.0f)
            std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / rate));
    }

    // Objects are torn down while the graphics device is still set. The device belongs to the
    // window, so it is detached before the window is destroyed.
    Shutdown();
    ImGuiLayer::Stop();
    Graphics::SetDevice(nullptr);
    state.window = nullptr;
    window.reset();
    return 0;
}

void Engine::Shutdown()
{
    auto& registry = SceneRegistry::Get();
    registry.NotifyApplicationQuit();
    // Raised before the preferences are saved and the registry is reset, so a handler's preference
    // changes are still saved and scene objects still exist.
    CallGuarded([] { Application::quitting().Raise(); });
    Preferences::Save();
    // The totals of the failures that repeated during the run.
    LogOnce::Flush();
    registry.Reset();
    AudioSystem::SetOutputMode(AudioOutputMode::FrameClocked);
    // Passes the current headless flag back in, so only the playing flag changes.
    Application::SetPlaying(false, Application::isHeadless());
}

Renderer& Engine::renderer() { return State().renderer; }

RecordingDevice* Engine::recordingDevice() { return Graphics::recording(); }

const std::string& Engine::lastError() { return State().lastError; }

const Color& Engine::clearColor() { return State().clearColor; }
void Engine::SetClearColor(const Color& color) { State().clearColor = color; }

void Engine::Reset()
{
    Jobs::CompleteAll(); // no job of the last test outlives it
    LogOnce::Reset();
    // The recorder is replaced below: what the last test drew and never
    // read back is not painted while its textures go.
    Graphics::recorder().DiscardPendingPaints();
    // Scene objects go before the subsystems below, which their teardown may still call on.
    SceneRegistry::Get().Reset();
    Physics::Reset();
    AudioSystem::Reset();
    SceneManager::Reset();
    Time::Reset();
    Input::Reset();
    GuiEvents::Reset();
    GuiPass::Reset();
    ImGuiLayer::Stop();
    Gui::Reset();
    Platform::Reset();
    JavaBridge::Reset();
    SystemKeyboard::Reset();
    Cursor::Reset();
    Screen::Reset();
    Random::Reset();
    Application::Reset();
    auto& state = State();
    Graphics::Reset();
    ShaderGlobals::Reset();
    ShaderLibrary::Reset();
    RenderPipeline::Reset();
    GuiLabel::Reset();
    state.clearColor = Color::black();
    state.lastError.clear();
}

} // namespace km

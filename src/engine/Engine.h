#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace km {

class RecordingDevice;
class Renderer;

// How Engine::Run runs the frame loop.
struct EngineOptions
{
    // No window, GPU or audio device.
    bool headless = true;
    // Frames to run; below 0: until Application::Quit.
    int32_t frames = -1;
    // Above 0: every frame lasts exactly this long; otherwise the real clock decides.
    float frameTime = 0.0f;
    int32_t width = 1280;
    int32_t height = 720;
    std::string title = "Korvanmere";
    // Scene loaded before the first frame.
    int32_t firstScene = 0;
    // Scripted runs: each key is tapped (pressed and released) just before
    // the frame of that number.
    std::vector<std::pair<int32_t, KeyCode>> taps;
};

// The frame loop. Each frame: poll input (and give the system keyboard its
// typing), deliver the Java side's messages, fixed steps (FixedUpdate), Update,
// routines, LateUpdate, rendering with the drawing pass (OnDrawGui),
// end-of-frame routines, then destruction of what was destroyed during the
// frame (and a requested scene load).
class Engine
{
public:
    // Runs until the frame count is reached or the program quits; returns the
    // exit code: 0, or 1 when the window cannot be opened (the reason is
    // written to standard error and kept in lastError()).
    static int32_t Run(const EngineOptions& options);
    static const std::string& lastError();

    // Runs one frame that lasted `unscaledDeltaTime` seconds (tests drive the
    // loop this way, headless).
    static void RunFrame(float unscaledDeltaTime);
    static void RunFrames(int32_t count, float frameTime);

    // The 2D drawing pass, on the current graphics device (the window's, or
    // the recorder when headless).
    static Renderer& renderer();
    // The recording device, when it is the device in use (headless).
    static RecordingDevice* recordingDevice();
    static const Color& clearColor();
    static void SetClearColor(const Color& color);

    // Everything back to start-up state: objects, routines, time, input,
    // scenes, random seed, quit request (used between tests).
    static void Reset();

private:
    static void RunFrame(double unscaledDeltaTime, bool fromRealClock);
    static void Shutdown();
};

} // namespace km

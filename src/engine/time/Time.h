#pragma once

#include <cstdint>

namespace km {

// Frame and fixed-step timing. The engine's frame loop advances it; game
// code only reads it and sets the time scale and the fixed step.
class Time
{
public:
    // Seconds of the current frame, scaled by the time scale. Inside a fixed
    // step this is the fixed step time.
    static float deltaTime();
    // Seconds of the current frame, not scaled.
    static float unscaledDeltaTime();
    // The scaled frame time smoothed over recent frames: each frame
    // s += (deltaTime - s) * 0.2, starting from the first frame's time.
    static float SmoothedDelta();
    // Scaled seconds since start-up at the beginning of this frame; inside a
    // fixed step the time of that step.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    // Scaled time of the last fixed step.
    static float fixedTime();
    // Seconds since start-up of the frame clock, independent of the time scale.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    // Frames begun since start-up (the first frame is 1).
    static int32_t frameCount();

    // Time of one fixed step (0.02 s by default).
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Factor from real to game time; 0 stops scaled time and fixed steps.
    static float timeScale();
    static void SetTimeScale(float scale);
    // Largest scaled frame time taken from the real clock (a long stall is
    // not replayed as a burst of fixed steps). Frames driven with a given
    // time use it as it is.
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // True while fixed steps run.
    static bool inFixedTimeStep();

    // Frame loop use: begins a frame of the given real duration and returns
    // the number of fixed steps that fall into it.
    static int32_t BeginFrame(double unscaledSeconds, bool fromRealClock = false);
    // Frame loop use: enters the next fixed step of this frame.
    static void BeginFixedStep();
    static void EndFixedSteps();

    // Back to start-up values (used between tests).
    static void Reset();
};

} // namespace km

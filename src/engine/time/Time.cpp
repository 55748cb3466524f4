/*
 * Keeps the game's clocks in one shared state. For a frame, the loop calls BeginFrame, then
 * BeginFixedStep before each of the steps it returned, then EndFixedSteps. Between the last two,
 * deltaTime and time report the fixed step's values, so the same game code works in both kinds of
 * update.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace km {

namespace {

// The running sums are doubles, so that small frame times still count after hours of play. The
// initial values here are also what Reset restores, the time scale and step settings included.
struct TimeState
{
    double unscaledDelta = 0.0;
    double delta = 0.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtime = 0.0;
    // Scaled seconds not yet spent on fixed steps, carried from frame to frame.
    double accumulator = 0.0;
    int32_t frameCount = 0;
    float smoothedDelta = 0.0f;
    bool smoothedStarted = false;
    float fixedDelta = 0.02f;
    float timeScale = 1.0f;
    float maximumDelta = 1.0f / 3.0f;
    bool inFixedStep = false;
};

TimeState& State()
{
    // Built on first use, so it is ready even for callers that run during static initialisation.
    static TimeState state;
    return state;
}

} // namespace

float Time::deltaTime()
{
    const auto& s = State();
    return s.inFixedStep ? s.fixedDelta : static_cast<float>(s.delta);
}

float Time::unscaledDeltaTime() { return static_cast<float>(State().unscaledDelta); }

float Time::SmoothedDelta() { return State().smoothedDelta; }

float Time::time() { return static_cast<float>(timeAsDouble()); }

double Time::timeAsDouble()
{
    const auto& s = State();
    return s.inFixedStep ? s.fixedTime : s.time;
}

float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtime); }
double Time::realtimeSinceStartupAsDouble() { return State().realtime; }
int32_t Time::frameCount() { return State().frameCount; }
float Time::fixedDeltaTime() { return State().fixedDelta; }

void Time::SetFixedDeltaTime(float seconds)
{
    // A zero or negative step would never finish a frame.
    State().fixedDelta = std::max(seconds, 0.0001f);
}

float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = std::max(scale, 0.0f); }
float Time::maximumDeltaTime() { return State().maximumDelta; }
// The cap is held to at least one fixed step, so that a capped frame can still contain a step.
void Time::SetMaximumDeltaTime(float seconds) { State().maximumDelta = std::max(seconds, State().fixedDelta); }
bool Time::inFixedTimeStep() { return State().inFixedStep; }

int32_t Time::BeginFrame(double unscaledSeconds, bool fromRealClock)
{
    auto& s = State();
    unscaledSeconds = std::max(unscaledSeconds, 0.0);
    ++s.frameCount;
    s.unscaledDelta = unscaledSeconds;
    s.unscaledTime += unscaledSeconds;
    s.realtime += unscaledSeconds;
    double scaled = unscaledSeconds * s.timeScale;
    // The cap applies after scaling and leaves the unscaled clocks alone. At scale 1 and the
    // default settings, a stall of 2 s adds 2 s to realtime but a third of a second to time, which
    // is 16 fixed steps.
    if (fromRealClock)
        scaled = std::min(scaled, static_cast<double>(s.maximumDelta));
    s.delta = scaled;
    s.time += scaled;
    const float frameDelta = static_cast<float>(scaled);
    // The first frame seeds the average, which would otherwise climb slowly from 0. After 0.02 s,
    // a frame of 0.03 s gives 0.022.
    s.smoothedDelta = s.smoothedStarted ? s.smoothedDelta + (frameDelta - s.smoothedDelta) * 0.2f : frameDelta;
    s.smoothedStarted = true;

    // Fixed steps: the scaled time accumulates and is spent in whole steps.
    // A tiny tolerance keeps steps that land exactly on a frame boundary
    // from slipping to the next frame through rounding.
    s.accumulator += scaled;
    const double step = s.fixedDelta;
    const double tolerance = step * 1e-6;
    int32_t steps = 0;
    // With a step of 0.02, a frame of 0.05 s yields 2 steps and leaves 0.01; a second such frame
    // yields 3.
    while (s.accumulator + tolerance >= step)
    {
        s.accumulator -= step;
        ++steps;
    }
    // A step granted through the tolerance can leave a tiny negative rest.
    if (s.accumulator < 0.0)
        s.accumulator = 0.0;
    return steps;
}

void Time::BeginFixedStep()
{
    auto& s = State();
    s.inFixedStep = true;
    // Moves on before the step's code runs, so that code reads the time of its own step.
    s.fixedTime += s.fixedDelta;
}

void Time::EndFixedSteps() { State().inFixedStep = false; }

void Time::Reset() { State() = TimeState{}; }

} // namespace km

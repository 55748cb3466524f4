/*
 * Keeps the program-wide flags in one function-local static, built on first use, which the
 * accessors read and write. Quit only records a request; the frame loop polls it after each frame
 * and sets the playing and headless flags itself. The two events are statics of their own, so
 * Reset has to clear them apart from the flags.
 */
#include "engine/Application.h"

namespace km {

namespace {

struct ApplicationState
{
    bool quitRequested = false;
    bool playing = false;
    bool headless = true;
    bool focused = true;
    bool runInBackground = false;
    int32_t targetFrameRate = -1;
};

ApplicationState& State()
{
    static ApplicationState state;
    return state;
}

} // namespace

void Application::Quit() { State().quitRequested = true; }
bool Application::quitRequested() { return State().quitRequested; }
bool Application::isPlaying() { return State().playing; }
bool Application::isHeadless() { return State().headless; }
bool Application::isFocused() { return State().focused; }
int32_t Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int32_t framesPerSecond) { State().targetFrameRate = framesPerSecond; }
bool Application::runInBackground() { return State().runInBackground; }
void Application::SetRunInBackground(bool run) { State().runInBackground = run; }

std::string Application::platform()
{
#if defined(__ANDROID__)
    return "Android";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#else
    return "Linux";
#endif
}

Event<>& Application::quitting()
{
    static Event<> event;
    return event;
}

Event<bool>& Application::focusChanged()
{
    static Event<bool> event;
    return event;
}

void Application::SetPlaying(bool playing, bool headless)
{
    State().playing = playing;
    State().headless = headless;
}

void Application::SetFocused(bool focused)
{
    // The state starts out focused, so a first report of true raises nothing; handlers run on real
    // changes only.
    if (State().focused == focused)
        return;
    // Stored before the event is raised, so a handler that asks isFocused() gets the new value.
    State().focused = focused;
    focusChanged().Raise(focused);
}

void Application::Reset()
{
    State() = ApplicationState{};
    quitting().Clear();
    focusChanged().Clear();
}

} // namespace km

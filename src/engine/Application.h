#pragma once

#include "engine/Event.h"

#include <cstdint>
#include <string>

namespace km {

// The running program as game code sees it: quitting, headless mode, the
// target frame rate and focus.
class Application
{
public:
    // Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool quitRequested();
    // True while the frame loop runs.
    static bool isPlaying();
    // True when running without a window, GPU or audio device.
    static bool isHeadless();
    static bool isFocused();
    // Frames per second the loop aims at; 0 or less: as fast as possible
    // (or the display's refresh rate with vertical sync).
    static int32_t targetFrameRate();
    static void SetTargetFrameRate(int32_t framesPerSecond);
    // Keep running at full rate while the window has no focus.
    static bool runInBackground();
    static void SetRunInBackground(bool run);
    // "Linux", "Windows", "macOS" or "Android".
    static std::string platform();

    // Raised once when the program quits, before objects are destroyed.
    static Event<>& quitting();
    // Raised when the window gains (true) or loses (false) the focus.
    static Event<bool>& focusChanged();

    // Frame loop use.
    static void SetPlaying(bool playing, bool headless);
    static void SetFocused(bool focused);
    // Clears the quit request and the settings (used between tests).
    static void Reset();
};

} // namespace km

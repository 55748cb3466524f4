#pragma once

#include <cstdint>

namespace km {

// The thin bridge to the app's pointer-capture Java class, which owns the
// system's pointer capture: each call is that class's static method of the
// same name. Until Init has found and initialised the class, and after it
// failed to, every call does nothing and answers 0 or false. Main thread only.
class PointerCaptureNativeInterface
{
public:
    static constexpr const char* HelperClassName = "com.example.androidinputcapture.PointerCaptureHelper";

    // Opens the capture class through the Java bridge and initialises it
    // with the activity's application context (none on a desktop). Runs
    // once, before the first scene; later calls do nothing.
    static void Init();
    static bool IsHelperAvailable();

    static void beginCapture();
    static void endCapture();
    static bool isPointerCaptured();
    // Movement in pixels not yet reported, x to the right, y downwards.
    static float getLastDx();
    static float getLastDy();
    // The button bit of the latest press or release (1 primary ... 64), 0 when none.
    static int32_t getLastActionButton();
    // The bits of the buttons held.
    static int32_t getLastButtonState();
    static float getLastVerticalScrollDelta();
    static float getLastHorizontalScrollDelta();

    // Forgets the class; Init may run again (used between tests).
    static void Reset();
};

} // namespace km

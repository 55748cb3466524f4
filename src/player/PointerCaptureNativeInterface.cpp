/*
 * Forwards pointer capture calls by method name to a Java helper class and turns a failure into a
 * neutral answer. Init has to run first: it finds the class and hands it the application context.
 * Until then, and after a failed Init, queries answer false or zero and the begin and end calls do
 * nothing. The class and the record of the attempt sit in one shared state, which Reset replaces.
 */
#include "player/PointerCaptureNativeInterface.h"

#include "engine/Log.h"
#include "engine/platform/JavaBridge.h"

#include <exception>
#include <string>

namespace km {

namespace {

struct InterfaceState
{
    JavaClass helperClass;
    // Records that Init was tried, not that it succeeded; helperClass tells the latter.
    bool initRan = false;
};

InterfaceState& State()
{
    static InterfaceState state;
    return state;
}

// A failing call is logged and answers nothing: capture simply does not happen.
JavaValue CallHelper(const char* method)
{
    const JavaClass& helper = State().helperClass;
    if (!helper)
        return {};
    try
    {
        return helper->Call(method);
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("PointerCaptureNativeInterface: ") + method + " failed: " + e.what());
        return {};
    }
}

// The held type must match T exactly, as std::get_if does not convert: an integer answer read as
// float gives 0. A failed call gives T{} too, so callers cannot tell it from a real zero or false.
template <typename T>
T Answer(const char* method)
{
    const JavaValue value = CallHelper(method);
    const T* answer = std::get_if<T>(&value);
    return answer ? *answer : T{};
}

} // namespace

void PointerCaptureNativeInterface::Init()
{
    InterfaceState& state = State();
    if (state.initRan)
        return;
    // Set before the attempt, so a failed one is not repeated, nor its error logged again, until
    // Reset.
    state.initRan = true;
    Log::Message("PointerCaptureNativeInterface: Initializing Android PointerCaptureHelper.");
    try
    {
        state.helperClass = JavaBridge::FindClass(HelperClassName);
        if (!state.helperClass)
        {
            Log::Error(std::string("PointerCaptureNativeInterface: Java class ") + HelperClassName +
                       " not found; pointer capture is unavailable.");
            return;
        }
        // A desktop has no activity, and its capture class needs no context.
        JavaObject context;
        if (JavaObject activity = JavaBridge::CurrentActivity())
            context = JavaBridge::AsObject(activity->Call("getApplicationContext"), "getApplicationContext");
        // Without an activity the context is passed on empty.
        state.helperClass->Call("initialize", {context});
        Log::Message("PointerCaptureNativeInterface: Android PointerCaptureHelper initialized.");
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("PointerCaptureNativeInterface: Exception during initialization: ") + e.what());
        // The class may have been found before the exception came. Dropping it makes CallHelper
        // return early, so the polling in each frame does not call a helper that was never set up.
        state.helperClass = nullptr;
    }
}

// False before Init as well as after a failed one.
bool PointerCaptureNativeInterface::IsHelperAvailable() { return State().helperClass != nullptr; }

// The outcome of the call is discarded; isPointerCaptured tells whether capture took hold.
void PointerCaptureNativeInterface::beginCapture() { CallHelper("beginCapture"); }
void PointerCaptureNativeInterface::endCapture() { CallHelper("endCapture"); }
bool PointerCaptureNativeInterface::isPointerCaptured() { return Answer<bool>("isPointerCaptured"); }
float PointerCaptureNativeInterface::getLastDx() { return Answer<float>("getLastDx"); }
float PointerCaptureNativeInterface::getLastDy() { return Answer<float>("getLastDy"); }
int32_t PointerCaptureNativeInterface::getLastActionButton() { return Answer<int32_t>("getLastActionButton"); }
int32_t PointerCaptureNativeInterface::getLastButtonState() { return Answer<int32_t>("getLastButtonState"); }
float PointerCaptureNativeInterface::getLastVerticalScrollDelta() { return Answer<float>("getLastVerticalScrollDelta"); }

float PointerCaptureNativeInterface::getLastHorizontalScrollDelta()
{
    return Answer<float>("getLastHorizontalScrollDelta");
}

// Lets Init run again. The Java side is not told, so a capture in progress is not ended here.
void PointerCaptureNativeInterface::Reset() { State() = InterfaceState{}; }

} // namespace km

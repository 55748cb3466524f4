#pragma once

#include "engine/Engine.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace km {

// Runs the windowed loop (a 64 x 48 window, 0.02 s frames) with an
// environment variable set for the call, such as SDL_VIDEODRIVER=offscreen.
inline int32_t RunWindowed(const char* variable, const char* value, int32_t frames)
{
    const char* old = std::getenv(variable);
    const std::string saved = old ? old : "";
    setenv(variable, value, 1);
    // The window's context is held to what the game may rely on, as the GL suites are.
    setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
    setenv("MESA_GLSL_VERSION_OVERRIDE", "330", 0);
    EngineOptions options;
    options.headless = false;
    options.frames = frames;
    options.frameTime = 0.02f;
    options.width = 64;
    options.height = 48;
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable(); // the GL driver keeps a few bytes for the life of the process
#endif
    const int32_t result = Engine::Run(options);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    if (old)
        setenv(variable, saved.c_str(), 1);
    else
        unsetenv(variable);
    return result;
}

} // namespace km

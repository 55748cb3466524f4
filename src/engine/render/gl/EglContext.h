#pragma once

#include <memory>
#include <string>

namespace km {

enum class GLApi
{
    Desktop, // OpenGL 3.3 core
    ES,      // OpenGL ES 3.0
};

// An OpenGL context without a window or surface, on Mesa's surfaceless EGL
// platform (tests, off-screen capture). Current from creation until destroyed;
// draw into framebuffer objects (GLDevice::Screen::Offscreen).
class EglContext
{
public:
    // The context, or nullptr with the reason (and the EGL error) in `error`.
    static std::unique_ptr<EglContext> Create(GLApi api, std::string& error);
    // True when a surfaceless EGL display can be initialised here.
    static bool DisplayAvailable();
    // KM_GL_API=gles selects ES; anything else the desktop API.
    static GLApi ApiFromEnvironment();
    static const char* ApiName(GLApi api);

    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    GLApi api() const { return api_; }
    void MakeCurrent();

private:
    EglContext() = default;

    GLApi api_ = GLApi::Desktop;
    void* display_ = nullptr;
    void* context_ = nullptr;
};

} // namespace km

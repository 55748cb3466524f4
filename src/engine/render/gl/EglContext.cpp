/*
 * Opens Mesa's surfaceless EGL display and makes an OpenGL or OpenGL ES context current on it.
 * Create goes through library check, display, API binding, configuration, context and make-current
 * in that order; a failure puts its reason in `error` and returns null, except that a missing
 * configuration is tolerated. The object takes over the display before the later steps, so its
 * destructor also cleans up after a half-finished Create.
 */
#include "engine/render/gl/EglContext.h"

#include <epoxy/egl.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace km {

namespace {

std::string EglError(const char* what)
{
    // eglGetError also resets the error, so this must run right after the failing call and only
    // once. The code is printed as at least four hex digits, for example 0x3003.
    char code[16];
    std::snprintf(code, sizeof(code), "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

// Epoxy aborts the program when a library it dispatches to is missing, so
// the libraries are looked for first.
bool LibraryPresent(const char* name)
{
    void* handle = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

EGLDisplay OpenDisplay(std::string& error)
{
    if (!LibraryPresent("libEGL.so.1"))
    {
        error = "libEGL.so.1 is not installed";
        return EGL_NO_DISPLAY;
    }
    // Asked without a display, epoxy looks at the client extensions, which must be known before a
    // platform display can be requested.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base") ||
        !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
    {
        error = "EGL offers no surfaceless platform (EGL_MESA_platform_surfaceless; is libegl-mesa0 installed?)";
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
    {
        error = EglError("eglGetPlatformDisplayEXT");
        return EGL_NO_DISPLAY;
    }
    EGLint major = 0, minor = 0;
    // Initialising a display again is allowed and has no further effect, so DisplayAvailable can
    // probe while a context is alive.
    if (!eglInitialize(display, &major, &minor))
    {
        error = EglError("eglInitialize");
        return EGL_NO_DISPLAY;
    }
    return display;
}

} // namespace

bool EglContext::DisplayAvailable()
{
    std::string error;
    EGLDisplay display = OpenDisplay(error);
    // Not terminated: the display is shared with any context alive now.
    return display != EGL_NO_DISPLAY;
}

GLApi EglContext::ApiFromEnvironment()
{
    const char* api = std::getenv("KM_GL_API");
    // An unset variable gives null, which must not reach string_view. The match is exact, so
    // "GLES" selects the desktop API.
    return api && std::string_view(api) == "gles" ? GLApi::ES : GLApi::Desktop;
}

const char* EglContext::ApiName(GLApi api) { return api == GLApi::ES ? "OpenGL ES 3.0" : "OpenGL 3.3 core"; }

std::unique_ptr<EglContext> EglContext::Create(GLApi api, std::string& error)
{
    if (api == GLApi::ES && !LibraryPresent("libGLESv2.so.2"))
    {
        error = "libGLESv2.so.2 is not installed (libgles2)";
        return nullptr;
    }
    EGLDisplay display = OpenDisplay(error);
    if (display == EGL_NO_DISPLAY)
        return nullptr;
    std::unique_ptr<EglContext> context(new EglContext());
    context->api_ = api;
    context->display_ = display;
    // eglCreateContext makes a context for the API bound at that time, so this has to come first.
    if (!eglBindAPI(api == GLApi::ES ? EGL_OPENGL_ES_API : EGL_OPENGL_API))
    {
        error = EglError("eglBindAPI");
        return nullptr;
    }
    // The surface type would default to EGL_WINDOW_BIT; 0 keeps configurations without window
    // support in the choice.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE,
                                       api == GLApi::ES ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs == 0)
        config = EGL_NO_CONFIG_KHR; // surfaceless contexts need none
    const EGLint desktopAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext handle =
        eglCreateContext(display, config, EGL_NO_CONTEXT, api == GLApi::ES ? esAttributes : desktopAttributes);
    if (handle == EGL_NO_CONTEXT)
    {
        error = EglError(api == GLApi::ES ? "eglCreateContext (OpenGL ES 3.0)" : "eglCreateContext (OpenGL 3.3 core)");
        return nullptr;
    }
    // Stored before it is made current, so that the destructor also frees it when the next step
    // fails.
    context->context_ = handle;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, handle))
    {
        error = EglError("eglMakeCurrent without a surface");
        return nullptr;
    }
    return context;
}

void EglContext::MakeCurrent() { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }

EglContext::~EglContext()
{
    if (!display_)
        return;
    // A context that is still current would only be marked for deletion, so it is released first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_)
        eglDestroyContext(display_, context_);
    eglTerminate(display_);
}

} // namespace km

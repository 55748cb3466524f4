#pragma once

// One off-screen OpenGL 3.3 context (Mesa, surfaceless EGL) with a GL
// device for a whole benchmark run, and the built assets (shaders, fonts);
// `device` is null, with the reason in `error`, when there is none.
#include "engine/Paths.h"
#include "engine/render/Graphics.h"
#include "engine/render/gl/EglContext.h"
#include "engine/render/gl/GLDevice.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace km {

struct GLBenchContext
{
    std::unique_ptr<EglContext> context;
    std::unique_ptr<GLDevice> device;
    std::string error;

    static GLBenchContext& Get()
    {
        static GLBenchContext bench = [] {
            setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
            setenv("MESA_GLSL_VERSION_OVERRIDE", "330", 0);
            if (!std::getenv("KM_ASSETS_DIR")) // the bench binary sits in build/<preset>/bench
                Paths::SetAssetsPath(Paths::ExecutableFolder().parent_path() / "assets");
            GLBenchContext b;
            b.context = EglContext::Create(GLApi::Desktop, b.error);
            if (b.context)
            {
                b.device = std::make_unique<GLDevice>(GLDevice::Screen::Offscreen);
                Graphics::SetDevice(b.device.get());
                b.device->BeginFrame(256, 256);
            }
            return b;
        }();
        return bench;
    }
};

} // namespace km

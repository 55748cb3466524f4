#pragma once

#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/gl/EglContext.h"
#include "engine/render/gl/GLDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace km {

// A surfaceless EGL context of the API that ctest chose (KM_GL_API: the GL
// suites run once on OpenGL 3.3 core and once on ES 3.0) and a GL device
// drawing into an off-screen screen of 8 x 8, for a test's SetUp and
// TearDown. Without a context the test fails; it may skip only outside CI
// on a machine that has no EGL display at all (the caller checks
// IsSkipped() and HasFatalFailure() after Open).
class OffscreenGL
{
public:
    void Open()
    {
        const GLApi api = EglContext::ApiFromEnvironment();
        std::string error;
#if defined(__SANITIZE_ADDRESS__)
        // Mesa's shader compiler keeps a few allocations for the life of the
        // process; what the test allocates meanwhile is not leak-checked
        // (the headless tests check the same code without a driver).
        __lsan_disable();
        lsanDisabled_ = true;
#endif
        context_ = EglContext::Create(api, error);
        if (context_)
            device_ = std::make_unique<GLDevice>(GLDevice::Screen::Offscreen);
        if (!context_)
        {
            if (!std::getenv("CI") && !EglContext::DisplayAvailable())
                GTEST_SKIP() << "no EGL display on this machine: " << error;
            FAIL() << "cannot create an " << EglContext::ApiName(api) << " context: " << error;
        }
        ASSERT_EQ(device_->gles(), api == GLApi::ES);
        Graphics::SetDevice(device_.get());
        device_->BeginFrame(8, 8);
    }

    void Close()
    {
        Graphics::SetDevice(nullptr);
        device_.reset();
        context_.reset();
#if defined(__SANITIZE_ADDRESS__)
        if (lsanDisabled_)
            __lsan_enable();
        lsanDisabled_ = false;
#endif
    }

    GLDevice& device() { return *device_; }

private:
    bool lsanDisabled_ = false;
    std::unique_ptr<EglContext> context_;
    std::unique_ptr<GLDevice> device_;
};

// A test fixture drawing on an off-screen GL context: the context opens
// before each test, and the scene (with its meshes, textures and targets)
// is reset while the context still exists, before it closes.
template <class Fixture>
class OffscreenGLTest : public Fixture
{
protected:
    void SetUp() override { gl.Open(); }

    void TearDown() override
    {
        Engine::Reset();
        gl.Close();
    }

    OffscreenGL gl;
};

} // namespace km

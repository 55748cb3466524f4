#pragma once

#include "engine/Engine.h"
#include "engine/math/Color32.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/EglContext.h"
#include "engine/render/gl/GLDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace km {

// Each test gets a surfaceless EGL context of the API that ctest chose
// (KM_GL_API: this suite runs once on OpenGL 3.3 core and once on ES 3.0)
// and a GL device drawing into an off-screen screen of 8 x 8. Without a
// context the test fails; it may skip only outside CI on a machine that has
// no EGL display at all.
class GLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Reset();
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

    void TearDown() override
    {
        Graphics::SetDevice(nullptr);
        device_.reset();
        context_.reset();
        Engine::Reset();
#if defined(__SANITIZE_ADDRESS__)
        if (lsanDisabled_)
            __lsan_enable();
        lsanDisabled_ = false;
#endif
    }

    GLDevice& device() { return *device_; }

    // A shader from source, failing the test when it does not parse.
    static std::shared_ptr<Shader> MakeShader(const std::string& name, const std::string& source)
    {
        return Shader::Parse(name, source);
    }

    static std::string PixelText(const Color32& c)
    {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
               std::to_string(c.a) + ")";
    }

private:
    bool lsanDisabled_ = false;
    std::unique_ptr<EglContext> context_;
    std::unique_ptr<GLDevice> device_;
};

// Vertex colour from _Color; positions as given (identity camera: clip space).
inline const char* const SolidColorShader = R"(//! property _Color Color 1 1 1 1
//! cull Off
uniform vec4 _Color;
#ifdef VERTEX
void main() { gl_Position = km_MatrixVP * (km_ObjectToWorld * vec4(km_Position, 1.0)); }
#endif
#ifdef FRAGMENT
void main() { km_FragColor = _Color; }
#endif
)";

} // namespace km

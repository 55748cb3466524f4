#pragma once

#include "engine/Engine.h"
#include "engine/math/Color32.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Shader.h"
#include "OffscreenGL.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace km {

// Each test gets the off-screen GL context and device of OffscreenGL.
class GLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Reset();
        gl_.Open();
    }

    void TearDown() override
    {
        gl_.Close();
        Engine::Reset();
    }

    GLDevice& device() { return gl_.device(); }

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
    OffscreenGL gl_;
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

/*
 * Keeps the GLSL text of three shaders as string constants and turns each into a shared Shader on
 * the first call of its accessor. Lines starting with "//!" carry the properties and render state,
 * while VERTEX and FRAGMENT split one text into its two stages. Later calls return a reference to
 * the same object.
 */
#include "engine/render/BuiltinShaders.h"

#include "engine/render/Shader.h"

namespace km {

namespace {

// Pixel y runs down while clip y runs up, hence the two flips. On an 800 x 600 target with
// _GuiRect (0, 0, 200, 100), corner (0, 1) lands at clip (-1, 1), the top left. UVs aren't
// flipped, so _GuiUV counts from the texture's bottom.
constexpr const char* GuiSource = R"(//! property _MainTex 2D white
//! property _Color Color 1 1 1 1
//! property _GuiRect Vector 0 0 1 1
//! property _GuiUV Vector 0 0 1 1
//! blend SrcAlpha OneMinusSrcAlpha
//! zwrite Off
//! ztest Always
//! cull Off
//! queue Overlay
uniform vec4 _GuiRect;
uniform vec4 _GuiUV;
uniform vec4 _Color;
uniform sampler2D _MainTex;
KM_VARYING vec2 uv;
#ifdef VERTEX
void main()
{
    // km_Position spans 0..1; y = 1 is the rectangle's top edge.
    vec2 pixel = vec2(_GuiRect.x + km_Position.x * _GuiRect.z, _GuiRect.y + (1.0 - km_Position.y) * _GuiRect.w);
    gl_Position = vec4(pixel.x / km_ScreenParams.x * 2.0 - 1.0, 1.0 - pixel.y / km_ScreenParams.y * 2.0, 0.0, 1.0);
    uv = _GuiUV.xy + km_Position.xy * _GuiUV.zw;
}
#endif
#ifdef FRAGMENT
void main()
{
    km_FragColor = texture(_MainTex, uv) * _Color;
}
#endif
)";

// The colour comes with the vertices instead of a property, so quads of different tints can share
// one draw.
constexpr const char* GuiQuadsSource = R"(//! property _MainTex 2D white
//! blend SrcAlpha OneMinusSrcAlpha
//! zwrite Off
//! ztest Always
//! cull Off
//! queue Overlay
uniform sampler2D _MainTex;
KM_VARYING vec2 uv;
KM_VARYING vec4 tint;
#ifdef VERTEX
void main()
{
    gl_Position = km_MatrixVP * vec4(km_Position, 1.0);
    uv = km_UV0;
    tint = km_Color;
}
#endif
#ifdef FRAGMENT
void main()
{
    km_FragColor = texture(_MainTex, uv) * tint;
}
#endif
)";

// Has no blend line, unlike the two GUI shaders, and applies km_ObjectToWorld, so a matrix can
// place the quad.
constexpr const char* BlitCopySource = R"(//! property _MainTex 2D white
//! zwrite Off
//! ztest Always
//! cull Off
uniform sampler2D _MainTex;
KM_VARYING vec2 uv;
#ifdef VERTEX
void main()
{
    gl_Position = km_MatrixVP * (km_ObjectToWorld * vec4(km_Position, 1.0));
    uv = km_UV0;
}
#endif
#ifdef FRAGMENT
void main()
{
    km_FragColor = texture(_MainTex, uv);
}
#endif
)";

} // namespace

const std::shared_ptr<Shader>& BuiltinShaders::Gui()
{
    static const std::shared_ptr<Shader> shader = Shader::Parse("Hidden/Korvanmere/Gui", GuiSource);
    return shader;
}

const std::shared_ptr<Shader>& BuiltinShaders::GuiQuads()
{
    static const std::shared_ptr<Shader> shader = Shader::Parse("Hidden/Korvanmere/GuiQuads", GuiQuadsSource);
    return shader;
}

const std::shared_ptr<Shader>& BuiltinShaders::BlitCopy()
{
    static const std::shared_ptr<Shader> shader = Shader::Parse("Hidden/Korvanmere/BlitCopy", BlitCopySource);
    return shader;
}

} // namespace km

/*
 * Turns a shader and a keyword mask into a linked GL program and caches the result. Get looks the
 * variant up and, the first time, has Build compile both stages from the text StageSource puts
 * together, then has Introspect list the active uniforms and where their values come from. Errors
 * travel as exceptions from Compile and Build up to Get, which logs them and keeps the failed
 * entry. Everything except StageSource and InvalidateValues makes GL calls, so it needs a current
 * context.
 */
#include "engine/render/gl/GLPrograms.h"

#include "engine/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertyId.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <string_view>

namespace km {

namespace {

// These locations are fixed for every shader, so the vertex attributes have to be set up with the
// same numbers. KM_VARYING is `out` here and `in` in the fragment stage, so a shader can write
// `KM_VARYING vec2 uv;` once for both.
constexpr const char* VertexInputs = R"(layout(location = 0) in vec3 km_Position;
layout(location = 1) in vec3 km_Normal;
layout(location = 2) in vec4 km_Tangent;
layout(location = 3) in vec2 km_UV0;
layout(location = 4) in vec4 km_Color;
#define KM_VARYING out
)";

constexpr const char* FragmentOutputs = R"(layout(location = 0) out vec4 km_FragColor;
#define KM_VARYING in
)";

// Both stages declare all of these; the ones a shader leaves unused normally drop out at link time
// and are not listed by Introspect. A uniform added here also needs a row in the table there, or
// it is treated as a material property.
constexpr const char* BuiltinUniforms = R"(uniform mat4 km_ObjectToWorld;
uniform mat4 km_WorldToObject;
uniform mat4 km_MatrixV;
uniform mat4 km_MatrixP;
uniform mat4 km_MatrixVP;
uniform vec4 km_ScreenParams;
uniform vec4 km_CameraPosition;
uniform vec4 km_ProjectionParams;
uniform vec4 km_Ambient;
uniform vec4 km_Fog;
uniform vec4 km_FogColor;
uniform int km_DirectionalLightCount;
uniform vec4 km_DirectionalLightDirection[4];
uniform vec4 km_DirectionalLightColor[4];
uniform mat4 km_WorldToShadow;
uniform vec4 km_ShadowParams;
uniform sampler2D km_ShadowMap;
uniform float km_ReceiveShadows;
uniform int km_PointLightCount;
uniform vec4 km_PointLightPosition[8];
uniform vec4 km_PointLightColor[8];
)";

std::string InfoLog(GLuint object, bool program)
{
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero, and is 0 when there is no log; the minimum of 1
    // keeps a valid buffer in that case. A log of "abc\n" reports 5, and the loop below trims it
    // to "abc".
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    return log;
}

GLuint Compile(GLenum stage, const std::string& source, const Shader& shader)
{
    const GLuint object = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(object, 1, &text, nullptr);
    glCompileShader(object);
    GLint ok = 0;
    glGetShaderiv(object, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        // The log belongs to the shader object, so it has to be read before the object is deleted.
        const std::string log = InfoLog(object, false);
        glDeleteShader(object);
        throw std::runtime_error("Shader '" + shader.name() + "' " +
                                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage does not compile: " + log);
    }
    return object;
}

// A sampler type missing from this list gets no texture unit from Introspect.
bool IsSampler(GLenum type) { return type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_ARRAY || type == GL_SAMPLER_3D; }

// Uniforms and the values they take.
std::vector<GLUniform> Introspect(GLuint program)
{
    // Arrays are listed without "[0]", because the suffix is cut off before the names are
    // compared.
    static const std::pair<std::string_view, GLUniformSource> builtins[] = {
        {"km_ObjectToWorld", GLUniformSource::ObjectToWorld}, {"km_WorldToObject", GLUniformSource::WorldToObject},
        {"km_MatrixV", GLUniformSource::MatrixV},             {"km_MatrixP", GLUniformSource::MatrixP},
        {"km_MatrixVP", GLUniformSource::MatrixVP},           {"km_ScreenParams", GLUniformSource::ScreenParams},
        {"km_CameraPosition", GLUniformSource::CameraPosition},
        {"km_ProjectionParams", GLUniformSource::ProjectionParams},
        {"km_Ambient", GLUniformSource::Ambient},
        {"km_Fog", GLUniformSource::Fog},
        {"km_FogColor", GLUniformSource::FogColor},
        {"km_DirectionalLightCount", GLUniformSource::DirectionalLightCount},
        {"km_DirectionalLightDirection", GLUniformSource::DirectionalLightDirection},
        {"km_DirectionalLightColor", GLUniformSource::DirectionalLightColor},
        {"km_WorldToShadow", GLUniformSource::WorldToShadow},
        {"km_ShadowParams", GLUniformSource::ShadowParams},
        {"km_ShadowMap", GLUniformSource::ShadowMap},
        {"km_ReceiveShadows", GLUniformSource::ReceiveShadows},
        {"km_PointLightCount", GLUniformSource::PointLightCount},
        {"km_PointLightPosition", GLUniformSource::PointLightPosition},
        {"km_PointLightColor", GLUniformSource::PointLightColor},
    };
    std::vector<GLUniform> uniforms;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    int32_t nextUnit = 0;
    // glUniform1i acts on the program in use, so the program is bound for the sampler assignments
    // below.
    glUseProgram(program);
    for (GLint i = 0; i < count; ++i)
    {
        char buffer[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof(buffer), &length, &size, &type, buffer);
        std::string name(buffer, static_cast<size_t>(length));
        GLUniform uniform;
        uniform.location = glGetUniformLocation(program, name.c_str());
        if (uniform.location < 0)
            continue; // a member of a uniform block
        // Arrays are reported by their first element: "km_PointLightColor[0]" becomes
        // "km_PointLightColor", with 8 as its size. The location was already fetched with the full
        // name.
        if (name.size() > 3 && name.ends_with("[0]"))
            name.resize(name.size() - 3);
        uniform.type = type;
        uniform.count = size;
        uniform.source = GLUniformSource::Property;
        for (const auto& [builtin, source] : builtins)
            if (name == builtin)
                uniform.source = source;
        // Built-in names are matched first and keep propertyId -1. For the others a suffix is cut
        // off so that the id is the sampler's: "_MainTex_TexelSize" has 18 characters, loses 10
        // and leaves "_MainTex".
        if (uniform.source == GLUniformSource::Property)
        {
            if (name.ends_with("_MipBias"))
            {
                uniform.source = GLUniformSource::MipBias;
                name.resize(name.size() - 8);
            }
            else if (name.ends_with("_TexelSize"))
            {
                uniform.source = GLUniformSource::TexelSize;
                name.resize(name.size() - 10);
            }
            uniform.propertyId = ShaderPropertyId::Of(name);
        }
        if (IsSampler(type))
        {
            // Units count up from 0 in the order of the active uniforms, km_ShadowMap included.
            // The assignment is stored in the program, so it is made once here and drawing only
            // has to bind textures to these units.
            uniform.unit = nextUnit++;
            glUniform1i(uniform.location, uniform.unit);
        }
        uniforms.push_back(uniform);
    }
    // No program is in use afterwards, so a first Get also unbinds whatever the caller had bound.
    glUseProgram(0);
    return uniforms;
}

} // namespace

GLPrograms::~GLPrograms()
{
    // A variant whose Build threw still has name 0 and owns nothing in GL.
    for (auto& [key, program] : programs_)
        if (program->name)
            glDeleteProgram(program->name);
}

std::string GLPrograms::StageSource(const Shader& shader, uint64_t keywordMask, bool vertex, bool gles)
{
    // `#version` has to come before everything else in GLSL. The ES text sets precisions because
    // GLSL ES has no default for floats in fragment shaders, nor for array and 3D samplers.
    std::string text = gles ? "#version 300 es\n"
                              "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
                              "precision highp sampler2DArray;\nprecision highp sampler3D;\n#define KM_GLES 1\n"
                            : "#version 330 core\n";
    text += vertex ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n";
    const auto& keywords = shader.keywords();
    // Bit i of the mask stands for keywords[i]: mask 5 (binary 101) defines keywords 0 and 2. With
    // a 64-bit mask, a shader can have at most 64 keywords.
    for (size_t i = 0; i < keywords.size(); ++i)
        if (keywordMask & (uint64_t{1} << i))
            text += "#define " + keywords[i] + " 1\n";
    text += vertex ? VertexInputs : FragmentOutputs;
    text += BuiltinUniforms;
    text += "#line 1\n";
    text += shader.source();
    return text;
}

uint32_t GLPrograms::Build(const Shader& shader, uint64_t keywordMask, bool gles)
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, StageSource(shader, keywordMask, true, gles), shader);
    GLuint fragment = 0;
    try
    {
        fragment = Compile(GL_FRAGMENT_SHADER, StageSource(shader, keywordMask, false, gles), shader);
    }
    catch (...)
    {
        // Compile has cleaned up its own object, but the finished vertex shader would leak if the
        // fragment stage threw.
        glDeleteShader(vertex);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes away with the program, so both can
    // be released before the link result is known.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        const std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        throw std::runtime_error("Shader '" + shader.name() + "' does not link: " + log);
    }
    return program;
}

GLProgram& GLPrograms::Get(const Shader& shader, uint64_t keywordMask)
{
    // The lookup inserts an empty slot for a new key. Failed variants keep their slot too, so they
    // are neither compiled nor logged again. Programs are held by pointer, so a returned reference
    // stays valid when the map grows.
    auto& slot = programs_[Key{shader.id(), keywordMask}];
    if (slot)
        return *slot;
    slot = std::make_unique<GLProgram>();
    try
    {
        slot->name = Build(shader, keywordMask, gles_);
        slot->uniforms = Introspect(slot->name);
    }
    catch (const std::exception& e)
    {
        Log::Error(e.what());
        slot->failed = true;
    }
    return *slot;
}

void GLPrograms::InvalidateValues()
{
    for (auto& [key, program] : programs_)
    {
        // Zero is what a new GLProgram starts with, so these two fields look as if nothing had
        // been uploaded yet.
        program->lastMaterial = 0;
        program->cameraSerial = 0;
    }
}

} // namespace km

/*
 * Draws tinted, textured rectangles in screen pixels through one shader program and one reusable
 * four-vertex buffer. DrawTexture first passes the texture to Upload, which returns a cached GL
 * texture or refreshes it when the version differs, and then sets the state it needs before
 * drawing. BeginFrame advances the frame counter that Upload stamps on cache entries, and EndFrame
 * uses those stamps to delete entries left idle. The GL context must be current from construction
 * to destruction.
 */
#include "engine/render/GLRenderer.h"

#include "engine/Log.h"
#include "engine/render/Texture2D.h"

#include <epoxy/gl.h>

#include <array>
#include <stdexcept>
#include <string>

namespace km {

namespace {

// Textures not drawn for this many frames are released.
constexpr int32_t TextureIdleFrames = 600;

// On a screen 800 wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5. The y axis is flipped, so y = 0
// lands at +1, the top edge.
const char* const VertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
uniform vec2 screenSize;
out vec2 textureUv;
void main()
{
    // Pixels with the origin at the top-left to clip space.
    gl_Position = vec4(position.x / screenSize.x * 2.0 - 1.0, 1.0 - position.y / screenSize.y * 2.0, 0.0, 1.0);
    textureUv = uv;
}
)";

const char* const FragmentShader = R"(#version 330 core
in vec2 textureUv;
uniform sampler2D image;
uniform vec4 tint;
out vec4 colour;
void main()
{
    colour = texture(image, textureUv) * tint;
}
)";

// Returns a shader the caller must delete. On failure the log is read before the shader is
// deleted, since the log goes with it; a longer log is cut to the buffer's size.
GLuint CompileShader(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        std::array<char, 1024> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string("Shader does not compile: ") + log.data());
    }
    return shader;
}

} // namespace

GLRenderer::GLRenderer()
{
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, VertexShader);
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, FragmentShader);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // While attached, the shaders are only marked for deletion; GL frees them together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok)
        throw std::runtime_error("Shader program does not link");
    screenSizeLocation_ = glGetUniformLocation(program_, "screenSize");
    tintLocation_ = glGetUniformLocation(program_, "tint");

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Room for four vertices of four floats each (x, y, u, v). No data is given here because each
    // draw overwrites the whole buffer.
    glBufferData(GL_ARRAY_BUFFER, sizeof(float) * 16, nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    // The attribute pointer remembers the buffer bound at this moment, so the buffer must be bound
    // before it and the vertex array must be active to store it.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(float) * 4, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(float) * 4, reinterpret_cast<void*>(sizeof(float) * 2));
    glBindVertexArray(0);
}

GLRenderer::~GLRenderer()
{
    for (auto& [texture, cached] : textures_)
        glDeleteTextures(1, &cached.name);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
}

void GLRenderer::BeginFrame(int32_t screenWidth, int32_t screenHeight)
{
    ++frame_;
    // At least 1, because the vertex shader divides by the screen size.
    width_ = screenWidth > 0 ? screenWidth : 1;
    height_ = screenHeight > 0 ? screenHeight : 1;
    glViewport(0, 0, width_, height_);
}

void GLRenderer::Clear(const Color& color)
{
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

uint32_t GLRenderer::Upload(const Texture2D& texture)
{
    CachedTexture& cached = textures_[texture.id()];
    cached.lastUsedFrame = frame_;
    // An entry just created has name 0, which GL never hands out for a texture, so it always goes
    // on to the upload.
    if (cached.name != 0 && cached.version == texture.version())
        return cached.name;
    if (cached.name == 0)
        glGenTextures(1, &cached.name);
    glBindTexture(GL_TEXTURE_2D, cached.name);
    // Rows follow each other without padding, whatever alignment other code has left set.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Pixels run bottom row first, which is what OpenGL expects.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.GetPixels32().data());
    const GLint filter = texture.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps; without this
    // setting the texture would be incomplete and would not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const GLint wrap = texture.wrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Recorded after the upload, so that the next draw with the same version returns early.
    cached.version = texture.version();
    return cached.name;
}

void GLRenderer::DrawTexture(const Rect& screenRect, const Texture2D& texture, const Rect& uv, const Color& tint)
{
    const GLuint name = Upload(texture);
    const float left = screenRect.xMin(), right = screenRect.xMax();
    const float top = screenRect.yMin(), bottom = screenRect.yMax();
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    // Screen top gets the texture's upper edge.
    const float vertices[16] = {left, top, u0, v1, right, top, u1, v1, left, bottom, u0, v0, right, bottom, u1, v0};

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Without a depth test, later rectangles simply cover earlier ones, so call order decides what
    // is on top.
    glDisable(GL_DEPTH_TEST);
    glUseProgram(program_);
    glUniform2f(screenSizeLocation_, static_cast<float>(width_), static_cast<float>(height_));
    glUniform4f(tintLocation_, tint.r, tint.g, tint.b, tint.a);
    // The sampler uniform is never set and so keeps its default of 0, which means texture unit 0.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    glBindVertexArray(vertexArray_);
    // The vertex array does not restore this binding, so the buffer is bound again before its data
    // is replaced.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(vertices), vertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

void GLRenderer::EndFrame()
{
    // Uploads of textures no longer drawn (most likely freed) are released.
    std::erase_if(textures_, [&](auto& entry) {
        // A texture last drawn in frame 100 goes at the end of frame 700. If it is drawn again
        // later, Upload makes a new one.
        if (frame_ - entry.second.lastUsedFrame < TextureIdleFrames)
            return false;
        glDeleteTextures(1, &entry.second.name);
        return true;
    });
}

} // namespace km

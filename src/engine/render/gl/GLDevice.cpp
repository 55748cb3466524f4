/*
 * Carries out texture and mesh uploads, render targets, draws, GUI quads, copies and read-backs as
 * OpenGL calls on the current context. Uploads store device objects in maps keyed by resource id;
 * a draw then looks its mesh up there, picks a program by shader and variant mask, applies state
 * and uniforms, and issues the indexed draw. What GL has bound is mirrored in members so that
 * repeated settings are skipped, and code that goes around a mirror must restore or reset it. A
 * rising camera serial tells each program when its camera uniforms are out of date.
 */
#include "engine/render/gl/GLDevice.h"

#include "engine/Log.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/ShaderPropertyBlock.h"
#include "engine/render/ShaderPropertyId.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureArray.h"
#include "engine/render/VolumeTexture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace km {

namespace {

// Marks a vertex stream that a mesh lacks. Offset 0 cannot do so, because that is where the
// positions start.
constexpr size_t Absent = std::numeric_limits<size_t>::max();

GLenum BlendFactor(BlendMode mode)
{
    switch (mode)
    {
    case BlendMode::Zero: return GL_ZERO;
    case BlendMode::One: return GL_ONE;
    case BlendMode::DstColor: return GL_DST_COLOR;
    case BlendMode::SrcColor: return GL_SRC_COLOR;
    case BlendMode::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendMode::SrcAlpha: return GL_SRC_ALPHA;
    case BlendMode::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendMode::DstAlpha: return GL_DST_ALPHA;
    case BlendMode::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendMode::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
    case BlendMode::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    }
    // A value that no case names gets factor one. The switch has no default label, which lets a
    // compiler warn about a mode left out.
    return GL_ONE;
}

GLenum DepthFunction(CompareFunction function)
{
    // Indexed by the enum's numeric value, so the table must follow the order of CompareFunction's
    // enumerators. Reordering either one alone would silently swap depth tests.
    static constexpr GLenum functions[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                           GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return functions[static_cast<int>(function)];
}

GLint Wrap(TextureWrapMode mode)
{
    switch (mode)
    {
    case TextureWrapMode::Clamp: return GL_CLAMP_TO_EDGE;
    case TextureWrapMode::Mirror: return GL_MIRRORED_REPEAT;
    default: return GL_REPEAT;
    }
}

GLenum TargetOf(const Texture& texture)
{
    switch (texture.dimension())
    {
    case TextureDimension::Tex2DArray: return GL_TEXTURE_2D_ARRAY;
    case TextureDimension::Tex3D: return GL_TEXTURE_3D;
    default: return GL_TEXTURE_2D;
    }
}

// A scissor rectangle (pixels from the top-left) as the framebuffer's box
// from its bottom-left, edges rounded to whole pixels.
void SetScissorBox(const Rect& s, int32_t targetHeight)
{
    // Both edges are rounded, rather than one edge and the size, so that rectangles sharing an
    // edge meet on the same pixel: 10.4 to 20.6 becomes 10 to 21, and a neighbour starting at 20.6
    // starts at 21.
    const auto x0 = static_cast<GLint>(std::lround(s.xMin())), x1 = static_cast<GLint>(std::lround(s.xMax()));
    const auto y0 = static_cast<GLint>(std::lround(s.yMin())), y1 = static_cast<GLint>(std::lround(s.yMax()));
    glEnable(GL_SCISSOR_TEST);
    // In a target 600 high, rows 10 to 60 from the top give y = 600 - 60 = 540 and height 50.
    // glScissor raises an error for negative sizes, so an inverted rectangle becomes an empty box
    // that cuts everything away.
    glScissor(x0, targetHeight - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

} // namespace

// A context must be current before construction, since even the initialiser list asks epoxy which
// API is running. A version that is too low throws before this constructor generates textures or
// buffers.
GLDevice::GLDevice(Screen screen) : screen_(screen), programs_(!epoxy_is_desktop_gl())
{
    // epoxy_gl_version gives ten times the major number plus the minor, so OpenGL 3.3 is 33. The
    // error text for a desktop 3.1 context splits 31 into 3 and 1 again.
    const int version = epoxy_gl_version();
    caps_.gles = !epoxy_is_desktop_gl();
    if ((caps_.gles && version < 30) || (!caps_.gles && version < 33))
        throw std::runtime_error("OpenGL " + std::string(caps_.gles ? "ES 3.0" : "3.3") + " or later is needed; " +
                                 "the context offers " + std::to_string(version / 10) + "." +
                                 std::to_string(version % 10));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* versionText = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    caps_.deviceName = renderer ? renderer : "OpenGL";
    caps_.version = versionText ? versionText : "";
    // OpenGL 3.3 and ES 3.0 run every shader the game has (45); compute
    // shaders (GL 4.3, ES 3.1) lift it to 50.
    caps_.graphicsShaderLevel = (caps_.gles ? version >= 31 : version >= 43) ? 50 : 45;
    GLint arrayLayers = 0;
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &arrayLayers);
    caps_.supports2DArrayTextures = arrayLayers > 1;
    caps_.supports3DTextures = true;
    caps_.copyTextureSupport = true; // framebuffer blits
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    caps_.maxTextureSize = maxSize;
    // One means no anisotropic filtering. ApplySampler sends the anisotropy parameter only when
    // this is greater, so without the extension GL is not given an enum it does not know.
    caps_.maxAnisotropy = 1;
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
    {
        GLfloat maxAniso = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAniso);
        caps_.maxAnisotropy = static_cast<int32_t>(maxAniso);
    }

    // Scene space is left-handed: front faces wind clockwise on screen.
    glFrontFace(GL_CW);
    // Rows are packed without padding in both directions, matching the tight Color32 vectors that
    // the uploads pass and DoReadBack fills.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Values of vertex inputs a mesh lacks.
    glVertexAttrib4f(1, 0.0f, 0.0f, -1.0f, 0.0f);
    // These values belong to the context, not to a vertex array, so setting them once covers each
    // mesh whose array for that input is disabled. DoUpload feeds inputs 0 to 3, so input 4 stays
    // white for meshes; the GUI batch feeds it with the tint.
    glVertexAttrib4f(2, 1.0f, 0.0f, 0.0f, 1.0f);
    glVertexAttrib4f(3, 0.0f, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(4, 1.0f, 1.0f, 1.0f, 1.0f);
    CreateDefaultTextures();
    glGenFramebuffers(2, copyFramebuffers_.data());

    quad_ = std::make_unique<Mesh>();
    // The corners run bottom-left, top-left, top-right, bottom-right, which winds clockwise with y
    // up and so matches the front face set above. DoBlit and DoGui both draw this mesh.
    const Vector3 corners[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    const Vector2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    quad_->SetVertices(corners);
    quad_->SetUVs(uvs);
    const int32_t triangles[] = {0, 1, 2, 0, 2, 3};
    quad_->SetTriangles(triangles, 0);
    // Execute draws nothing for a mesh without a device copy, and the quad goes straight to
    // Execute, so it is uploaded here. The mask sets the lowest bit of each stream count: a count
    // of 5 would give 31, all five bits.
    DoUpload(*quad_, (1u << MeshStreamCount) - 1);
    guiMaterial_ = std::make_unique<Material>(BuiltinShaders::Gui());
    blitMaterial_ = std::make_unique<Material>(BuiltinShaders::BlitCopy());
    guiQuadsMaterial_ = std::make_unique<Material>(BuiltinShaders::GuiQuads());
    CreateGuiBuffers();
}

void GLDevice::CreateGuiBuffers()
{
    // Four vertices a quad leave room for 65536 / 4 = 16384 quads: the last one starts at vertex
    // 65532 and ends at 65535, the largest 16-bit index. DoGuiBatch splits longer lists into runs
    // of this length.
    guiIndexQuads_ = 65536 / 4; // 16-bit indices
    std::vector<uint16_t> indices(static_cast<size_t>(guiIndexQuads_) * 6);
    for (int32_t q = 0; q < guiIndexQuads_; ++q)
    {
        const auto base = static_cast<uint16_t>(q * 4);
        // Two triangles share the diagonal between corners 0 and 2. Quad 2, for example, gets 8,
        // 9, 10 and 8, 10, 11.
        const uint16_t pattern[6] = {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                     base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)};
        std::copy(std::begin(pattern), std::end(pattern), indices.begin() + static_cast<std::ptrdiff_t>(q) * 6);
    }
    glGenVertexArrays(1, &guiVertexArray_);
    glGenBuffers(1, &guiVertexBuffer_);
    glGenBuffers(1, &guiIndexBuffer_);
    // The vertex array records the attribute pointers, the buffers they read and the index buffer,
    // so it is bound before them. It is unbound last, so that later bindings do not change it.
    glBindVertexArray(guiVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, guiVertexBuffer_);
    // x y z, u v, r g b a
    constexpr GLsizei stride = 9 * sizeof(float);
    // Inputs 0 and 3 are positions and UVs as in DoUpload, and 4 is the colour; 1 and 2 stay
    // disabled and read the constants set in the constructor. A vertex takes 9 * 4 = 36 bytes,
    // with the UV at byte 12 and the tint at byte 20.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, guiIndexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// The context must still be current here. GL ignores the name 0 in these delete calls, which
// covers render targets without depth and a device that never made its off-screen screen. The
// built-in quad's buffers are in meshes_ and go with that loop.
GLDevice::~GLDevice()
{
    for (auto& [id, texture] : textures_)
        glDeleteTextures(1, &texture.name);
    for (auto& [id, mesh] : meshes_)
    {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    for (auto& [id, target] : targets_)
    {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteRenderbuffers(1, &target.depthBuffer);
    }
    glDeleteVertexArrays(1, &guiVertexArray_);
    glDeleteBuffers(1, &guiVertexBuffer_);
    glDeleteBuffers(1, &guiIndexBuffer_);
    glDeleteTextures(static_cast<GLsizei>(defaultTextures_.size()), defaultTextures_.data());
    glDeleteTextures(1, &defaultArray_);
    glDeleteTextures(1, &defaultVolume_);
    glDeleteFramebuffers(2, copyFramebuffers_.data());
    glDeleteFramebuffers(1, &screenFramebuffer_);
    glDeleteRenderbuffers(1, &screenColor_);
    glDeleteRenderbuffers(1, &screenDepth_);
}

void GLDevice::CreateDefaultTextures()
{
    // One row for each entry of defaultTextures_, which must not grow past these five. Row 0,
    // white, is what BindTexture gives a 2D sampler without a usable texture; the default array
    // and volume use row 1, opaque black.
    static constexpr uint8_t colors[5][4] = {
        {255, 255, 255, 255}, {0, 0, 0, 255}, {128, 128, 128, 255}, {128, 128, 255, 255}, {255, 0, 0, 255}};
    glGenTextures(static_cast<GLsizei>(defaultTextures_.size()), defaultTextures_.data());
    for (size_t i = 0; i < defaultTextures_.size(); ++i)
    {
        glBindTexture(GL_TEXTURE_2D, defaultTextures_[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, colors[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glGenTextures(1, &defaultArray_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, defaultArray_);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, 1, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, colors[1]);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &defaultVolume_);
    glBindTexture(GL_TEXTURE_3D, defaultVolume_);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, 1, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, colors[1]);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The binds above went straight to GL, so the record of what each unit holds is emptied and
    // the next BindTexture binds afresh.
    boundTextures_ = {};
}

// Binds for both reading and drawing, unless framebuffer_ already names this one. Code that binds
// a framebuffer directly has to bring GL and framebuffer_ back in step, or this check would skip a
// bind that is needed.
void GLDevice::BindFramebuffer(uint32_t framebuffer)
{
    if (framebuffer_ != framebuffer)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        framebuffer_ = framebuffer;
    }
}

// Gives the off-screen screen storage of the current screen size, and does nothing while that size
// stays the same. The GL names are made once; a resize only replaces the storage behind them.
void GLDevice::ResizeOffscreenScreen()
{
    if (screenBufferWidth_ == screenWidth() && screenBufferHeight_ == screenHeight())
        return;
    if (!screenFramebuffer_)
    {
        glGenFramebuffers(1, &screenFramebuffer_);
        glGenRenderbuffers(1, &screenColor_);
        glGenRenderbuffers(1, &screenDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, screenColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, screenWidth(), screenHeight());
    glBindRenderbuffer(GL_RENDERBUFFER, screenDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, screenWidth(), screenHeight());
    // Bound directly, with framebuffer_ set to match below. After a resize the screen's
    // framebuffer is therefore the current one, whatever was bound before.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, screenColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, screenDepth_);
    framebuffer_ = screenFramebuffer_;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("The off-screen framebuffer of " + std::to_string(screenWidth()) + " x " +
                                 std::to_string(screenHeight()) + " is incomplete");
    // Recorded only after the completeness check, so a size that failed is tried again at the next
    // frame instead of being taken as ready.
    screenBufferWidth_ = screenWidth();
    screenBufferHeight_ = screenHeight();
}

void GLDevice::DoBeginFrame()
{
    if (screen_ == Screen::Offscreen)
        ResizeOffscreenScreen();
}

// Finds the device record of a texture, making it and its GL name on first use. The target is
// fixed at that moment, since GL ties a name to the first target it is bound to.
GLDevice::GLTexture& GLDevice::CreateTexture(const Texture& texture, uint32_t target)
{
    GLTexture& gl = textures_[texture.id()];
    if (!gl.name)
    {
        glGenTextures(1, &gl.name);
        gl.target = target;
    }
    return gl;
}

// Sends filter, wrap, mip and anisotropy settings if the version last sent differs. glTexParameter
// acts on what the active unit has bound, so the caller must have bound this texture there first.
void GLDevice::ApplySampler(const Texture& texture, GLTexture& gl)
{
    if (gl.samplerVersion == texture.samplerVersion())
        return;
    // Mipmap filters are chosen only when there is more than one level. Bilinear then reads the
    // nearest level, while trilinear blends two. Magnification has no mipmap variants.
    const bool mips = texture.mipmapCount() > 1;
    GLint minFilter = GL_NEAREST, magFilter = GL_NEAREST;
    switch (texture.filterMode())
    {
    case FilterMode::Point: minFilter = mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST; break;
    case FilterMode::Bilinear:
        minFilter = mips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
        magFilter = GL_LINEAR;
        break;
    case FilterMode::Trilinear:
        minFilter = mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
        magFilter = GL_LINEAR;
        break;
    }
    glTexParameteri(gl.target, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(gl.target, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(gl.target, GL_TEXTURE_WRAP_S, Wrap(texture.wrapModeU()));
    glTexParameteri(gl.target, GL_TEXTURE_WRAP_T, Wrap(texture.wrapModeV()));
    if (gl.target == GL_TEXTURE_3D)
        glTexParameteri(gl.target, GL_TEXTURE_WRAP_R, Wrap(texture.wrapModeW()));
    // Without this limit a mipmap filter expects a chain down to 1 x 1, and a texture with fewer
    // levels would count as incomplete. A single level gives a limit of 0.
    glTexParameteri(gl.target, GL_TEXTURE_MAX_LEVEL, texture.mipmapCount() - 1);
    // Point sampling takes one texel: some drivers still filter an
    // anisotropic footprint with nearest filters, blending texels (and
    // reaching past clamped edges), so it never asks for anisotropy.
    if (caps_.maxAnisotropy > 1)
    {
        // The requested level is held between 1 and the device's limit: 16 on a device that allows
        // 8 gives 8, and 0 gives 1.
        const int32_t aniso = texture.filterMode() == FilterMode::Point
                                  ? 1
                                  : std::clamp(texture.anisoLevel(), 1, caps_.maxAnisotropy);
        glTexParameterf(gl.target, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<float>(aniso));
    }
    gl.samplerVersion = texture.samplerVersion();
}

// Sends all pixels of a texture from main memory to the device. A texture must be of the class
// that the case for its dimension casts to; render targets get their storage from DoCreateTarget
// instead. Layers and slices go up in one call because they lie one after another in the vector.
void GLDevice::DoUpload(const Texture& texture)
{
    const GLenum target = TargetOf(texture);
    const void* pixels = nullptr;
    bool updateMips = true;
    switch (texture.dimension())
    {
    case TextureDimension::Tex2D:
    {
        const auto& texture2d = static_cast<const Texture2D&>(texture);
        if (!texture2d.isReadable())
            return; // the pixels are gone; the device copy, if any, stays
        pixels = texture2d.GetPixels32().data();
        updateMips = texture2d.updatesMips();
        break;
    }
    case TextureDimension::Tex2DArray: pixels = static_cast<const TextureArray&>(texture).pixels().data(); break;
    case TextureDimension::Tex3D: pixels = static_cast<const VolumeTexture&>(texture).pixels().data(); break;
    }
    GLTexture& gl = CreateTexture(texture, target);
    // The transfer takes over unit 0, and the record for that unit is kept in step. A texture
    // bound there for a draw would be displaced, so uploads have to come before a draw's textures
    // are bound.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(target, gl.name);
    boundTextures_[0] = {target, gl.name};
    // With the same width, height and depth the existing storage is overwritten in place;
    // otherwise it is allocated anew.
    const bool sameSize = gl.width == texture.width() && gl.height == texture.height() && gl.depth == texture.depth();
    if (target == GL_TEXTURE_2D)
    {
        if (sameSize)
            glTexSubImage2D(target, 0, 0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        else
            glTexImage2D(target, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    else if (sameSize)
        glTexSubImage3D(target, 0, 0, 0, 0, texture.width(), texture.height(), texture.depth(), GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage3D(target, 0, GL_RGBA8, texture.width(), texture.height(), texture.depth(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels);
    gl.width = texture.width();
    gl.height = texture.height();
    gl.depth = texture.depth();
    // An allocation gives new contents to level 0 only, so the smaller levels are built after a
    // size change even if the texture asks not to update them. At an unchanged size, a texture
    // whose updatesMips() is false keeps the levels it had.
    if (texture.mipmapCount() > 1 && (updateMips || !sameSize))
        glGenerateMipmap(target);
    // Cleared so that ApplySampler sees a difference for a version other than 0 and sends the
    // settings again, including the level limit.
    gl.samplerVersion = 0;
    ApplySampler(texture, gl);
}

// Fills a 2D texture from separate rectangles instead of one whole picture. What they leave
// uncovered becomes zero, and where two overlap the later one in the list wins.
void GLDevice::DoUploadRegions(const Texture2D& texture, std::span<const TextureRegion> regions)
{
    GLTexture& gl = CreateTexture(texture, GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gl.name);
    boundTextures_[0] = {GL_TEXTURE_2D, gl.name};
    const int32_t width = texture.width(), height = texture.height();
    // A null pointer allocates storage with undefined contents, hence the clearing that follows.
    // The clearing also runs at an unchanged size, because the previous picture would otherwise
    // show between the regions.
    if (gl.width != width || gl.height != height || gl.depth != 1)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Transparent black in bands of rows, so that no whole picture is made in main memory.
    constexpr int32_t bandRows = 64;
    // A texture of 150 rows is cleared in bands at rows 0, 64 and 128, the last one 150 - 128 = 22
    // rows high. One with fewer than 64 rows needs a buffer of its own height only.
    const std::vector<Color32> zeros(static_cast<size_t>(width) * static_cast<size_t>(std::min(bandRows, height)));
    for (int32_t y = 0; y < height; y += bandRows)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, std::min(bandRows, height - y), GL_RGBA, GL_UNSIGNED_BYTE,
                        zeros.data());
    // Each region must hold at least width x height colours without gaps between rows, since GL
    // reads that many from its pointer.
    for (const TextureRegion& region : regions)
        if (region.rect.width > 0 && region.rect.height > 0)
            glTexSubImage2D(GL_TEXTURE_2D, 0, region.rect.x, region.rect.y, region.rect.width, region.rect.height,
                            GL_RGBA, GL_UNSIGNED_BYTE, region.pixels.data());
    gl.width = width;
    gl.height = height;
    gl.depth = 1;
    // Done after the last region, because the smaller levels are derived from level 0 as it stands
    // at this call.
    if (texture.mipmapCount() > 1)
        glGenerateMipmap(GL_TEXTURE_2D);
    gl.samplerVersion = 0;
    ApplySampler(texture, gl);
}

// Sends a mesh to the device, where bit i of `streams` marks stream i as changed. The vertex
// streams share one buffer, each stored whole after the one before, and the stored offsets
// describe that layout.
void GLDevice::DoUpload(const Mesh& mesh, uint32_t streams)
{
    GLMesh& gl = meshes_[mesh.id()];
    if (!gl.vertexArray)
    {
        glGenVertexArrays(1, &gl.vertexArray);
        glGenBuffers(1, &gl.vertexBuffer);
        glGenBuffers(1, &gl.indexBuffer);
    }
    // Bound before the index buffer and the attribute pointers, because GL stores both in the
    // vertex array that is bound at the time.
    glBindVertexArray(gl.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
    const auto count = static_cast<size_t>(mesh.vertexCount());
    // Streams of another length than the positions are left out.
    const size_t sizes[4] = {count * sizeof(Vector3), mesh.normals().size() == count ? count * sizeof(Vector3) : 0,
                             mesh.tangents().size() == count ? count * sizeof(Vector4) : 0,
                             mesh.uv().size() == count ? count * sizeof(Vector2) : 0};
    const void* data[4] = {mesh.vertices().data(), mesh.normals().data(), mesh.tangents().data(), mesh.uv().data()};
    std::array<size_t, 4> offsets{};
    size_t total = 0;
    // Streams that are present are packed without gaps. With 100 vertices and no tangents,
    // positions start at byte 0, normals at 1200 and UVs at 2400, the tangents are Absent and the
    // total is 3200.
    for (int i = 0; i < 4; ++i)
    {
        offsets[static_cast<size_t>(i)] = sizes[i] ? total : Absent;
        total += sizes[i];
    }
    // A changed vertex count, or a stream that appears or disappears, moves the offsets and calls
    // for a new layout. Otherwise only the marked streams are rewritten inside the buffer.
    const bool relayout = gl.vertexCount != mesh.vertexCount() || offsets != gl.offsets;
    if (relayout)
    {
        // This drops the old contents, which is why the loop further down then sends each present
        // stream, marked or not. An empty mesh still gets one byte of storage.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(total, 1)), nullptr, GL_STATIC_DRAW);
        static constexpr GLint components[4] = {3, 3, 4, 2};
        for (GLuint attribute = 0; attribute < 4; ++attribute)
        {
            if (offsets[attribute] == Absent)
                glDisableVertexAttribArray(attribute);
            else
            {
                glEnableVertexAttribArray(attribute);
                // Stride 0 means tightly packed values, and with a buffer bound the pointer
                // argument is a byte offset into it.
                glVertexAttribPointer(attribute, components[attribute], GL_FLOAT, GL_FALSE, 0,
                                      reinterpret_cast<const void*>(offsets[attribute]));
            }
        }
        gl.offsets = offsets;
        gl.vertexCount = mesh.vertexCount();
    }
    for (int i = 0; i < 4; ++i)
        if (sizes[i] && (relayout || (streams & (1u << i))))
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offsets[static_cast<size_t>(i)]),
                            static_cast<GLsizeiptr>(sizes[i]), data[i]);
    // Indices are replaced as a whole, so their number may change freely. Their type is stored
    // too, because Execute needs it for the draw call and for the byte offset of a submesh.
    if (streams & (1u << static_cast<int>(MeshStream::Indices)))
    {
        const bool wide = mesh.indexFormat() == IndexFormat::UInt32;
        const size_t bytes = wide ? mesh.indices32().size() * 4 : mesh.indices16().size() * 2;
        const void* indices = wide ? static_cast<const void*>(mesh.indices32().data()) : mesh.indices16().data();
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), bytes ? indices : nullptr,
                     GL_STATIC_DRAW);
        gl.indexType = wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    }
    glBindVertexArray(0);
}

// Makes the colour texture, framebuffer and optional depth buffer of a render target. If GL finds
// the framebuffer incomplete, all of them are deleted again and the result is false. An existing
// target with this id is replaced, since DoForget removes the old objects first.
bool GLDevice::DoCreateTarget(RenderTexture& target)
{
    DoForget(target.id());
    GLTexture& color = CreateTexture(target, GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color.name);
    boundTextures_[0] = {GL_TEXTURE_2D, color.name};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width(), target.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    color.width = target.width();
    color.height = target.height();
    color.depth = 1;
    ApplySampler(target, color);

    GLTarget& gl = targets_[target.id()];
    glGenFramebuffers(1, &gl.framebuffer);
    // Bound without touching framebuffer_, as it is needed only while its parts are attached.
    // Binding framebuffer_ after the status check puts the earlier one back.
    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.name, 0);
    if (target.depthBits() > 0)
    {
        glGenRenderbuffers(1, &gl.depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, gl.depthBuffer);
        // With a stencil, depth and stencil share one packed buffer and its combined attachment
        // point. Without one the buffer holds 16-bit depth, whatever number depthBits() gives.
        const bool stencil = target.hasStencil();
        glRenderbufferStorage(GL_RENDERBUFFER, stencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16, target.width(),
                              target.height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, gl.depthBuffer);
    }
    // Read before the earlier framebuffer returns, because the check examines the one that is
    // bound.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        Log::Error("Render texture '" + target.name() + "' of " + std::to_string(target.width()) + " x " +
                   std::to_string(target.height()) + " cannot be created (framebuffer status " +
                   std::to_string(status) + ")");
        DoForget(target.id());
        return false;
    }
    return true;
}

// Deletes what the device holds for an id; an unknown id leaves the maps as they are. A render
// target is found in two of them, its colour in textures_ and its framebuffer in targets_.
void GLDevice::DoForget(uint64_t resourceId)
{
    if (auto it = textures_.find(resourceId); it != textures_.end())
    {
        // GL may hand out a deleted name again. A unit still recorded with it would make
        // BindTexture skip the bind for a new texture that got the same number.
        for (auto& bound : boundTextures_)
            if (bound.second == it->second.name)
                bound = {};
        glDeleteTextures(1, &it->second.name);
        textures_.erase(it);
    }
    if (auto it = meshes_.find(resourceId); it != meshes_.end())
    {
        glDeleteVertexArrays(1, &it->second.vertexArray);
        glDeleteBuffers(1, &it->second.vertexBuffer);
        glDeleteBuffers(1, &it->second.indexBuffer);
        meshes_.erase(it);
    }
    if (auto it = targets_.find(resourceId); it != targets_.end())
    {
        // Deleting the bound framebuffer makes GL fall back to framebuffer 0, so the screen's own
        // one is bound first and framebuffer_ keeps matching GL.
        if (framebuffer_ == it->second.framebuffer)
            BindFramebuffer(screen_ == Screen::Offscreen ? screenFramebuffer_ : 0);
        glDeleteFramebuffers(1, &it->second.framebuffer);
        glDeleteRenderbuffers(1, &it->second.depthBuffer);
        targets_.erase(it);
    }
    programs_.InvalidateValues();
}

void GLDevice::SetViewport(const PixelRect& viewport)
{
    if (viewport_ != viewport)
    {
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        viewport_ = viewport;
    }
}

// Directs drawing to a render target, or to the screen for null and for a target that has no
// framebuffer on this device.
void GLDevice::DoSetTarget(RenderTexture* target)
{
    uint32_t framebuffer = screen_ == Screen::Offscreen ? screenFramebuffer_ : 0;
    if (target)
        if (auto it = targets_.find(target->id()); it != targets_.end())
            framebuffer = it->second.framebuffer;
    BindFramebuffer(framebuffer);
    SetViewport({0, 0, targetWidth(), targetHeight()});
    // Programs hold the target's size in their ScreenParams uniform, so the camera uniforms have
    // to be sent again.
    ++cameraSerial_;
}

// Stores the camera's matrices and scene values without sending them. Raising the serial makes
// each program take them at its next draw, so a program that sits out several cameras receives
// only the latest. A camera without uniforms gets default ones, not those of the camera before.
void GLDevice::DoBeginCamera(const CameraSetup& camera, const PixelRect& viewport)
{
    SetViewport(viewport);
    view_ = camera.view;
    projection_ = camera.projection;
    viewProjection_ = projection_ * view_;
    cameraUniforms_ = camera.uniforms ? *camera.uniforms : CameraUniforms{};
    ++cameraSerial_;
    if (camera.clear != ClearFlags::Nothing)
    {
        // glClear ignores the viewport but obeys the scissor box, so a camera covering part of the
        // target needs the box to spare the rest. A 400 x 300 viewport in an 800 x 600 target
        // clears only that quarter.
        const bool partial = viewport != PixelRect{0, 0, targetWidth(), targetHeight()};
        if (partial)
        {
            glEnable(GL_SCISSOR_TEST);
            glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
        }
        DoClear(camera.clear == ClearFlags::ColorAndDepth, true, camera.clearColor);
        if (partial)
            glDisable(GL_SCISSOR_TEST);
    }
}

void GLDevice::DoClear(bool color, bool depth, const Color& clearColor)
{
    GLbitfield mask = 0;
    if (color)
    {
        glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth)
    {
        // glClear obeys the depth mask. The last draw may have switched depth writes off, and the
        // depth clear would then do nothing.
        glDepthMask(GL_TRUE);
        glClearDepthf(1.0f);
        glClearStencil(0);
        mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        state_.reset(); // the depth mask changed behind the cache
    }
    if (mask)
        glClear(mask);
}

// Sets blending, depth and culling unless the same combination is already in force. The state is
// taken by value because twoSided changes its cull mode, and the changed copy is what is compared
// and stored, so a two-sided draw does not pass for a culled one.
void GLDevice::ApplyState(RenderState state, const DrawOverrides& overrides)
{
    const bool noDepth = overrides.noDepth;
    if (overrides.twoSided)
        state.cull = CullMode::Off;
    if (state_ && *state_ == state && stateNoDepth_ == noDepth)
        return;
    if (state.blends())
    {
        glEnable(GL_BLEND);
        glBlendFunc(BlendFactor(state.srcBlend), BlendFactor(state.dstBlend));
    }
    else
        glDisable(GL_BLEND);
    // Switching the depth test off also stops depth writes in GL. A state that always passes but
    // writes depth therefore keeps the test on; one that always passes and writes nothing can do
    // without it.
    const bool depthTest = !noDepth && !(state.zTest == CompareFunction::Always && !state.zWrite);
    if (depthTest)
    {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(DepthFunction(state.zTest));
    }
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(state.zWrite && !noDepth ? GL_TRUE : GL_FALSE);
    if (state.cull == CullMode::Off)
        glDisable(GL_CULL_FACE);
    else
    {
        glEnable(GL_CULL_FACE);
        glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    }
    state_ = state;
    stateNoDepth_ = noDepth;
}

// Puts a texture on a unit, with the target decided by the sampler's type. A texture that is null,
// not on the device or of another kind gives way to the default of the sampler's kind.
void GLDevice::BindTexture(int32_t unit, const Texture* texture, uint32_t samplerType)
{
    GLenum target = GL_TEXTURE_2D;
    GLuint name = defaultTextures_[0];
    if (samplerType == GL_SAMPLER_2D_ARRAY)
    {
        target = GL_TEXTURE_2D_ARRAY;
        name = defaultArray_;
    }
    else if (samplerType == GL_SAMPLER_3D)
    {
        target = GL_TEXTURE_3D;
        name = defaultVolume_;
    }
    if (texture)
    {
        auto it = textures_.find(texture->id());
        if (it != textures_.end() && it->second.target == target)
        {
            // Settings can change after an upload, and GL accepts them only for a texture bound on
            // the active unit. It is bound here with the record updated, so the comparison at the
            // end does not bind it a second time.
            if (it->second.samplerVersion != texture->samplerVersion())
            {
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
                glBindTexture(target, it->second.name);
                boundTextures_[static_cast<size_t>(unit)] = {target, it->second.name};
                ApplySampler(*texture, it->second);
            }
            name = it->second.name;
        }
    }
    auto& bound = boundTextures_[static_cast<size_t>(unit)];
    if (bound.first != target || bound.second != name)
    {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(target, name);
        bound = {target, name};
    }
}

// Feeds the uniforms of the program, which must already be in use. GL keeps uniform values inside
// each program, so the program's record tells what it still holds: material values are skipped
// when the same material version and globals version were sent last, and camera values while the
// serial is unchanged.
void GLDevice::ApplyUniforms(GLProgram& program, const Material& material, const Matrix4x4& matrix,
                             const DrawOverrides& overrides)
{
    const Shader& shader = *material.shader();
    // A draw with its own texture or properties cannot be judged by the material's version. It
    // sends all values, and the program then remembers no material, so the next draw replaces what
    // the overrides wrote.
    const bool plain = overrides.texture == nullptr && overrides.properties == nullptr;
    const bool valuesCurrent = program.lastMaterial == material.id() &&
                               program.lastMaterialVersion == material.version() &&
                               program.lastGlobals == ShaderGlobals::version() && plain;
    const bool cameraCurrent = program.cameraSerial == cameraSerial_;
    const CameraUniforms& scene = cameraUniforms_;
    static const DrawUniforms noDrawUniforms;
    const DrawUniforms& draw = overrides.uniforms ? *overrides.uniforms : noDrawUniforms;
    // The draw's own value first; then, for declared properties, the
    // material's value, else the default; for other uniforms the global value.
    auto valueOf = [&](int32_t propertyId) -> const ShaderValue* {
        if (overrides.properties)
            if (const ShaderValue* value = overrides.properties->Find(propertyId))
                return value;
        if (const ShaderProperty* property = shader.FindProperty(propertyId))
        {
            const ShaderValue* value = material.Find(propertyId);
            return value ? value : &property->defaultValue;
        }
        return ShaderGlobals::Find(propertyId);
    };
    // A texture given with the draw wins over the property block and the material; DoBlit and the
    // GUI methods use this for _MainTex. TexelSize and MipBias ask here too, so they follow the
    // same choice.
    auto textureOf = [&](int32_t propertyId) -> const Texture* {
        if (overrides.texture && propertyId == overrides.texturePropertyId)
            return overrides.texture;
        const ShaderValue* value = valueOf(propertyId);
        return value ? ShaderValueAs<Texture*>(*value) : nullptr;
    };
    // Global textures are uploaded first: an upload binds texture unit 0,
    // which must not happen once the units are set for this draw.
    for (const GLUniform& u : program.uniforms)
        if (u.unit >= 0 && u.source == GLUniformSource::Property && !shader.FindProperty(u.propertyId))
            if (const Texture* texture = textureOf(u.propertyId))
                EnsureResident(*texture);
    // Sends the smallest of the requested count, the uniform's declared length and the number of
    // values held: 6 lights for a uniform of 4 send 4. Elements beyond that keep their older
    // values.
    auto vectors = [](const GLUniform& u, const auto& values, int32_t count) {
        glUniform4fv(u.location, std::clamp(count, 0, std::min(u.count, static_cast<int32_t>(values.size()))),
                     &values[0].x);
    };
    for (const GLUniform& u : program.uniforms)
    {
        switch (u.source)
        {
        case GLUniformSource::ObjectToWorld: glUniformMatrix4fv(u.location, 1, GL_FALSE, matrix.values.data()); break;
        case GLUniformSource::WorldToObject:
            glUniformMatrix4fv(u.location, 1, GL_FALSE, matrix.inverse().values.data());
            break;
        case GLUniformSource::MatrixV:
            if (!cameraCurrent)
                glUniformMatrix4fv(u.location, 1, GL_FALSE, view_.values.data());
            break;
        case GLUniformSource::MatrixP:
            if (!cameraCurrent)
                glUniformMatrix4fv(u.location, 1, GL_FALSE, projection_.values.data());
            break;
        case GLUniformSource::MatrixVP:
            if (!cameraCurrent)
                glUniformMatrix4fv(u.location, 1, GL_FALSE, viewProjection_.values.data());
            break;
        case GLUniformSource::ScreenParams:
            if (!cameraCurrent)
            {
                // An 800 x 600 target gives (800, 600, 0.00125, 0.00167). The value depends on the
                // target, not only on the camera.
                const auto w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
                glUniform4f(u.location, w, h, 1.0f / w, 1.0f / h);
            }
            break;
        case GLUniformSource::CameraPosition:
        case GLUniformSource::ProjectionParams:
        case GLUniformSource::Ambient:
        case GLUniformSource::Fog:
        case GLUniformSource::FogColor:
        case GLUniformSource::ShadowParams:
            if (!cameraCurrent)
            {
                const Vector4 v = u.source == GLUniformSource::CameraPosition     ? scene.cameraPosition
                                  : u.source == GLUniformSource::ProjectionParams ? scene.projectionParams
                                  : u.source == GLUniformSource::Ambient          ? Vector4(scene.ambient)
                                  : u.source == GLUniformSource::Fog              ? scene.fog
                                  : u.source == GLUniformSource::FogColor         ? Vector4(scene.fogColor)
                                                                                  : scene.shadowParams;
                glUniform4f(u.location, v.x, v.y, v.z, v.w);
            }
            break;
        case GLUniformSource::DirectionalLightCount:
            if (!cameraCurrent)
                glUniform1i(u.location, scene.directionalLightCount);
            break;
        case GLUniformSource::DirectionalLightDirection:
            if (!cameraCurrent && scene.directionalLightCount > 0)
                vectors(u, scene.directionalLightDirection, scene.directionalLightCount);
            break;
        case GLUniformSource::DirectionalLightColor:
            if (!cameraCurrent && scene.directionalLightCount > 0)
                vectors(u, scene.directionalLightColor, scene.directionalLightCount);
            break;
        case GLUniformSource::WorldToShadow:
            if (!cameraCurrent)
                glUniformMatrix4fv(u.location, 1, GL_FALSE, scene.worldToShadow.values.data());
            break;
        case GLUniformSource::ShadowMap: BindTexture(u.unit, scene.shadowMap, u.type); break;
        // Draw uniforms can differ between two draws of one material under one camera, so neither
        // check covers them. A draw without any gets the default set, which replaces what the
        // previous draw left in the program.
        case GLUniformSource::ReceiveShadows: glUniform1f(u.location, draw.receiveShadows ? 1.0f : 0.0f); break;
        case GLUniformSource::PointLightCount: glUniform1i(u.location, draw.pointLightCount); break;
        case GLUniformSource::PointLightPosition:
            if (draw.pointLightCount > 0)
                vectors(u, draw.pointLightPosition, draw.pointLightCount);
            break;
        case GLUniformSource::PointLightColor:
            if (draw.pointLightCount > 0)
                vectors(u, draw.pointLightColor, draw.pointLightCount);
            break;
        case GLUniformSource::MipBias:
        case GLUniformSource::TexelSize:
        {
            const Texture* texture = textureOf(u.propertyId);
            if (u.source == GLUniformSource::MipBias)
                glUniform1f(u.location, texture ? texture->mipMapBias() : 0.0f);
            else
            {
                // A 256 x 128 texture gives (1/256, 1/128, 256, 128). Without a texture all four
                // are 1.
                const float w = texture ? static_cast<float>(texture->width()) : 1.0f;
                const float h = texture ? static_cast<float>(texture->height()) : 1.0f;
                glUniform4f(u.location, 1.0f / w, 1.0f / h, w, h);
            }
            break;
        }
        case GLUniformSource::Property:
            // Texture units are shared by all programs, so they are looked at for each draw even
            // when the material's other values are current. BindTexture skips the GL calls if the
            // unit already holds the right texture.
            if (u.unit >= 0)
            {
                BindTexture(u.unit, textureOf(u.propertyId), u.type);
                break;
            }
            if (valuesCurrent)
                break;
            {
                // A uniform that has no value anywhere is still sent, converted from an empty
                // ShaderValue, so that it does not keep what an earlier material left in the
                // program.
                const ShaderValue* value = valueOf(u.propertyId);
                static const ShaderValue none;
                const ShaderValue& v = value ? *value : none;
                switch (u.type)
                {
                case GL_FLOAT: glUniform1f(u.location, ShaderValueAs<float>(v)); break;
                case GL_INT:
                case GL_BOOL: glUniform1i(u.location, ShaderValueAs<int32_t>(v)); break;
                case GL_FLOAT_VEC2:
                {
                    const Vector4 x = ShaderValueAs<Vector4>(v);
                    glUniform2f(u.location, x.x, x.y);
                    break;
                }
                case GL_FLOAT_VEC3:
                {
                    const Vector4 x = ShaderValueAs<Vector4>(v);
                    glUniform3f(u.location, x.x, x.y, x.z);
                    break;
                }
                case GL_FLOAT_VEC4:
                {
                    const Vector4 x = ShaderValueAs<Vector4>(v);
                    glUniform4f(u.location, x.x, x.y, x.z, x.w);
                    break;
                }
                case GL_FLOAT_MAT4:
                    glUniformMatrix4fv(u.location, 1, GL_FALSE, ShaderValueAs<Matrix4x4>(v).values.data());
                    break;
                default: break; // arrays and other types are fed by the code that declares them
                }
            }
            break;
        }
    }
    program.lastMaterial = plain ? material.id() : 0;
    program.lastMaterialVersion = material.version();
    program.lastGlobals = ShaderGlobals::version();
    program.cameraSerial = cameraSerial_;
}

// Gives the GL name of the program a material draws with, or 0 if it has no shader or the program
// failed. Shader and variant mask are chosen as in Execute, so the answer fits a later draw while
// the material stays the same.
uint32_t GLDevice::ProgramFor(const Material& material)
{
    if (!material.shader())
        return 0;
    GLProgram& program = programs_.Get(*material.shader(), material.VariantMask());
    return program.failed ? 0 : program.name;
}

// DoDraw, DoBlit and DoGui all end here. A mesh without a device copy or without vertices, or a
// failed program, draws nothing and raises no error. The material must have a shader.
void GLDevice::Execute(const Mesh& mesh, int32_t subMesh, const Material& material, const Matrix4x4& matrix,
                       const DrawOverrides& overrides)
{
    auto meshIt = meshes_.find(mesh.id());
    if (meshIt == meshes_.end() || meshIt->second.vertexCount <= 0)
        return;
    GLProgram& program = programs_.Get(*material.shader(), material.VariantMask());
    if (program.failed)
        return;
    if (program_ != program.name)
    {
        // This has to precede ApplyUniforms, because glUniform calls write to the program in use.
        glUseProgram(program.name);
        program_ = program.name;
    }
    ApplyState(material.renderState(), overrides);
    ApplyUniforms(program, material, matrix, overrides);
    const SubMesh& range = mesh.GetSubMesh(subMesh);
    const GLMesh& gl = meshIt->second;
    // glDrawElements wants a byte offset: a submesh starting at index 6 begins at byte 12 with
    // 16-bit indices and at byte 24 with 32-bit ones.
    const size_t indexSize = gl.indexType == GL_UNSIGNED_INT ? 4 : 2;
    glBindVertexArray(gl.vertexArray);
    glDrawElements(GL_TRIANGLES, range.indexCount, gl.indexType,
                   reinterpret_cast<const void*>(static_cast<size_t>(range.indexStart) * indexSize));
    glBindVertexArray(0);
}

void GLDevice::DoDraw(const DrawCall& draw)
{
    DrawOverrides overrides;
    // An empty block counts as none. Otherwise ApplyUniforms would not treat the draw as plain and
    // would send all material values again.
    overrides.properties = draw.properties && !draw.properties->empty() ? draw.properties : nullptr;
    overrides.uniforms = draw.uniforms;
    overrides.twoSided = draw.twoSided;
    Execute(*draw.mesh, draw.subMesh, *draw.material, draw.matrix, overrides);
}

// Draws the source over the whole current target, with a built-in material when none is given. The
// camera's matrices are swapped for an orthographic projection that stretches the unit quad from
// 0..1 over the viewport, then put back.
void GLDevice::DoBlit(const Texture& source, const Material* material)
{
    const Matrix4x4 view = view_, projection = projection_;
    view_ = Matrix4x4::identity();
    projection_ = Matrix4x4::Ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
    viewProjection_ = projection_;
    // Raised here so that the program takes the swapped matrices, and again after they are put
    // back, so that no program keeps them for the camera's further draws.
    ++cameraSerial_;
    // The viewport is not put back afterwards; it stays the whole target until something sets it
    // again.
    SetViewport({0, 0, targetWidth(), targetHeight()});
    DrawOverrides overrides;
    overrides.texturePropertyId = ShaderPropertyId::Of("_MainTex");
    overrides.texture = &source;
    overrides.noDepth = true;
    Execute(*quad_, 0, material ? *material : *blitMaterial_, Matrix4x4::identity(), overrides);
    view_ = view;
    projection_ = projection;
    viewProjection_ = projection_ * view_;
    ++cameraSerial_;
}

// Copies a rectangle between two device textures by a framebuffer blit. The source is attached to
// the first helper framebuffer here, and BlitIntoTexture attaches the target to the second. Render
// targets qualify as well, since DoCreateTarget records their colour as a 2D texture.
void GLDevice::DoCopy(const Texture& source, const PixelRect& region, const Texture& target, int32_t targetX,
                      int32_t targetY)
{
    auto from = textures_.find(source.id());
    auto to = textures_.find(target.id());
    if (from == textures_.end() || to == textures_.end() || from->second.target != GL_TEXTURE_2D ||
        to->second.target != GL_TEXTURE_2D)
    {
        Log::Error("Cannot copy '" + source.name() + "' to '" + target.name() + "': only 2D textures on the device copy");
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFramebuffers_[0]);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, from->second.name, 0);
    BlitIntoTexture(copyFramebuffers_[0], region, target, targetX, targetY);
}

void GLDevice::DoCopyFromScreen(const PixelRect& region, const Texture& target, int32_t targetX, int32_t targetY)
{
    BlitIntoTexture(screen_ == Screen::Offscreen ? screenFramebuffer_ : 0, region, target, targetX, targetY);
}

void GLDevice::BlitIntoTexture(uint32_t readFramebuffer, const PixelRect& region, const Texture& target,
                               int32_t targetX, int32_t targetY)
{
    auto to = textures_.find(target.id());
    if (to == textures_.end() || to->second.target != GL_TEXTURE_2D)
    {
        Log::Error("Cannot copy into '" + target.name() + "': only 2D textures on the device take copies");
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFramebuffers_[1]);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, to->second.name, 0);
    // Both rectangles have the same size and direction, so nothing is scaled or flipped. A 32 x 16
    // region at (10, 20) copied to (0, 0) reads from (10, 20) to (42, 36) and writes from (0, 0)
    // to (32, 16).
    glBlitFramebuffer(region.x, region.y, region.x + region.width, region.y + region.height, targetX, targetY,
                      targetX + region.width, targetY + region.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binding GL_FRAMEBUFFER sets the read and the draw side together, so GL again matches
    // framebuffer_, which the binds for the copy did not update.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

// Draws one GUI rectangle with the built-in quad. Rectangle, UV area and tint travel as values of
// the GUI material while mesh and matrix stay the same, so each call is a draw of its own;
// DoGuiBatch puts many quads into one.
void GLDevice::DoGui(const GuiDraw& gui)
{
    SetViewport({0, 0, targetWidth(), targetHeight()});
    if (screen_ == Screen::Window && !activeTarget())
        ++cameraSerial_; // the window may have been resized
    guiMaterial_->Set("_GuiRect", Vector4(gui.rect.x, gui.rect.y, gui.rect.width, gui.rect.height));
    guiMaterial_->Set("_GuiUV", Vector4(gui.uv.x, gui.uv.y, gui.uv.width, gui.uv.height));
    guiMaterial_->Set("_Color", gui.tint);
    if (gui.scissor)
        SetScissorBox(*gui.scissor, targetHeight());
    DrawOverrides overrides;
    overrides.texturePropertyId = ShaderPropertyId::Of("_MainTex");
    overrides.texture = gui.texture;
    overrides.noDepth = true;
    Execute(*quad_, 0, *guiMaterial_, Matrix4x4::identity(), overrides);
    // glClear and glBlitFramebuffer obey the scissor test too, so it must not stay on for the
    // calls that follow.
    if (gui.scissor)
        glDisable(GL_SCISSOR_TEST);
}

// Draws quads that share a style in list order, with their corners written to a vertex buffer in
// pixels. It repeats the steps of Execute itself, because the vertices come from the GUI buffers
// and the style can change blending and scissor.
void GLDevice::DoGuiBatch(const GuiQuadStyle& style, std::span<const GuiQuad> quads)
{
    const Material& material = style.material ? *style.material : *guiQuadsMaterial_;
    GLProgram& program = programs_.Get(*material.shader(), material.VariantMask());
    // Tested before the matrices are swapped, so a failed program leaves the camera as it was.
    if (program.failed)
        return;
    const int32_t width = targetWidth(), height = targetHeight();
    SetViewport({0, 0, width, height});
    // Pixel projection: (0, 0) is the target's top-left corner.
    const Matrix4x4 view = view_, projection = projection_;
    view_ = Matrix4x4::identity();
    // Bottom is the height and top is 0, so y grows downwards. In an 800 x 600 target, pixel (400,
    // 300) lands in the centre.
    projection_ = Matrix4x4::Ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1.0f, 1.0f);
    viewProjection_ = projection_;
    ++cameraSerial_;
    if (program_ != program.name)
    {
        glUseProgram(program.name);
        program_ = program.name;
    }
    DrawOverrides overrides;
    overrides.texturePropertyId = ShaderPropertyId::Of("_MainTex");
    overrides.texture = style.texture;
    overrides.noDepth = true;
    overrides.twoSided = true; // mirrored and flipped quads wind the other way
    RenderState state = material.renderState();
    // Only the built-in material follows the style's alphaBlend; a material given by the style
    // keeps its own blending. One and Zero replace the target's colour with the quad's.
    if (!style.material && !style.alphaBlend)
    {
        state.srcBlend = BlendMode::One;
        state.dstBlend = BlendMode::Zero;
    }
    ApplyState(state, overrides);
    ApplyUniforms(program, material, Matrix4x4::identity(), overrides);
    // The location is asked for once per program name. The answer -1 is remembered as well and
    // means that the program has no such active uniform.
    auto [location, added] = scissorRectLocations_.try_emplace(program.name, -1);
    if (added)
        location->second = glGetUniformLocation(program.name, "_ScissorRect");
    if (location->second >= 0)
    {
        // Sent as x, y, width and height from the top-left, unlike the box that glScissor takes.
        // Without a scissor it is the whole target, so a rectangle from an earlier batch does not
        // linger in the program.
        const Rect s = style.scissor.value_or(Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)));
        glUniform4f(location->second, s.xMin(), s.yMin(), s.xMax() - s.xMin(), s.yMax() - s.yMin());
        program.lastMaterial = 0; // the material's own value, if it has one, goes up again next time
    }
    if (style.scissor)
        SetScissorBox(*style.scissor, height);

    glBindVertexArray(guiVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, guiVertexBuffer_);
    // 20000 quads go out as runs of 16384 and 3616. Each run refills the vertex buffer from its
    // start, so the index buffer is read from its start as well.
    for (size_t first = 0; first < quads.size(); first += static_cast<size_t>(guiIndexQuads_))
    {
        const size_t count = std::min(quads.size() - first, static_cast<size_t>(guiIndexQuads_));
        // Four corners of 9 floats each, so 100 quads need 3600 floats. The vector is a member and
        // keeps its capacity from one batch to the next.
        guiVertices_.resize(count * 4 * 9);
        float* v = guiVertices_.data();
        for (size_t i = 0; i < count; ++i)
        {
            const GuiQuad& q = quads[first + i];
            const float x0 = q.rect.x, x1 = q.rect.x + q.rect.width;
            const float y0 = q.rect.y, y1 = q.rect.y + q.rect.height;
            const float u0 = q.uv.x, u1 = q.uv.x + q.uv.width;
            const float vBottom = q.uv.y, vTop = q.uv.y + q.uv.height;
            // Top-left, top-right, bottom-right, bottom-left: the rect's top
            // edge shows the top of the UV rectangle.
            const float corners[4][4] = {{x0, y0, u0, vTop}, {x1, y0, u1, vTop}, {x1, y1, u1, vBottom}, {x0, y1, u0, vBottom}};
            for (const auto& c : corners)
            {
                *v++ = c[0];
                *v++ = c[1];
                *v++ = 0.0f;
                *v++ = c[2];
                *v++ = c[3];
                *v++ = q.tint.r;
                *v++ = q.tint.g;
                *v++ = q.tint.b;
                *v++ = q.tint.a;
            }
        }
        // Respecifying the buffer lets GL keep the previous run's vertices for a draw that has not
        // finished, instead of waiting for it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(guiVertices_.size() * sizeof(float)), guiVertices_.data(),
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
    }
    glBindVertexArray(0);
    if (style.scissor)
        glDisable(GL_SCISSOR_TEST);
    // With the camera's matrices back, the serial is raised once more; programs used here would
    // otherwise keep the pixel projection for later scene draws.
    view_ = view;
    projection_ = projection;
    viewProjection_ = projection_ * view_;
    ++cameraSerial_;
}

// Returns width x height pixels of the current target, bottom row first, with the rectangle
// counted from the bottom-left. Its sizes must not be negative, as they are cast to size_t for the
// allocation. Reading into main memory waits until the drawing before it is done.
std::vector<Color32> GLDevice::DoReadBack(const PixelRect& rect)
{
    std::vector<Color32> pixels(static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace km

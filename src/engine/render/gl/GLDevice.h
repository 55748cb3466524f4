#pragma once

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderUniforms.h"
#include "engine/render/gl/GLPrograms.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace km {

class Shader;

// The OpenGL backend: OpenGL 3.3 core or OpenGL ES 3.0, whichever the
// current context is (the same code serves both). Needs the context current
// for its whole life. The screen is the window's framebuffer, or, for
// off-screen contexts without one, a framebuffer of the device's own sized
// at each BeginFrame.
class GLDevice final : public GraphicsDevice
{
public:
    enum class Screen
    {
        Window,    // framebuffer 0
        Offscreen, // a framebuffer object made by the device
    };

    // Throws std::runtime_error when the context is below OpenGL 3.3 / ES 3.0.
    explicit GLDevice(Screen screen);
    ~GLDevice() override;

    const DeviceCaps& caps() const override { return caps_; }
    bool gles() const { return caps_.gles; }
    // The program a material draws with now (compiled on demand); 0 when it
    // does not compile.
    uint32_t ProgramFor(const Material& material);
    size_t compiledProgramCount() const { return programs_.size(); }

private:
    struct GLTexture
    {
        uint32_t name = 0;
        uint32_t target = 0;
        uint32_t samplerVersion = 0;
        int32_t width = 0;
        int32_t height = 0;
        int32_t depth = 0;
    };
    struct GLMesh
    {
        uint32_t vertexArray = 0;
        uint32_t vertexBuffer = 0;
        uint32_t indexBuffer = 0;
        int32_t vertexCount = -1;
        std::array<size_t, 4> offsets{}; // positions, normals, tangents, uvs; SIZE_MAX: absent
        uint32_t indexType = 0;
    };
    struct GLTarget
    {
        uint32_t framebuffer = 0;
        uint32_t depthBuffer = 0;
    };
    // State changes made for a draw that the material does not say.
    struct DrawOverrides
    {
        int32_t texturePropertyId = -1;
        const Texture* texture = nullptr;
        bool noDepth = false;
        const ShaderPropertyBlock* properties = nullptr;
        const DrawUniforms* uniforms = nullptr;
        bool twoSided = false;
    };

    void DoBeginFrame() override;
    void DoUpload(const Texture& texture) override;
    void DoUpload(const Mesh& mesh, uint32_t streams) override;
    void DoUploadRegions(const Texture2D& texture, std::span<const TextureRegion> regions) override;
    bool DoCreateTarget(RenderTexture& target) override;
    void DoForget(uint64_t resourceId) override;
    void DoSetTarget(RenderTexture* target) override;
    void DoBeginCamera(const CameraSetup& camera, const PixelRect& viewport) override;
    void DoClear(bool color, bool depth, const Color& clearColor) override;
    void DoDraw(const DrawCall& draw) override;
    void DoBlit(const Texture& source, const Material* material) override;
    void DoCopy(const Texture& source, const PixelRect& region, const Texture& target, int32_t targetX,
                int32_t targetY) override;
    void DoCopyFromScreen(const PixelRect& region, const Texture& target, int32_t targetX, int32_t targetY) override;
    // Blits a region of the read framebuffer into a 2D texture of the device.
    void BlitIntoTexture(uint32_t readFramebuffer, const PixelRect& region, const Texture& target, int32_t targetX,
                         int32_t targetY);
    void DoGui(const GuiDraw& gui) override;
    void DoGuiBatch(const GuiQuadStyle& style, std::span<const GuiQuad> quads) override;
    std::vector<Color32> DoReadBack(const PixelRect& rect) override;

    void Execute(const Mesh& mesh, int32_t subMesh, const Material& material, const Matrix4x4& matrix,
                 const DrawOverrides& overrides);
    void ApplyState(RenderState state, const DrawOverrides& overrides);
    void ApplyUniforms(GLProgram& program, const Material& material, const Matrix4x4& matrix,
                       const DrawOverrides& overrides);
    void BindTexture(int32_t unit, const Texture* texture, uint32_t samplerType);
    void ApplySampler(const Texture& texture, GLTexture& gl);
    GLTexture& CreateTexture(const Texture& texture, uint32_t target);
    void SetViewport(const PixelRect& viewport);
    void CreateDefaultTextures();
    void ResizeOffscreenScreen();
    void BindFramebuffer(uint32_t framebuffer);
    void CreateGuiBuffers();

    DeviceCaps caps_;
    Screen screen_;
    GLPrograms programs_;
    std::unordered_map<uint64_t, GLTexture> textures_;
    std::unordered_map<uint64_t, GLMesh> meshes_;
    std::unordered_map<uint64_t, GLTarget> targets_;
    // "white", "black", "gray", "bump", "red" 2D; a black array and volume.
    std::array<uint32_t, 5> defaultTextures_{};
    uint32_t defaultArray_ = 0;
    uint32_t defaultVolume_ = 0;
    std::unique_ptr<Mesh> quad_; // 0..1 square, uploaded directly
    std::unique_ptr<Material> guiMaterial_;
    std::unique_ptr<Material> blitMaterial_;

    // GUI quads: a streamed vertex buffer (position, UV, colour) and a fixed
    // index pattern for up to guiIndexQuads_ quads per draw.
    uint32_t guiVertexArray_ = 0;
    uint32_t guiVertexBuffer_ = 0;
    uint32_t guiIndexBuffer_ = 0;
    int32_t guiIndexQuads_ = 0;
    std::vector<float> guiVertices_;
    std::unique_ptr<Material> guiQuadsMaterial_;
    // Location of _ScissorRect per program (-1: not used).
    std::unordered_map<uint32_t, int32_t> scissorRectLocations_;

    // The screen of an off-screen device.
    uint32_t screenFramebuffer_ = 0;
    uint32_t screenColor_ = 0;
    uint32_t screenDepth_ = 0;
    int32_t screenBufferWidth_ = 0;
    int32_t screenBufferHeight_ = 0;
    std::array<uint32_t, 2> copyFramebuffers_{};

    // Camera and state caches.
    Matrix4x4 view_ = Matrix4x4::identity();
    Matrix4x4 projection_ = Matrix4x4::identity();
    Matrix4x4 viewProjection_ = Matrix4x4::identity();
    CameraUniforms cameraUniforms_;
    uint32_t cameraSerial_ = 1;
    uint32_t framebuffer_ = 0;
    PixelRect viewport_{-1, -1, -1, -1};
    uint32_t program_ = 0;
    std::optional<RenderState> state_;
    bool stateNoDepth_ = false;
    std::array<std::pair<uint32_t, uint32_t>, 32> boundTextures_{}; // (target, name) per unit
};

} // namespace km

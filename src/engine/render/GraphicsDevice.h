#pragma once

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/DeviceCaps.h"
#include "engine/render/DeviceCommand.h"
#include "engine/render/GuiQuad.h"
#include "engine/render/PixelRect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace km {

class Material;
class Mesh;
class RenderTexture;
class ShaderPropertyBlock;
class Texture;
class Texture2D;
struct CameraUniforms;
struct TextureRegion;
struct DrawUniforms;

// One sub-mesh drawn with a material and an object-to-world matrix.
struct DrawCall
{
    const Mesh* mesh = nullptr;
    int32_t subMesh = 0;
    const Material* material = nullptr;
    Matrix4x4 matrix = Matrix4x4::identity();
    uint32_t object = 0;
    int32_t layer = 0;
    // Values of this draw over the material's, or nullptr.
    const ShaderPropertyBlock* properties = nullptr;
    // Point lights and shadow receiving, or nullptr (no point lights).
    const DrawUniforms* uniforms = nullptr;
    // Drawn with culling off whatever the material says (two-sided shadow casters).
    bool twoSided = false;
};

// A textured rectangle of the 2D pass, in pixels from the target's top-left;
// UVs from the texture's bottom-left (a negative size mirrors).
struct GuiDraw
{
    int32_t depth = 0;
    Rect rect;
    const Texture* texture = nullptr;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    Color tint = Color::white();
    std::optional<Rect> scissor;
};

// What a camera sets before its draws.
struct CameraSetup
{
    uint32_t camera = 0;
    RenderTexture* target = nullptr;
    // Width 0: the whole target.
    PixelRect viewport;
    ClearFlags clear = ClearFlags::ColorAndDepth;
    Color clearColor = Color::black();
    int32_t mask = -1;
    Matrix4x4 view = Matrix4x4::identity();
    Matrix4x4 projection = Matrix4x4::identity();
    // Lights, fog and shadows of the scene, or nullptr (unlit).
    const CameraUniforms* uniforms = nullptr;
};

// The graphics device: resources and commands. This front end keeps track of
// which resources the device holds (uploading them when they changed),
// records every command into the command log when one is attached, and hands
// the work to the backend (GL, or the recorder that keeps it on the CPU).
// Main thread only.
class GraphicsDevice
{
public:
    GraphicsDevice();
    virtual ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    virtual const DeviceCaps& caps() const = 0;

    // A frame drawn onto a screen of this size; the screen becomes the target.
    void BeginFrame(int32_t screenWidth, int32_t screenHeight);
    void EndFrame();
    int32_t screenWidth() const { return screenWidth_; }
    int32_t screenHeight() const { return screenHeight_; }

    // Commands are appended to the log while one is attached (nullptr detaches).
    void SetCommandLog(std::vector<DeviceCommand>* log) { log_ = log; }

    // Uploads the texture's pixels now (Texture2D::Upload calls this).
    void UploadTexture(const Texture& texture);
    // Uploads a texture without CPU pixels as transparent black with the
    // regions over it (Texture2D::UploadRegions calls this).
    void UploadTextureRegions(const Texture2D& texture, std::span<const TextureRegion> regions);
    // Creates a render target's buffers; false when the device cannot.
    bool CreateTarget(RenderTexture& target);
    // True when the device holds the resource as it is now.
    bool IsResident(const Texture& texture) const;
    // Bytes of the textures, render targets and meshes the device holds.
    int64_t residentBytes() const { return residentBytes_; }
    // Drops the device's copy of a resource.
    void Forget(uint64_t resourceId);
    // Drops the copies every device holds (resources call this when destroyed).
    static void ReleaseEverywhere(uint64_t resourceId);
    // Tells every device that a resource it marked to read later
    // (GpuResource::MarkReadLater) is about to change or go.
    static void WillChangeEverywhere(uint64_t resourceId);

    // The target drawn into; nullptr is the screen.
    RenderTexture* activeTarget() const { return activeTarget_; }
    void SetTarget(RenderTexture* target);
    int32_t targetWidth() const;
    int32_t targetHeight() const;

    void BeginCamera(const CameraSetup& camera);
    void Clear(bool color, bool depth, const Color& clearColor);
    // Does nothing for a missing mesh or material, or a sub-mesh out of range.
    void Draw(const DrawCall& draw);
    // Draws `source` over the whole of `target` (nullptr: the screen) with the
    // material (its _MainTex is the source), or copies it without one. The
    // target stays active afterwards.
    void Blit(const Texture& source, RenderTexture* target, const Material* material);
    // Copies a region of pixels between textures of the device.
    void Copy(const Texture& source, const PixelRect& region, const Texture& target, int32_t targetX, int32_t targetY);
    // Copies a region of the screen's pixels (rows from the bottom, clipped
    // to the screen) into a texture of the device; recorded as a copy from
    // target 0.
    void CopyFromScreen(const PixelRect& region, const Texture& target, int32_t targetX, int32_t targetY);
    void DrawGui(const GuiDraw& gui);
    // Queues quads of the 2D pass into the active target. Quads queued one
    // after another with the same style (and the texture unchanged) are drawn
    // together in one draw when another style comes, when any other command
    // is given, or at FlushGui. The texture must live until then: one
    // destroyed first takes its queued quads with it (with a warning). The
    // material is copied, so it may go at once.
    void DrawGuiQuads(const GuiQuadStyle& style, std::span<const GuiQuad> quads);
    void DrawGuiQuad(const GuiQuadStyle& style, const GuiQuad& quad) { DrawGuiQuads(style, {&quad, 1}); }
    // Draws the queued GUI quads now.
    void FlushGui();
    // GUI draws made for queued quads since the frame began.
    int32_t guiBatchCount() const { return guiBatchCount_; }
    // Meshes drawn since the frame began (shadow and depth passes included),
    // and the vertices they submitted (their sub-meshes' indices).
    int32_t drawCount() const { return drawCount_; }
    int64_t verticesSubmitted() const { return verticesSubmitted_; }
    // Pixels of the active target, rows bottom-up; the rect is clipped to it.
    std::vector<Color32> ReadBack(PixelRect rect);

protected:
    // Backends: called after the front end has logged the command.
    virtual void DoBeginFrame() {}
    virtual void DoEndFrame() {}
    virtual void DoUpload(const Texture& texture) = 0;
    virtual void DoUploadRegions(const Texture2D& texture, std::span<const TextureRegion> regions) = 0;
    // `streams`: bit i set when MeshStream i changed since the last upload.
    virtual void DoUpload(const Mesh& mesh, uint32_t streams) = 0;
    virtual bool DoCreateTarget(RenderTexture& target) = 0;
    virtual void DoForget(uint64_t resourceId) = 0;
    // The resource's contents are about to change or go: read them now if needed.
    virtual void DoWillChange(uint64_t) {}
    virtual void DoSetTarget(RenderTexture* target) = 0;
    virtual void DoBeginCamera(const CameraSetup& camera, const PixelRect& viewport) = 0;
    virtual void DoClear(bool color, bool depth, const Color& clearColor) = 0;
    virtual void DoDraw(const DrawCall& draw) = 0;
    virtual void DoBlit(const Texture& source, const Material* material) = 0;
    virtual void DoCopy(const Texture& source, const PixelRect& region, const Texture& target, int32_t targetX,
                        int32_t targetY) = 0;
    virtual void DoCopyFromScreen(const PixelRect& region, const Texture& target, int32_t targetX,
                                  int32_t targetY) = 0;
    virtual void DoGui(const GuiDraw& gui) = 0;
    // One run of quads with one style, in the active target.
    virtual void DoGuiBatch(const GuiQuadStyle& style, std::span<const GuiQuad> quads) = 0;
    virtual std::vector<Color32> DoReadBack(const PixelRect& rect) = 0;

    // Uploads the resource when the device does not hold it as it is now.
    void EnsureResident(const Texture& texture);
    void EnsureResident(const Mesh& mesh);
    // Every texture the material sets for a property its shader declares.
    void EnsureTexturesResident(const Material& material);
    void EnsureTexturesResident(const ShaderPropertyBlock& properties);

private:
    struct Residency
    {
        uint32_t version = 0;
        std::array<uint32_t, 5> streams{};
        int64_t bytes = 0;
    };
    void SetBytes(Residency& residency, int64_t bytes);
    // GUI quads waiting to be drawn in one batch.
    struct PendingGui
    {
        GuiQuadStyle style;
        uint64_t textureId = 0;
        uint32_t textureVersion = 0;
        uint64_t materialId = 0;
        uint32_t materialVersion = 0;
        std::unique_ptr<Material> material; // the copy drawn with
        std::vector<GuiQuad> quads;
    };
    void Record(DeviceCommand command);
    bool Logging() const { return log_ != nullptr; }
    bool Continues(const GuiQuadStyle& style) const;

    PendingGui gui_;
    int32_t guiBatchCount_ = 0;
    int32_t drawCount_ = 0;
    int64_t verticesSubmitted_ = 0;

    std::vector<DeviceCommand>* log_ = nullptr;
    std::unordered_map<uint64_t, Residency> resident_;
    int64_t residentBytes_ = 0;
    RenderTexture* activeTarget_ = nullptr;
    uint64_t activeTargetId_ = 0;
    int32_t screenWidth_ = 1;
    int32_t screenHeight_ = 1;
};

} // namespace km

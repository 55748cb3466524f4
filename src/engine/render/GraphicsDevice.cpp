/*
 * Implements the device-independent half of drawing: public calls settle order, uploads, logging
 * and counters, then hand the real work to the Do... methods. Before a resource is used, its
 * version is compared with the one in resident_, and it is uploaded only when they differ. GUI
 * quads wait in gui_ and are merged while their style stays the same; operations that depend on
 * drawing order flush them first. Resources reach all devices through a shared list of live ones,
 * so their changes and destruction are noticed here.
 */
#include "engine/render/GraphicsDevice.h"

#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderUniforms.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertyBlock.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace km {

namespace {

std::vector<GraphicsDevice*>& LiveDevices()
{
    // Holds plain pointers without owning them; the constructor adds a device and the destructor
    // removes it. The list is complete before the first device is, so it also outlives devices
    // with static lifetime.
    static std::vector<GraphicsDevice*> devices;
    return devices;
}

UploadKind KindOf(const Texture& texture)
{
    // Tested first, because a render target also has a dimension and would otherwise be reported
    // as an ordinary texture.
    if (texture.isRenderTarget())
        return UploadKind::RenderTexture;
    switch (texture.dimension())
    {
    case TextureDimension::Tex2DArray: return UploadKind::TextureArray;
    case TextureDimension::Tex3D: return UploadKind::VolumeTexture;
    default: return UploadKind::Texture2D;
    }
}

// Adds up the sizes of the streams whose bits are set; an empty stream adds nothing. As an
// example, 300 indices in UInt16 format count as 600 bytes.
int64_t StreamBytes(const Mesh& mesh, uint32_t streams)
{
    int64_t bytes = 0;
    if (streams & (1u << static_cast<int>(MeshStream::Positions)))
        bytes += static_cast<int64_t>(mesh.vertices().size() * sizeof(Vector3));
    if (streams & (1u << static_cast<int>(MeshStream::Normals)))
        bytes += static_cast<int64_t>(mesh.normals().size() * sizeof(Vector3));
    if (streams & (1u << static_cast<int>(MeshStream::Tangents)))
        bytes += static_cast<int64_t>(mesh.tangents().size() * sizeof(Vector4));
    if (streams & (1u << static_cast<int>(MeshStream::Uvs)))
        bytes += static_cast<int64_t>(mesh.uv().size() * sizeof(Vector2));
    if (streams & (1u << static_cast<int>(MeshStream::Indices)))
        bytes += static_cast<int64_t>(mesh.indexCount()) * (mesh.indexFormat() == IndexFormat::UInt16 ? 2 : 4);
    return bytes;
}

} // namespace

GraphicsDevice::GraphicsDevice() { LiveDevices().push_back(this); }

GraphicsDevice::~GraphicsDevice() { std::erase(LiveDevices(), this); }

// Uses log_ without a check, so callers ask Logging() first. That also spares them building the
// command when nobody records.
void GraphicsDevice::Record(DeviceCommand command) { log_->push_back(std::move(command)); }

void GraphicsDevice::BeginFrame(int32_t screenWidth, int32_t screenHeight)
{
    // Quads queued between frames belong to no frame.
    gui_.quads.clear();
    guiBatchCount_ = 0;
    drawCount_ = 0;
    verticesSubmitted_ = 0;
    screenWidth_ = std::max(screenWidth, 1);
    screenHeight_ = std::max(screenHeight, 1);
    DoBeginFrame();
    // Set directly rather than through SetTarget, so the log gets no target command for the start
    // of a frame.
    activeTarget_ = nullptr;
    activeTargetId_ = 0;
    DoSetTarget(nullptr);
}

void GraphicsDevice::EndFrame()
{
    // The last batch has no later call to push it out, and the next BeginFrame would discard it.
    FlushGui();
    DoEndFrame();
}

// Uploads even when the current version is already resident; EnsureResident is the entry that
// checks first. Render targets have no pixels to send, so they are only created if needed.
void GraphicsDevice::UploadTexture(const Texture& texture)
{
    if (texture.isRenderTarget())
    {
        EnsureResident(texture);
        return;
    }
    if (Logging())
        Record(UploadCommand{KindOf(texture), texture.name(), texture.deviceBytes()});
    DoUpload(texture);
    // Noted only after the upload returns: if it throws, the old version stays on record and the
    // next use tries again.
    Residency& residency = resident_[texture.id()];
    residency.version = texture.version();
    SetBytes(residency, texture.deviceBytes());
}

void GraphicsDevice::UploadTextureRegions(const Texture2D& texture, std::span<const TextureRegion> regions)
{
    if (Logging())
        Record(UploadCommand{UploadKind::Texture2D, texture.name(), texture.deviceBytes()});
    DoUploadRegions(texture, regions);
    Residency& residency = resident_[texture.id()];
    // From here on the whole texture counts as current, so the regions must cover every change
    // since the last upload.
    residency.version = texture.version();
    SetBytes(residency, texture.deviceBytes());
}

void GraphicsDevice::SetBytes(Residency& residency, int64_t bytes)
{
    // Only the difference goes into the total: a resource growing from 100 to 160 bytes adds 60,
    // so repeated uploads are not counted twice.
    residentBytes_ += bytes - residency.bytes;
    residency.bytes = bytes;
}

bool GraphicsDevice::CreateTarget(RenderTexture& target)
{
    EnsureResident(target);
    // EnsureResident returns nothing, but it records the version only when creation succeeds, so
    // residency tells the outcome.
    return IsResident(target);
}

bool GraphicsDevice::IsResident(const Texture& texture) const
{
    auto it = resident_.find(texture.id());
    return it != resident_.end() && it->second.version == texture.version();
}

void GraphicsDevice::EnsureResident(const Texture& texture)
{
    auto it = resident_.find(texture.id());
    if (it != resident_.end() && it->second.version == texture.version())
        return;
    if (texture.isRenderTarget())
    {
        if (Logging())
            Record(UploadCommand{UploadKind::RenderTexture, texture.name(), texture.deviceBytes()});
        // A target that cannot be created gets no new record, so each later use tries again. The
        // cast down relies on isRenderTarget() being true for RenderTexture objects only.
        if (DoCreateTarget(const_cast<RenderTexture&>(static_cast<const RenderTexture&>(texture))))
        {
            Residency& residency = resident_[texture.id()];
            residency.version = texture.version();
            SetBytes(residency, texture.deviceBytes());
        }
        return;
    }
    UploadTexture(texture);
}

void GraphicsDevice::EnsureResident(const Mesh& mesh)
{
    Residency& residency = resident_[mesh.id()];
    if (residency.version == mesh.version())
        return;
    uint32_t streams = 0;
    // Compares stream by stream and collects the changed ones as bits: if only streams 0 and 3
    // differ, the mask is 1 + 8 = 9 and the others are not sent again.
    for (int32_t s = 0; s < MeshStreamCount; ++s)
        if (residency.streams[static_cast<size_t>(s)] != mesh.streamVersion(static_cast<MeshStream>(s)))
        {
            streams |= 1u << s;
            residency.streams[static_cast<size_t>(s)] = mesh.streamVersion(static_cast<MeshStream>(s));
        }
    residency.version = mesh.version();
    // The resident size counts the whole mesh, through a mask with every stream bit set, while the
    // upload record below counts only the streams being sent.
    SetBytes(residency, StreamBytes(mesh, (1u << MeshStreamCount) - 1));
    if (Logging())
        Record(UploadCommand{UploadKind::Mesh, mesh.name(), StreamBytes(mesh, streams)});
    DoUpload(mesh, streams);
}

void GraphicsDevice::EnsureTexturesResident(const Material& material)
{
    const Shader* shader = material.shader().get();
    if (!shader)
        return;
    // Walks what the shader declares, not what the material holds, so a texture set for a property
    // the shader lacks is not uploaded.
    for (const ShaderProperty& property : shader->properties())
    {
        if (property.type != ShaderPropertyType::Texture)
            continue;
        const ShaderValue* value = material.Find(property.id);
        if (Texture* texture = value ? ShaderValueAs<Texture*>(*value) : nullptr)
            EnsureResident(*texture);
    }
}

void GraphicsDevice::EnsureTexturesResident(const ShaderPropertyBlock& properties)
{
    // No shader is at hand here, so every value is tried and those that give no texture are passed
    // over.
    for (const auto& [id, value] : properties.values())
        if (Texture* texture = ShaderValueAs<Texture*>(value))
            EnsureResident(*texture);
}

void GraphicsDevice::Forget(uint64_t resourceId)
{
    // Waiting quads are dropped, not flushed, because the call comes from the resource's
    // destructor and drawing would use an object already being torn down. The warning covers only
    // a lost texture; quads bound for a destroyed target vanish with it.
    if (!gui_.quads.empty() && (resourceId == activeTargetId_ || resourceId == gui_.textureId))
    {
        if (resourceId == gui_.textureId)
            Log::Warning("A texture was destroyed before the GUI quads drawn with it; " +
                         std::to_string(gui_.quads.size()) + " quads are not drawn");
        gui_.quads.clear();
    }
    auto resident = resident_.find(resourceId);
    if (resident == resident_.end())
        return;
    residentBytes_ -= resident->second.bytes;
    resident_.erase(resident);
    if (activeTargetId_ == resourceId)
    {
        activeTarget_ = nullptr;
        activeTargetId_ = 0;
        // Switches to the screen before DoForget, so the device has left the target when it is
        // told to release its copy.
        DoSetTarget(nullptr);
    }
    DoForget(resourceId);
}

void GraphicsDevice::ReleaseEverywhere(uint64_t resourceId)
{
    for (GraphicsDevice* device : LiveDevices())
        device->Forget(resourceId);
}

void GraphicsDevice::WillChangeEverywhere(uint64_t resourceId)
{
    // Sent to every live device whether or not it holds a copy; each decides for itself what the
    // change means.
    for (GraphicsDevice* device : LiveDevices())
        device->DoWillChange(resourceId);
}

void GraphicsDevice::SetTarget(RenderTexture* target)
{
    // Waiting quads belong to the old target and must be drawn before it changes.
    FlushGui();
    if (Logging())
        Record(SetTargetCommand{target ? target->id() : 0});
    if (target)
        EnsureResident(*target);
    activeTarget_ = target;
    // The identifier is kept beside the pointer so that Forget can recognise the target without
    // touching an object that is being destroyed.
    activeTargetId_ = target ? target->id() : 0;
    DoSetTarget(target);
}

int32_t GraphicsDevice::targetWidth() const { return activeTarget_ ? activeTarget_->width() : screenWidth_; }
int32_t GraphicsDevice::targetHeight() const { return activeTarget_ ? activeTarget_->height() : screenHeight_; }

void GraphicsDevice::BeginCamera(const CameraSetup& camera)
{
    FlushGui();
    if (camera.target)
        EnsureResident(*camera.target);
    if (camera.uniforms && camera.uniforms->shadowMap)
        EnsureResident(*camera.uniforms->shadowMap);
    // Must be set before the viewport is worked out, because targetWidth() and targetHeight() read
    // the active target.
    activeTarget_ = camera.target;
    activeTargetId_ = camera.target ? camera.target->id() : 0;
    PixelRect viewport = camera.viewport;
    // An empty viewport stands for the whole target, or the whole screen when there is no target.
    if (viewport.width <= 0 || viewport.height <= 0)
        viewport = {0, 0, targetWidth(), targetHeight()};
    if (Logging())
        Record(BeginCameraCommand{camera.camera, activeTargetId_, viewport, camera.clear, camera.clearColor,
                                  camera.mask, camera.view, camera.projection});
    DoSetTarget(camera.target);
    DoBeginCamera(camera, viewport);
}

void GraphicsDevice::Clear(bool color, bool depth, const Color& clearColor)
{
    // Quads issued before the clear are drawn first, so that the clear wipes them as the caller's
    // order demands.
    FlushGui();
    if (Logging())
        Record(ClearCommand{color, depth, clearColor});
    DoClear(color, depth, clearColor);
}

void GraphicsDevice::Draw(const DrawCall& draw)
{
    FlushGui();
    // An incomplete call or a submesh out of range is skipped silently: it is neither logged nor
    // counted, though the waiting quads have been flushed by then.
    if (!draw.mesh || !draw.material || !draw.material->shader() || draw.subMesh < 0 ||
        draw.subMesh >= draw.mesh->subMeshCount())
        return;
    // Uploads come before the draw is recorded, so in the log they stand ahead of the draw that
    // needed them.
    EnsureResident(*draw.mesh);
    EnsureTexturesResident(*draw.material);
    if (draw.properties)
        EnsureTexturesResident(*draw.properties);
    if (Logging())
        Record(DrawCommand{draw.object, draw.mesh->id(), draw.mesh->name(), draw.subMesh, draw.material->id(),
                           draw.material->name(), draw.material->shader()->name(), draw.material->keywords(),
                           draw.material->renderQueue(), draw.layer, draw.matrix});
    ++drawCount_;
    // Counts indices, so a vertex shared by several triangles is counted once for each use.
    verticesSubmitted_ += draw.mesh->GetSubMesh(draw.subMesh).indexCount;
    DoDraw(draw);
}

void GraphicsDevice::Blit(const Texture& source, RenderTexture* target, const Material* material)
{
    FlushGui();
    // A material without a shader is treated as none, which makes the blit a plain copy.
    if (material && !material->shader())
        material = nullptr;
    EnsureResident(source);
    if (material)
        EnsureTexturesResident(*material);
    if (target)
        EnsureResident(*target);
    if (Logging())
        Record(BlitCommand{source.id(), target ? target->id() : 0, material ? material->name() : std::string()});
    // The blit's target stays active afterwards; later draws go there until another call changes
    // it.
    activeTarget_ = target;
    activeTargetId_ = target ? target->id() : 0;
    DoSetTarget(target);
    DoBlit(source, material);
}

void GraphicsDevice::Copy(const Texture& source, const PixelRect& region, const Texture& target, int32_t targetX,
                          int32_t targetY)
{
    FlushGui();
    EnsureResident(source);
    // The target needs a device copy too, since the device writes into that copy and the region
    // may cover only part of it.
    EnsureResident(target);
    if (Logging())
        Record(CopyCommand{source.id(), region, target.id(), targetX, targetY});
    DoCopy(source, region, target, targetX, targetY);
}

void GraphicsDevice::CopyFromScreen(const PixelRect& region, const Texture& target, int32_t targetX, int32_t targetY)
{
    FlushGui();
    EnsureResident(target);
    const int32_t x0 = std::clamp(region.x, 0, screenWidth_), y0 = std::clamp(region.y, 0, screenHeight_);
    // The lower bound x0 keeps the width from turning negative when the region lies off the
    // screen. With x = -10 and width 50 on a screen 800 wide, x0 is 0 and x1 is 40.
    const int32_t x1 = std::clamp(region.x + region.width, x0, screenWidth_);
    const int32_t y1 = std::clamp(region.y + region.height, y0, screenHeight_);
    const PixelRect clipped{x0, y0, x1 - x0, y1 - y0};
    // Moves the destination by the part cut off at the left and bottom: in that example 10 is
    // added to targetX, so the remaining pixels land where they would have without clipping.
    targetX += x0 - region.x;
    targetY += y0 - region.y;
    if (Logging())
        Record(CopyCommand{0, clipped, target.id(), targetX, targetY});
    if (clipped.width > 0 && clipped.height > 0)
        DoCopyFromScreen(clipped, target, targetX, targetY);
}

void GraphicsDevice::DrawGui(const GuiDraw& gui)
{
    // This draw is not batched, so earlier quads go out first to stay beneath it.
    FlushGui();
    if (gui.texture)
        EnsureResident(*gui.texture);
    if (Logging())
        Record(GuiCommand{gui.depth, gui.rect, gui.texture ? gui.texture->id() : 0,
                          gui.texture ? gui.texture->name() : std::string(), gui.uv, gui.tint, gui.scissor});
    DoGui(gui);
}

// Tells whether new quads may join the waiting batch. Identifiers and versions are compared, not
// just pointers, so a texture or material altered since the batch began starts a new one.
bool GraphicsDevice::Continues(const GuiQuadStyle& style) const
{
    const GuiQuadStyle& p = gui_.style;
    if (gui_.quads.empty() || p.depth != style.depth || p.alphaBlend != style.alphaBlend || p.scissor != style.scissor)
        return false;
    if ((style.texture ? style.texture->id() : 0) != gui_.textureId ||
        (style.texture && style.texture->version() != gui_.textureVersion))
        return false;
    if (!style.material)
        return gui_.materialId == 0;
    return style.material->id() == gui_.materialId && style.material->version() == gui_.materialVersion;
}

void GraphicsDevice::DrawGuiQuads(const GuiQuadStyle& style, std::span<const GuiQuad> quads)
{
    // Returns before touching the batch, so an empty or undrawable request does not split it.
    if (quads.empty() || (style.material && !style.material->shader()))
        return;
    if (!Continues(style))
    {
        FlushGui();
        gui_.style = style;
        gui_.textureId = style.texture ? style.texture->id() : 0;
        gui_.textureVersion = style.texture ? style.texture->version() : 0;
        if (style.material)
        {
            // The batch keeps its own copy of the material, so later edits by the caller do not
            // alter quads already queued. The copy is reused while identifier and version still
            // match.
            if (!gui_.material || gui_.materialId != style.material->id() ||
                gui_.materialVersion != style.material->version())
                gui_.material = std::make_unique<Material>(*style.material);
            // Records the identity of the caller's material, not of the copy, because Continues
            // compares against what callers pass in.
            gui_.materialId = style.material->id();
            gui_.materialVersion = style.material->version();
            gui_.style.material = gui_.material.get();
        }
        else
            gui_.materialId = 0;
        // Uploaded as it is now, before later changes to its pixels.
        if (style.texture)
            EnsureResident(*style.texture);
    }
    gui_.quads.insert(gui_.quads.end(), quads.begin(), quads.end());
}

void GraphicsDevice::FlushGui()
{
    // Makes a flush free when nothing waits, so any operation that depends on order can begin with
    // one.
    if (gui_.quads.empty())
        return;
    const GuiQuadStyle& style = gui_.style;
    // Only the material's textures are checked here. The batch's own texture was uploaded when the
    // batch began and is left alone, so that the quads show the pixels of that time.
    if (style.material)
        EnsureTexturesResident(*style.material);
    if (Logging())
    {
        const Texture* texture = style.texture;
        Record(GuiBatchCommand{style.depth, gui_.textureId, texture ? texture->name() : std::string(),
                               style.material ? style.material->name() : std::string(),
                               style.material ? style.material->shader()->name() : std::string(), style.alphaBlend,
                               style.scissor, gui_.quads});
    }
    ++guiBatchCount_;
    DoGuiBatch(style, gui_.quads);
    // Emptied last, since the log entry and the device both read the list. The stored style stays,
    // but Continues ignores it while there are no quads.
    gui_.quads.clear();
}

std::vector<Color32> GraphicsDevice::ReadBack(PixelRect rect)
{
    // Waiting quads are part of the picture and must be drawn before it is read.
    FlushGui();
    const int32_t x0 = std::clamp(rect.x, 0, targetWidth()), y0 = std::clamp(rect.y, 0, targetHeight());
    // Clipping can return fewer pixels than asked for: x = 700 with width 200 on a target 800 wide
    // yields 100 columns, so callers must not assume the requested size.
    const int32_t x1 = std::clamp(rect.x + rect.width, x0, targetWidth());
    const int32_t y1 = std::clamp(rect.y + rect.height, y0, targetHeight());
    rect = {x0, y0, x1 - x0, y1 - y0};
    if (Logging())
        Record(ReadBackCommand{activeTargetId_, rect});
    if (rect.width == 0 || rect.height == 0)
        return {};
    return DoReadBack(rect);
}

} // namespace km

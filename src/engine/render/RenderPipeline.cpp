/*
 * Draws the scene camera by camera, using one process-wide state whose lists are refilled for each
 * camera. RenderCameras clears the counts, orders the cameras and calls Render, which gathers
 * items, culls and sorts them into a list of indices, and draws from that list. The shadow map and
 * the depth texture are drawn before the camera's own pass begins, because that pass draws with
 * the uniforms and shader globals they belong to. A camera with image steps draws into a borrowed
 * target, which is handed from hook to hook and finally drawn onto the real one.
 */
#include "engine/render/RenderPipeline.h"

#include "engine/Guarded.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraHook.h"
#include "engine/render/DepthPass.h"
#include "engine/render/ForwardLights.h"
#include "engine/render/Frustum.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderUniforms.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/TemporaryTargets.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace km {

namespace {

// The last queue treated as opaque: 2500 still sorts front to back and enters the depth texture,
// while 2501 sorts back to front and is left out of it.
constexpr int32_t LastOpaqueQueue = 2500;

// Sort key of one visible item. The item stays where it is and is found through index, so sorting
// moves only these small entries.
struct SortEntry
{
    int32_t queue;
    float depth;
    uint64_t material;
    uint32_t index;
};

// Kept between cameras and frames so that the lists reuse their memory. The item, order and depth
// lists describe one camera at a time, and depthItems points into items, so it is stale once items
// is refilled.
struct PipelineState
{
    RenderPipeline::Stats stats;
    std::vector<RenderItem> items;
    std::vector<SortEntry> order;
    std::vector<const RenderItem*> depthItems;
    std::vector<Camera*> cameras;
    std::vector<CameraHook*> hooks;
    ForwardLights lights;
    ShadowMap shadowMap;
    DrawUniforms drawUniforms;
    std::shared_ptr<RenderTexture> depthTexture;
    std::unique_ptr<Mesh> presentQuad;
    std::unique_ptr<Material> presentMaterial;
};

PipelineState& State()
{
    static PipelineState state;
    return state;
}

// Flags other than the two named here clear both colour and depth.
ClearFlags ToClear(CameraClearFlags flags)
{
    switch (flags)
    {
    case CameraClearFlags::Depth: return ClearFlags::Depth;
    case CameraClearFlags::Nothing: return ClearFlags::Nothing;
    default: return ClearFlags::ColorAndDepth;
    }
}

// Fills in the camera, ambient and fog values. The light and shadow fields keep their defaults,
// which mean none, until Render passes the struct on to the light gathering and the shadow map.
CameraUniforms SceneUniforms(const Camera& camera)
{
    CameraUniforms u;
    const Vector3 eye = camera.transform().position();
    u.cameraPosition = Vector4(eye.x, eye.y, eye.z, 1.0f);
    // The third value saves shaders a division: a far plane of 1000 gives 0.001.
    u.projectionParams = Vector4(camera.nearClipPlane(), camera.farClipPlane(), 1.0f / camera.farClipPlane(),
                                 camera.orthographic() ? 1.0f : 0.0f);
    u.ambient = SceneLighting::ambientLight();
    // With fog off the vector stays zero, and an x of 0 means no fog. The FogMode values start at
    // 1, so an active mode is not mistaken for that.
    if (SceneLighting::fog())
        u.fog = Vector4(static_cast<float>(SceneLighting::fogMode()), SceneLighting::fogDensity(),
                        SceneLighting::fogStartDistance(), SceneLighting::fogEndDistance());
    u.fogColor = SceneLighting::fogColor();
    return u;
}

// The picture of a camera with image steps, shown in its viewport.
void Present(GraphicsDevice& device, const std::shared_ptr<RenderTexture>& picture, RenderTexture* target,
             const PixelRect& viewport, uint32_t cameraId)
{
    auto& state = State();
    // The quad and its material are built at the first use and then kept until Reset.
    if (!state.presentQuad)
    {
        state.presentQuad = std::make_unique<Mesh>();
        state.presentQuad->SetName("Present quad");
        const Vector3 corners[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
        const Vector2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        state.presentQuad->SetVertices(corners);
        state.presentQuad->SetUVs(uvs);
        // The corners run bottom-left, top-left, top-right, bottom-right; the two triangles share
        // the diagonal from corner 0 to corner 2.
        const int32_t triangles[] = {0, 1, 2, 0, 2, 3};
        state.presentQuad->SetTriangles(triangles, 0);
        state.presentMaterial = std::make_unique<Material>(BuiltinShaders::BlitCopy());
        state.presentMaterial->SetName("Present");
    }
    CameraSetup setup;
    setup.camera = cameraId;
    setup.target = target;
    setup.viewport = viewport;
    setup.clear = ClearFlags::Nothing;
    // Maps 0..1 in x and y onto the whole viewport, so the unit quad covers it exactly and nothing
    // needs clearing first.
    setup.projection = Matrix4x4::Ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
    device.BeginCamera(setup);
    state.presentMaterial->Set("_MainTex", std::static_pointer_cast<Texture>(picture));
    device.Draw({state.presentQuad.get(), 0, state.presentMaterial.get(), Matrix4x4::identity(), cameraId, 0});
    // Drops the material's reference, so it does not hold on to a borrowed picture that the caller
    // is about to release.
    state.presentMaterial->Set("_MainTex", std::shared_ptr<Texture>());
}

// What the camera's target shows in its viewport, copied into its picture.
void SeedPicture(GraphicsDevice& device, const RenderTexture& picture, RenderTexture* target,
                 const PixelRect& viewport)
{
    // A null target means the screen, which has its own copy call.
    if (target)
        device.Copy(*target, viewport, picture, 0, 0);
    else
        device.CopyFromScreen(viewport, picture, 0, 0);
}

void DrawDepthTexture(GraphicsDevice& device, const Camera& camera, const Matrix4x4& view,
                      const Matrix4x4& projection, const CameraUniforms& uniforms)
{
    auto& state = State();
    const PixelRect viewport = camera.pixelRect();
    // One depth texture serves all cameras: those with equal viewport sizes share it, and another
    // size replaces it.
    if (!state.depthTexture || state.depthTexture->width() != viewport.width ||
        state.depthTexture->height() != viewport.height)
    {
        state.depthTexture = std::make_shared<RenderTexture>(viewport.width, viewport.height, 24);
        state.depthTexture->SetName("Camera depth");
        // Blending neighbouring depths across an object's edge would give a depth at which there
        // is no surface, so texels are read unfiltered.
        state.depthTexture->SetFilterMode(FilterMode::Point);
        state.depthTexture->SetWrapMode(TextureWrapMode::Clamp);
    }
    state.depthItems.clear();
    // Relies on Render having culled and sorted already: the list holds visible items only, and
    // the opaque ones come out by queue and front to back.
    for (const SortEntry& entry : state.order)
        if (entry.queue <= LastOpaqueQueue)
            state.depthItems.push_back(&state.items[entry.index]);
    state.stats.depthDraws += DepthPass::Draw(device, *state.depthTexture,
                                              static_cast<uint32_t>(camera.GetInstanceID()), view, projection,
                                              uniforms, state.depthItems, false);
    ShaderGlobals::Set("_CameraDepthTexture", std::static_pointer_cast<Texture>(state.depthTexture));
}

} // namespace

// Draws one camera from its hooks to its finished picture. Counts are added to the current stats,
// which only RenderCameras and Reset set back to zero.
void RenderPipeline::Render(Camera& camera)
{
    auto& state = State();
    Camera::SetCurrent(&camera);
    state.hooks.clear();
    for (CameraHook* hook : camera.GetComponents<CameraHook>())
        if (hook->isActiveAndEnabled())
            state.hooks.push_back(hook);
    // A nested Render clears and refills state.hooks, which would invalidate the loops below if
    // they ran over it directly.
    const std::vector<CameraHook*> hooks = state.hooks; // hooks may start other cameras' work
    // Runs before the view, mask and items are read below, so what a hook changes on the camera or
    // the scene still counts in this picture.
    for (CameraHook* hook : hooks)
        CallGuarded([&] { hook->OnPreRender(camera); });
    ++state.stats.cameras;

    GraphicsDevice& device = Graphics::device();
    const auto cameraId = static_cast<uint32_t>(camera.GetInstanceID());
    RenderTexture* finalTarget = camera.targetTexture().get();
    const PixelRect viewport = camera.pixelRect();
    const bool imageSteps = std::any_of(hooks.begin(), hooks.end(), [](CameraHook* h) { return h->HasImageStep(); });
    std::shared_ptr<RenderTexture> picture;
    // The scene itself is drawn into this picture, so it needs a depth buffer, unlike the targets
    // of the image steps.
    if (imageSteps)
        picture = TemporaryTargets::Get(viewport.width, viewport.height, 24);

    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 projection = camera.projectionMatrix();
    // The product takes world space to clip space, so the frustum can test the items' world boxes
    // directly.
    const Frustum frustum(projection * view);
    const int32_t mask = camera.cullingMask();

    // What the camera's layers hold, then what of it is in view.
    state.items.clear();
    // Each layer is one bit of the mask: for layer 5, a mask of 32 shifted right by 5 leaves 1, so
    // the renderer is asked. The & 31 keeps the shift within the width of the mask.
    if (mask != 0)
        for (RenderComponent* renderer : RenderComponent::All())
            if (renderer->isActiveAndEnabled() && ((mask >> (renderer->sceneObject().layer() & 31)) & 1))
                renderer->CollectItems(state.items);
    const Vector3 eye = camera.transform().position();
    const Vector3 forward = camera.transform().forward();
    state.order.clear();
    for (size_t i = 0; i < state.items.size(); ++i)
    {
        const RenderItem& item = state.items[i];
        // A culled item is left out of the order but stays in items, because the shadow map is
        // given the full list: something outside the view can still cast a shadow into it.
        if (!frustum.Intersects(item.bounds))
        {
            ++state.stats.culled;
            continue;
        }
        // Depth is measured along the view direction, not as straight distance: a box centre 10
        // ahead and 5 to the side has depth 10. It can be negative when a large box reaches into
        // view but has its centre behind the eye.
        state.order.push_back({item.material->renderQueue(), Vector3::Dot(item.bounds.center - eye, forward),
                               item.material->id(), static_cast<uint32_t>(i)});
    }
    std::sort(state.order.begin(), state.order.end(), [](const SortEntry& a, const SortEntry& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        // Opaque items at depths 3 and 8 draw 3 first, so that the nearer one hides pixels of the
        // other early; transparent ones draw 8 first, so that the nearer one blends over it.
        if (a.depth != b.depth)
            return a.queue <= LastOpaqueQueue ? a.depth < b.depth : a.depth > b.depth;
        if (a.material != b.material)
            return a.material < b.material;
        // The index is unique, so no two entries tie and the unstable std::sort still gives one
        // definite order.
        return a.index < b.index;
    });

    CameraUniforms uniforms = SceneUniforms(camera);
    // Must come before shadowLight() is asked, since the light is chosen from what was gathered
    // for this mask.
    state.lights.Gather(mask, uniforms);
    if (const Light* sun = state.lights.shadowLight(); sun && mask != 0)
    {
        state.shadowMap.Render(device, camera, *sun, state.items, uniforms);
        state.stats.depthDraws += state.shadowMap.castersDrawn();
    }
    if (camera.depthTexture())
        DrawDepthTexture(device, camera, view, projection, uniforms);

    CameraSetup setup;
    setup.camera = cameraId;
    setup.target = picture ? picture.get() : finalTarget;
    // The picture is only as large as the viewport, so a viewport at (100, 50) of 800 x 600 is
    // drawn at (0, 0) in it; Present puts it back in its place.
    setup.viewport = picture ? PixelRect{0, 0, viewport.width, viewport.height} : viewport;
    setup.clear = ToClear(camera.clearFlags());
    if (picture && setup.clear != ClearFlags::ColorAndDepth)
    {
        // A camera that keeps its target's colour draws over what earlier
        // cameras drew there (the sky behind the main camera): its picture
        // starts as a copy of that. The target's depth cannot come along,
        // and the borrowed picture's own is stale, so depth starts cleared.
        SeedPicture(device, *picture, finalTarget, viewport);
        setup.clear = ClearFlags::Depth;
    }
    setup.clearColor = camera.backgroundColor();
    setup.mask = mask;
    setup.view = view;
    setup.projection = projection;
    // The setup only points at the local uniforms, which stay alive until all draws below are
    // done.
    setup.uniforms = &uniforms;
    device.BeginCamera(setup);
    for (const SortEntry& entry : state.order)
    {
        const RenderItem& item = state.items[entry.index];
        // One DrawUniforms is reused for all items, so the lights and the shadow flag have to be
        // set again before each draw.
        state.lights.SelectPointLights(item.bounds, item.layer, state.drawUniforms);
        state.drawUniforms.receiveShadows = item.receiveShadows;
        DrawCall draw{item.mesh, item.subMesh, item.material, item.matrix, item.object, item.layer};
        draw.properties = item.properties;
        draw.uniforms = &state.drawUniforms;
        device.Draw(draw);
        ++state.stats.draws;
    }

    if (picture)
    {
        // Each step reads the result of the one before. With two steps the picture goes to A and A
        // to B; the picture is released after the first step, A after the second, and B once it
        // has been presented.
        std::shared_ptr<RenderTexture> source = picture;
        for (CameraHook* hook : hooks)
        {
            if (!hook->HasImageStep())
                continue;
            std::shared_ptr<RenderTexture> destination = TemporaryTargets::Get(viewport.width, viewport.height, 0);
            CallGuarded([&] { hook->OnRenderImage(camera, *source, *destination); });
            TemporaryTargets::Release(source);
            source = destination;
        }
        Present(device, source, finalTarget, viewport, cameraId);
        TemporaryTargets::Release(source);
    }
    // The camera's target holds its finished picture now.
    for (CameraHook* hook : hooks)
        CallGuarded([&] { hook->OnPostRender(camera); });
    Camera::SetCurrent(nullptr);
}

// Starts the counts afresh, then draws the active cameras, lowest depth first.
void RenderPipeline::RenderCameras()
{
    auto& state = State();
    state.stats = {};
    state.cameras.clear();
    for (Camera* camera : Camera::All())
        if (camera->isActiveAndEnabled())
            state.cameras.push_back(camera);
    // The stable sort keeps cameras of equal depth in the order in which the list gave them.
    std::stable_sort(state.cameras.begin(), state.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    const std::vector<Camera*> cameras = state.cameras;
    // Asked again because the hooks of a camera drawn earlier in this loop may have switched this
    // one off.
    for (Camera* camera : cameras)
        if (camera->isActiveAndEnabled())
            CallGuarded([&] { Render(*camera); });
    if (!cameras.empty())
        Graphics::SetRenderTarget(nullptr); // the drawing pass goes to the screen
    TemporaryTargets::EndFrame();
}

const RenderPipeline::Stats& RenderPipeline::lastFrameStats() { return State().stats; }

void RenderPipeline::Reset()
{
    // Assigning a new state drops the quad, the present material and the depth texture; each is
    // built again when next needed.
    State() = PipelineState{};
    TemporaryTargets::Reset();
    SceneLighting::Reset();
    RenderQuality::Reset();
}

} // namespace km

// The graphics device's CPU cost on an off-screen OpenGL 3.3 context (Mesa):
// a 2048² texture upload with mips, a 65,000-vertex mesh upload, and frames
// of 1,000 and 5,000 draws across 50 materials. Upload figures include the
// driver finishing the work (glFinish); frame figures are the time to issue
// the frame. The recorder's frame is there for comparison.
//
// The scene pipeline: a full sprite batch (16,250 quads) uploaded whole and
// with its texture coordinates only, one terrain tile's heights turned into
// its maps and its collider, and a town-like scene of 2,000 renderers over 60 materials with
// a shadowing sun and 40 lamps (draws per frame and CPU time per frame).
//
// The post-processing passes that read the camera depth (ambient occlusion
// at its ultra quality, depth of field at its very large blur, motion blur
// of 32 taps, and all three) over that town at 1280 x 720, the frame timed
// until the driver has finished it, beside the same frame without them.
#include "engine/Paths.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/Screen.h"
#include "engine/render/Mesh.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/EglContext.h"
#include "engine/render/gl/GLDevice.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainHeights.h"

#include "GLBenchContext.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace km {
namespace {

constexpr const char* TintedTexture = R"(//! property _MainTex 2D white
//! property _Color Color 1 1 1 1
//! cull Off
uniform sampler2D _MainTex;
uniform vec4 _Color;
KM_VARYING vec2 uv;
#ifdef VERTEX
void main() { gl_Position = km_MatrixVP * (km_ObjectToWorld * vec4(km_Position, 1.0)); uv = km_UV0; }
#endif
#ifdef FRAGMENT
void main() { km_FragColor = texture(_MainTex, uv) * _Color; }
#endif
)";

// A mesh of one sub-mesh from its streams and 16-bit indices.
Mesh MeshOf(const std::vector<Vector3>& positions, const std::vector<Vector3>& normals,
            const std::vector<Vector4>& tangents, const std::vector<Vector2>& uvs,
            const std::vector<uint16_t>& indices)
{
    Mesh mesh;
    mesh.SetVertices(positions);
    mesh.SetNormals(normals);
    mesh.SetTangents(tangents);
    mesh.SetUVs(uvs);
    mesh.SetIndexBufferData(indices);
    mesh.SetSubMesh(0, {0, static_cast<int32_t>(indices.size())});
    return mesh;
}

Mesh MakeMesh(int32_t vertices, int32_t quadsDrawn)
{
    std::vector<Vector3> positions(static_cast<size_t>(vertices));
    std::vector<Vector3> normals(positions.size(), Vector3(0, 0, -1));
    std::vector<Vector4> tangents(positions.size(), Vector4(1, 0, 0, 1));
    std::vector<Vector2> uvs(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
    {
        const float corner = static_cast<float>(i % 4);
        positions[i] = {corner == 1 || corner == 2 ? 0.01f : 0.0f, corner >= 2 ? 0.01f : 0.0f, 0.0f};
        uvs[i] = {positions[i].x * 100, positions[i].y * 100};
    }
    std::vector<uint16_t> indices;
    for (int32_t q = 0; q < quadsDrawn && q * 4 + 3 < vertices; ++q)
        for (int32_t corner : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<uint16_t>(q * 4 + corner));
    return MeshOf(positions, normals, tangents, uvs, indices);
}

void BM_UploadTexture2048WithMips(benchmark::State& state)
{
    GLBenchContext& gl = GLBenchContext::Get();
    if (!gl.device)
        return state.SkipWithError(gl.error.c_str());
    Texture2D texture(2048, 2048, TextureFormat::RGBA32, true);
    std::vector<Color32> pixels(2048 * 2048, Color32{10, 20, 30, 255});
    texture.SetPixels32(pixels);
    for (auto _ : state)
    {
        texture.Upload(true, false);
        glFinish();
    }
    state.SetBytesProcessed(state.iterations() * 2048 * 2048 * 4);
}
BENCHMARK(BM_UploadTexture2048WithMips)->Unit(benchmark::kMillisecond);

void BM_UploadMesh65000(benchmark::State& state)
{
    GLBenchContext& gl = GLBenchContext::Get();
    if (!gl.device)
        return state.SkipWithError(gl.error.c_str());
    Mesh mesh = MakeMesh(65000, 1);
    Material material(Shader::Parse("Bench/Tinted", TintedTexture));
    const std::vector<Vector3> positions = mesh.vertices();
    for (auto _ : state)
    {
        mesh.SetVertices(positions); // the draw uploads the changed stream
        Graphics::DrawMesh(mesh, 0, material, Matrix4x4::identity());
        glFinish();
    }
}
BENCHMARK(BM_UploadMesh65000)->Unit(benchmark::kMicrosecond);

void DrawFrames(benchmark::State& state, GraphicsDevice& device)
{
    const auto draws = static_cast<int32_t>(state.range(0));
    constexpr int32_t Materials = 50;
    Mesh mesh = MakeMesh(4, 1);
    auto shader = Shader::Parse("Bench/Tinted", TintedTexture);
    auto texture = std::make_shared<Texture2D>(16, 16);
    std::vector<std::unique_ptr<Material>> materials;
    for (int32_t m = 0; m < Materials; ++m)
    {
        materials.push_back(std::make_unique<Material>(shader));
        materials.back()->Set("_Color", Color(static_cast<float>(m) / Materials, 0.5f, 0.5f, 1.0f));
        materials.back()->Set("_MainTex", texture);
    }
    RenderTexture target(256, 256, 24);
    for (auto _ : state)
    {
        device.BeginFrame(256, 256);
        CameraSetup camera;
        camera.target = &target;
        device.BeginCamera(camera);
        for (int32_t i = 0; i < draws; ++i)
        {
            const Matrix4x4 matrix = Matrix4x4::Translate({static_cast<float>(i % 100) * 0.02f - 1.0f,
                                                            static_cast<float>(i / 100) * 0.02f - 1.0f, 0.0f});
            // Drawn in material order, as the pipeline sorts them: 50 switches.
            device.Draw({&mesh, 0, materials[static_cast<size_t>(i * Materials / draws)].get(), matrix,
                         static_cast<uint32_t>(i), 0});
        }
        device.EndFrame();
    }
    state.counters["draws"] = static_cast<double>(draws);
}

void BM_GLFrameDraws(benchmark::State& state)
{
    GLBenchContext& gl = GLBenchContext::Get();
    if (!gl.device)
        return state.SkipWithError(gl.error.c_str());
    DrawFrames(state, *gl.device);
    glFinish();
}
BENCHMARK(BM_GLFrameDraws)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_RecorderFrameDraws(benchmark::State& state)
{
    RecordingDevice recorder;
    DrawFrames(state, recorder);
}
BENCHMARK(BM_RecorderFrameDraws)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A full batch: 16,250 sprites of four vertices at their centre, the
// corner and size in the tangent, as the sprite batches lay them out.
Mesh MakeBatch()
{
    constexpr int32_t Quads = 16250;
    std::vector<Vector3> centres(Quads * 4);
    std::vector<Vector3> normals(Quads * 4, Vector3(0.0f, 0.70710677f, 0.70710677f));
    std::vector<Vector4> tangents(Quads * 4);
    std::vector<Vector2> uvs(Quads * 4);
    std::vector<uint16_t> indices(Quads * 6);
    for (int32_t i = 0; i < Quads; ++i)
    {
        const Vector3 centre(static_cast<float>(i % 128) * 6.4f, 1.0f, static_cast<float>(i / 128) * 6.4f);
        const Vector4 corners[] = {{2, 3, 0, 1}, {2, 3, 1, 1}, {2, 3, 0, 0}, {2, 3, 1, 0}};
        for (int32_t c = 0; c < 4; ++c)
        {
            centres[static_cast<size_t>(i * 4 + c)] = centre;
            tangents[static_cast<size_t>(i * 4 + c)] = corners[c];
            uvs[static_cast<size_t>(i * 4 + c)] = {corners[c].z, corners[c].w};
        }
        const auto v = static_cast<uint16_t>(i * 4);
        const uint16_t quad[6] = {v, static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2),
                                  static_cast<uint16_t>(v + 3), static_cast<uint16_t>(v + 2),
                                  static_cast<uint16_t>(v + 1)};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + i * 6);
    }
    return MeshOf(centres, normals, tangents, uvs, indices);
}

void BM_BatchUpload16250Quads(benchmark::State& state)
{
    GLBenchContext& gl = GLBenchContext::Get();
    if (!gl.device)
        return state.SkipWithError(gl.error.c_str());
    const bool uvOnly = state.range(0) != 0;
    Mesh mesh = MakeBatch();
    const std::vector<Vector3> centres = mesh.vertices();
    const std::vector<Vector3> normals = mesh.normals();
    const std::vector<Vector4> tangents = mesh.tangents();
    std::vector<Vector2> uvs = mesh.uv();
    std::vector<uint16_t> indices = mesh.indices16();
    Material material(Shader::Find("Korvanmere/BillboardBatch"));
    CameraSetup camera;
    gl.device->BeginCamera(camera);
    // An empty second sub-mesh: drawing it uploads what changed and draws nothing.
    mesh.SetSubMeshCount(2);
    mesh.SetSubMesh(1, {0, 0});
    Graphics::DrawMesh(mesh, 1, material, Matrix4x4::identity()); // first upload
    glFinish();
    for (auto _ : state)
    {
        if (!uvOnly)
        {
            mesh.SetVertices(centres);
            mesh.SetNormals(normals);
            mesh.SetTangents(tangents);
            mesh.SetIndexBufferData(indices);
            mesh.SetSubMesh(0, {0, static_cast<int32_t>(indices.size())});
        }
        uvs[0].x += 1e-6f; // the next animation frame
        mesh.SetUVs(uvs);
        Graphics::DrawMesh(mesh, 1, material, Matrix4x4::identity());
        glFinish();
    }
}
BENCHMARK(BM_BatchUpload16250Quads)->ArgName("uvOnly")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TerrainTileHeightsToMaps(benchmark::State& state)
{
    GLBenchContext& gl = GLBenchContext::Get();
    if (!gl.device)
        return state.SkipWithError(gl.error.c_str());
    std::vector<std::vector<float>> grid(129, std::vector<float>(129));
    for (int32_t y = 0; y < 129; ++y)
        for (int32_t x = 0; x < 129; ++x)
            grid[static_cast<size_t>(y)][static_cast<size_t>(x)] =
                0.5f + 0.25f * std::sin(static_cast<float>(x) * 0.1f) * std::cos(static_cast<float>(y) * 0.07f);
    auto data = std::make_shared<TerrainHeights>();
    data->SetSize({819.2f, 2308.5f, 819.2f});
    SceneObject* tile = SceneObject::Create("Tile");
    tile->AddComponent<TerrainCollider>();
    Terrain* terrain = tile->AddComponent<Terrain>();
    terrain->SetTerrainData(data);
    for (auto _ : state)
    {
        grid[0][0] += 1e-6f;
        data->SetHeights(grid); // the collider takes the heights
        gl.device->UploadTexture(*terrain->heightmapTexture());
        gl.device->UploadTexture(*terrain->normalmapTexture());
        // The first query builds the collision shape.
        benchmark::DoNotOptimize(Physics::RayHit({400.0f, 3000.0f, 400.0f}, Vector3::down()));
        glFinish();
    }
    SceneRegistry::Get().Reset();
}
BENCHMARK(BM_TerrainTileHeightsToMaps)->Unit(benchmark::kMicrosecond);

// 2,000 renderers in a 50 x 40 grid of houses of five meshes, 60 materials,
// a sun with shadows and 40 lamps; the camera looks down the streets.
void BuildTown()
{
    std::vector<std::shared_ptr<Material>> materials;
    auto shader = Shader::Find("Korvanmere/Default");
    auto texture = std::make_shared<Texture2D>(64, 64);
    for (int32_t m = 0; m < 60; ++m)
    {
        materials.push_back(std::make_shared<Material>(shader));
        materials.back()->Set("_MainTex", texture);
        materials.back()->Set("_Color", Color(0.5f + static_cast<float>(m) / 120.0f, 0.6f, 0.7f, 1.0f));
    }
    const std::shared_ptr<Mesh> meshes[] = {Primitives::Cube(), Primitives::Cylinder(), Primitives::Quad()};
    for (int32_t i = 0; i < 2000; ++i)
    {
        SceneObject* object = SceneObject::Create("House");
        object->transform().SetPosition({static_cast<float>(i % 50) * 6.0f - 150.0f, 1.0f,
                                         static_cast<float>(i / 50) * 6.0f});
        object->transform().SetLocalScale({3.0f, 2.0f + static_cast<float>(i % 3), 3.0f});
        object->AddComponent<MeshFilter>()->SetSharedMesh(meshes[i % 3]);
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[static_cast<size_t>(i % 60)]);
    }
    SceneObject* sun = SceneObject::Create("Sun");
    sun->transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    Light* light = sun->AddComponent<Light>();
    light->SetType(LightType::Directional);
    light->SetShadows(LightShadows::Soft);
    for (int32_t i = 0; i < 40; ++i)
    {
        SceneObject* lamp = SceneObject::Create("Lamp");
        lamp->transform().SetPosition({static_cast<float>(i % 8) * 36.0f - 140.0f, 3.0f,
                                       static_cast<float>(i / 8) * 48.0f + 3.0f});
        lamp->AddComponent<Light>()->SetRange(12.0f);
    }
    SceneObject* eye = SceneObject::Create("Camera");
    eye->transform().SetPosition({3.0f, 2.0f, -10.0f});
    eye->transform().SetEulerAngles({5.0f, 10.0f, 0.0f});
    eye->AddComponent<Camera>()->SetFarClipPlane(400.0f);
    SceneLighting::SetAmbientLight(Color(0.3f, 0.3f, 0.3f, 1.0f));
    SceneLighting::SetFog(true);
    RenderQuality::SetShadowDistance(50.0f);
    RenderQuality::SetShadowResolution(2);
}

void TownFrames(benchmark::State& state, GraphicsDevice& device, int32_t width, int32_t height)
{
    Screen::SetSize(width, height);
    BuildTown();
    for (auto _ : state)
    {
        device.BeginFrame(width, height);
        RenderPipeline::RenderCameras();
        device.EndFrame();
    }
    state.counters["draws"] = RenderPipeline::lastFrameStats().draws;
    state.counters["shadow draws"] = RenderPipeline::lastFrameStats().depthDraws;
    state.counters["culled"] = RenderPipeline::lastFrameStats().culled;
    SceneRegistry::Get().Reset();
    RenderPipeline::Reset();
}

void BM_GLTownFrame(benchmark::State& state)
{
    GLBenchContext& gl = GLBenchContext::Get();
    if (!gl.device)
        return state.SkipWithError(gl.error.c_str());
    TownFrames(state, *gl.device, 1280, 720);
    glFinish();
}
BENCHMARK(BM_GLTownFrame)->Unit(benchmark::kMicrosecond);

// The town with the depth-reading effects of `which`: 0 none, 1 the
// occlusion, 2 the focus, 3 the motion blur, 4 all three.
void BM_GLTownFrameDepthEffects(benchmark::State& state)
{
    GLBenchContext& gl = GLBenchContext::Get();
    if (!gl.device)
        return state.SkipWithError(gl.error.c_str());
    const int64_t which = state.range(0);
    Screen::SetSize(1280, 720);
    BuildTown();
    SceneObject::Find("Camera")->AddComponent<PostProcessLayer>();
    auto profile = std::make_shared<PostProcessProfile>();
    AmbientOcclusion& occlusion = profile->AddSettings<AmbientOcclusion>();
    occlusion.enabled.Override(which == 1 || which == 4);
    occlusion.mode.Override(0);
    occlusion.intensity.Override(1.2f);
    occlusion.radius.Override(0.3f);
    occlusion.quality.Override(4);
    DepthOfField& focus = profile->AddSettings<DepthOfField>();
    focus.enabled.Override(which == 2 || which == 4);
    focus.kernelSize.Override(3);
    MotionBlur& blur = profile->AddSettings<MotionBlur>();
    blur.enabled.Override(which == 3 || which == 4);
    blur.sampleCount.Override(32);
    SceneObject::Create("Volume")->AddComponent<PostProcessVolume>()->SetProfile(profile);
    Transform& eye = SceneObject::Find("Camera")->transform();
    float yaw = 10.0f;
    for (auto _ : state)
    {
        // The camera turns a little each frame, so the blur has a motion to follow.
        yaw = yaw > 20.0f ? 10.0f : yaw + 0.5f;
        eye.SetEulerAngles({5.0f, yaw, 0.0f});
        gl.device->BeginFrame(1280, 720);
        RenderPipeline::RenderCameras();
        gl.device->EndFrame();
        glFinish();
    }
    SceneRegistry::Get().Reset();
    RenderPipeline::Reset();
}
BENCHMARK(BM_GLTownFrameDepthEffects)->ArgName("effects")->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_RecorderTownFrame(benchmark::State& state)
{
    GLBenchContext::Get(); // the same asset folder
    RecordingDevice recorder;
    Graphics::SetDevice(&recorder);
    // A small screen: the recorder's clears are CPU fills that would hide the pipeline's own cost.
    TownFrames(state, recorder, 160, 90);
    Graphics::SetDevice(GLBenchContext::Get().device.get());
}
BENCHMARK(BM_RecorderTownFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace km

// The graphics device's CPU cost on an off-screen OpenGL 3.3 context (Mesa):
// a 2048² texture upload with mips, a 65,000-vertex mesh upload, and frames
// of 1,000 and 5,000 draws across 50 materials. Upload figures include the
// driver finishing the work (glFinish); frame figures are the time to issue
// the frame. The recorder's frame is there for comparison.
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/EglContext.h"
#include "engine/render/gl/GLDevice.h"

#include "GLBenchContext.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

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
    Mesh mesh;
    mesh.SetVertices(positions);
    mesh.SetNormals(normals);
    mesh.SetTangents(tangents);
    mesh.SetUVs(uvs);
    mesh.SetIndexBufferData(indices);
    mesh.SetSubMesh(0, {0, static_cast<int32_t>(indices.size())});
    return mesh;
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

} // namespace
} // namespace km

/*
 * Checks the GL device by pixels, program ids and logged commands. Large meshes are drawn into
 * small targets and single pixels read back, shader variants are requested from the device or
 * built directly, and one scripted frame is played on a recording device and on the GL one. That
 * last case rests on both playbacks taking the same mesh, material, texture and target, so their
 * command lists can be compared entry by entry.
 */
#include "GLTestBase.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GLPrograms.h"

namespace km {
namespace {

using GLMeshAndShaderTest = GLTest;

// A mesh of `count` vertices parked outside the view, except the last one.
// Its one triangle uses the first two and the last vertex; were the last
// index cut to 16 bits, the vertex it would name instead stays parked too.
Mesh LargeMesh(int32_t count, IndexFormat format)
{
    std::vector<Vector3> vertices(static_cast<size_t>(count), Vector3(-5.0f, -5.0f, 0.0f));
    vertices[0] = {-1.0f, -1.0f, 0.0f};
    vertices[1] = {-1.0f, 1.0f, 0.0f};
    vertices[static_cast<size_t>(count - 1)] = {1.0f, 0.0f, 0.0f};
    Mesh mesh;
    mesh.SetName("large");
    mesh.SetIndexFormat(format);
    mesh.SetVertices(vertices);
    // With 70000 vertices the last index is 69999. Cut to 16 bits it becomes 4463, a parked
    // vertex, and the triangle then lies wholly at x <= -1, where it covers no pixel.
    const int32_t triangles[] = {0, 1, count - 1};
    mesh.SetTriangles(triangles, 0);
    return mesh;
}

TEST_F(GLMeshAndShaderTest, LargeMeshesDrawTheTriangleOfTheirLastVertex)
{
    Material material(MakeShader("Test/Solid", SolidColorShader));
    material.Set("_Color", Color::red());
    // 65000 vertices end at index 64999, which still fits 16 bits, so both index formats are drawn
    // near their upper use.
    for (auto [count, format] : {std::pair{70000, IndexFormat::UInt32}, std::pair{65000, IndexFormat::UInt16}})
    {
        const Mesh mesh = LargeMesh(count, format);
        RenderTexture target(8, 8, 0);
        Graphics::SetRenderTarget(&target);
        Graphics::Clear(true, true, Color::black());
        Graphics::DrawMesh(mesh, 0, material, Matrix4x4::identity());
        // Inside the triangle near its left edge, where the last vertex pulls it.
        EXPECT_EQ(Graphics::ReadBack({1, 4, 1, 1}).at(0), (Color32{255, 0, 0, 255})) << count << " vertices";
        // The triangle narrows to its tip at the right edge: the centre of pixel (7, 0) is at
        // (0.875, -0.875), where only |y| <= 0.0625 is covered.
        EXPECT_EQ(Graphics::ReadBack({7, 0, 1, 1}).at(0), (Color32{0, 0, 0, 255})) << count << " vertices";
    }
}

TEST_F(GLMeshAndShaderTest, KeywordVariantsAreCompiledOnceAndReused)
{
    Material material(MakeShader("Test/Keywords", R"(//! property _Color Color 1 1 1 1
//! keywords _NORMALMAP
uniform vec4 _Color;
#ifdef VERTEX
void main() { gl_Position = vec4(km_Position, 1.0); }
#endif
#ifdef FRAGMENT
void main()
{
#ifdef _NORMALMAP
    km_FragColor = _Color.bgra;
#else
    km_FragColor = _Color;
#endif
}
#endif
)"));
    const uint32_t plain = device().ProgramFor(material);
    ASSERT_NE(plain, 0u);
    material.SetKeyword("_NORMALMAP", true);
    const uint32_t normalMapped = device().ProgramFor(material);
    EXPECT_NE(normalMapped, 0u);
    EXPECT_NE(normalMapped, plain);
    material.SetKeyword("_NORMALMAP", false);
    // Switching the keyword off must lead back to the first program, so the lookup has to go by
    // the keywords set now.
    EXPECT_EQ(device().ProgramFor(material), plain);
    // Three requests for two keyword states leave two programs. The count is the device's, so
    // nothing else may be compiled earlier in this case.
    EXPECT_EQ(device().compiledProgramCount(), 2u);
    EXPECT_TRUE(material.Has("_Color"));
    EXPECT_FALSE(material.Has("_BumpMap"));
}

TEST_F(GLMeshAndShaderTest, EveryShaderInTheAssetFolderLinksWithEachKeyword)
{
    const std::vector<std::string> names = ShaderLibrary::AvailableNames();
    // Without this check an empty folder would pass, as the loop below would have nothing to
    // build.
    ASSERT_FALSE(names.empty()) << "no shaders in " << ShaderLibrary::Folder();
    for (const std::string& name : names)
    {
        std::shared_ptr<Shader> shader = Shader::Find(name);
        ASSERT_NE(shader, nullptr) << name << " does not parse";
        // Step 0 builds with no keyword and step k with keyword k - 1 alone. Two keywords give the
        // masks 0, 1 and 2; the combination 3 is not built.
        for (size_t keyword = 0; keyword <= shader->keywords().size(); ++keyword)
        {
            const uint64_t mask = keyword == 0 ? 0 : uint64_t{1} << (keyword - 1);
            try
            {
                const uint32_t program = GLPrograms::Build(*shader, mask, device().gles());
                EXPECT_NE(program, 0u);
            }
            catch (const std::exception& e)
            {
                // A failed build is reported and the loop goes on, so one run lists the errors of
                // the other variants too.
                ADD_FAILURE() << e.what();
            }
        }
    }
}

// One frame of everything the device takes, played on a device.
void ScriptedFrame(GraphicsDevice& device, Mesh& mesh, Material& material, Texture2D& texture,
                   RenderTexture& target)
{
    device.BeginFrame(8, 8);
    texture.SetPixel(0, 0, Color32{1, 2, 3, 255});
    CameraSetup camera;
    camera.camera = 7;
    camera.target = &target;
    camera.clearColor = Color::gray();
    camera.mask = 5;
    device.BeginCamera(camera);
    device.Draw({&mesh, 0, &material, Matrix4x4::Translate({0.1f, 0.0f, 0.0f}), 42, 3});
    device.Blit(target, nullptr, nullptr);
    GuiDraw gui;
    gui.rect = Rect(1, 1, 3, 3);
    gui.texture = &texture;
    gui.tint = Color::red();
    device.DrawGui(gui);
    device.ReadBack({0, 0, 2, 2});
    device.EndFrame();
}

TEST_F(GLMeshAndShaderTest, OneScriptedFrameGivesTheSameCommandsOnBothDevices)
{
    Mesh mesh;
    mesh.SetName("quad");
    const Vector3 corners[] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
    mesh.SetVertices(corners);
    const int32_t triangles[] = {0, 1, 2};
    mesh.SetTriangles(triangles, 0);
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->SetName("tiles");
    Material material(MakeShader("Test/Solid", SolidColorShader));
    material.SetName("solid");
    material.SetKeyword("_EMISSION", true);
    RenderTexture target(8, 8, 16);
    target.SetName("view");

    // The recorder plays first with the same objects, so the GL device must still issue its own
    // uploads afterwards for the lists to match.
    RecordingDevice recorder;
    ScriptedFrame(recorder, mesh, material, *texture, target);
    std::vector<DeviceCommand> executed;
    device().SetCommandLog(&executed);
    ScriptedFrame(device(), mesh, material, *texture, target);
    // The log is a local vector while the device belongs to the fixture, so the pointer is taken
    // back before the vector dies.
    device().SetCommandLog(nullptr);

    const std::vector<DeviceCommand>& recorded = recorder.commands();
    // The loop indexes both lists by the recorded size, so unequal lengths must stop the test
    // here.
    ASSERT_EQ(recorded.size(), executed.size());
    for (size_t i = 0; i < recorded.size(); ++i)
        EXPECT_EQ(recorded[i], executed[i]) << i << ": " << Describe(recorded[i]) << " / " << Describe(executed[i]);
    // Two lists could agree by both lacking draws or uploads; these two checks rule that out.
    EXPECT_FALSE(recorder.CommandsOf<DrawCommand>().empty());
    EXPECT_FALSE(recorder.CommandsOf<UploadCommand>().empty());
}

} // namespace
} // namespace km

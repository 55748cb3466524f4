/*
 * Exercises the device that records draw commands and can also paint them on the CPU. Draws,
 * clears, copies and uploads go through Graphics or the renderer; the tests then read either the
 * recorded command list, which BeginFrame empties, or the pixels that ReadBack returns. Painting
 * is put off until something reads, so several tests depend on the order of draw, change and read.
 * Pixel rows are stored from the bottom up, while GUI rectangles count y from the top.
 */
#include "EngineTestBase.h"

#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SystemInfo.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <vector>

namespace km {
namespace {

using RecordingDeviceTest = EngineTest;

TEST_F(RecordingDeviceTest, DrawsRecordMeshMaterialShaderKeywordsQueueLayerAndMatrix)
{
    Mesh mesh;
    mesh.SetName("rock");
    const Vector3 vertices[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.SetVertices(vertices);
    const int32_t triangles[] = {0, 1, 2};
    mesh.SetTriangles(triangles, 0);
    // The shader text declares the keyword that the material turns on and the Transparent queue,
    // which the recorded draw reports as 3000.
    Material material(Shader::Parse("Test/Rock", "//! keywords _EMISSION\n//! queue Transparent\n"));
    material.SetName("rock material");
    material.SetKeyword("_EMISSION", true);
    const Matrix4x4 matrix = Matrix4x4::Translate({1, 2, 3});

    RecordingDevice& recorder = Graphics::recorder();
    recorder.BeginFrame(4, 4);
    // The last two arguments are the object id and the layer, which the recorded draw must carry
    // unchanged.
    Graphics::DrawMesh(mesh, 0, material, matrix, 17, 9);
    Graphics::DrawMesh(mesh, 1, material, matrix); // no such sub-mesh: nothing
    Graphics::DrawMesh(mesh, 0, material, matrix); // resident now: no second upload
    const auto draws = recorder.CommandsOf<DrawCommand>();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].object, 17u);
    EXPECT_EQ(draws[0].mesh, "rock");
    EXPECT_EQ(draws[0].material, "rock material");
    EXPECT_EQ(draws[0].shader, "Test/Rock");
    EXPECT_EQ(draws[0].keywords, std::vector<std::string>{"_EMISSION"});
    EXPECT_EQ(draws[0].queue, 3000);
    EXPECT_EQ(draws[0].layer, 9);
    EXPECT_EQ(draws[0].matrix, matrix);
    // The mesh is uploaded by the first draw that needs it, so two recorded draws give a single
    // upload.
    EXPECT_EQ(recorder.CommandsOf<UploadCommand>().size(), 1u);
    // A new frame starts a new list.
    recorder.BeginFrame(4, 4);
    EXPECT_TRUE(recorder.CommandsOf<DrawCommand>().empty());
}

TEST_F(RecordingDeviceTest, ReadBackCompositesClearsAndGuiRectanglesIntoTheTarget)
{
    Texture2D texture(2, 1, {Color32{255, 0, 0, 255}, Color32{0, 0, 255, 255}});
    RenderTexture target(4, 2, 0);
    Graphics::recorder().BeginFrame(8, 8);
    // Clears, GUI draws and ReadBack all act on the bound target, so it has to be bound before
    // them.
    Graphics::SetRenderTarget(&target);
    Graphics::Clear(true, true, Color::black());
    Engine::renderer().DrawTexture(Rect(0, 0, 4, 1), texture); // top row of the target
    // This lands in the lower row of the target, which is indices 0 to 3 of the pixels read back.
    // The source rectangle takes the whole texture, and the tint halves its alpha.
    Engine::renderer().DrawTexture(Rect(0, 1, 4, 1), texture, Rect(0, 0, 1, 1), Color(1, 1, 1, 0.5f));
    const std::vector<Color32> pixels = Graphics::ReadBack({0, 0, 4, 2});
    ASSERT_EQ(pixels.size(), 8u);
    // The target is 4 wide, so index 4 is the first pixel of row 1.
    EXPECT_EQ(pixels[4], (Color32{255, 0, 0, 255})); // row 1 from the bottom is the top row
    EXPECT_EQ(pixels[7], (Color32{0, 0, 255, 255}));
    // Red is 255 * 0.5 over black, rounded to 128. Alpha is blended with the same factors: 0.5 *
    // 0.5 + 1 * 0.5 = 0.75, which gives 191.
    EXPECT_EQ(pixels[0], (Color32{128, 0, 0, 191})); // alpha blends as on the GPU
    // The screen stays as it was.
    Graphics::SetRenderTarget(nullptr);
    EXPECT_EQ(Graphics::ReadBack({0, 0, 1, 1}).at(0), (Color32{0, 0, 0, 0}));
}

TEST_F(RecordingDeviceTest, CopyTextureFallsBackToTheCpuAndNeedsReadablePixelsWithoutDeviceCopies)
{
    Texture2D source(2, 2, {Color32{1, 1, 1, 255}, Color32{2, 2, 2, 255}, Color32{3, 3, 3, 255}, Color32{4, 4, 4, 255}});
    Texture2D target(3, 3);
    // The region is the right column of the source, two pixels high: value 2 in row 0 and value 4
    // in row 1. They land at (2, 1) and (2, 2), and the neighbour at (1, 1) keeps its default.
    Graphics::CopyTexture(source, {1, 0, 1, 2}, target, 2, 1);
    EXPECT_EQ(target.GetPixel32(2, 1), (Color32{2, 2, 2, 255}));
    EXPECT_EQ(target.GetPixel32(2, 2), (Color32{4, 4, 4, 255}));
    EXPECT_EQ(target.GetPixel32(1, 1), (Color32{}));

    DeviceCaps caps = Graphics::recorder().caps();
    // With device copies turned off, a copy has to go through CPU pixels. A render texture has
    // none to offer, so the call throws instead of copying nothing.
    caps.copyTextureSupport = false;
    Graphics::recorder().SetCaps(caps);
    EXPECT_FALSE(SystemInfo::copyTextureSupport());
    RenderTexture renderTarget(2, 2, 0);
    EXPECT_THROW(Graphics::CopyTexture(renderTarget, {0, 0, 1, 1}, target, 0, 0), std::runtime_error);
}

TEST_F(RecordingDeviceTest, EndOfFrameCaptureSeesTheFinishedScreenOnce)
{
    struct Painter : Component
    {
        Texture2D texture{1, 1, {Color32{0, 255, 0, 255}}};
        // Covers the left half of the upper row on the 4 x 2 screen, which leaves the lower row
        // showing the clear colour.
        void OnDrawGui() override { Engine::renderer().DrawTexture(Rect(0, 0, 2, 1), texture); }
    };
    SceneObject::Create("p")->AddComponent<Painter>();
    Screen::SetSize(4, 2);
    int32_t calls = 0;
    // Two captures of one frame: the last keeps the picture itself, the
    // first must still have had a whole copy.
    Image first;
    Image kept;
    Graphics::CaptureEndOfFrame([&](const Image& image) {
        ++calls;
        first = image;
    });
    Graphics::CaptureEndOfFrame([&](Image&& image) {
        ++calls;
        kept = std::move(image);
    });
    // Two frames run but the count stays at two, one call for each capture: a request is served
    // once and then dropped.
    Engine::RunFrames(2, 0.02f);
    EXPECT_EQ(calls, 2);
    for (const Image* captured : {&first, &kept})
    {
        ASSERT_EQ(captured->width, 4);
        ASSERT_EQ(captured->pixels.size(), 8u);
        EXPECT_EQ(captured->pixels[4], (Color32{0, 255, 0, 255})); // top-left, in the upper row
        EXPECT_EQ(captured->pixels[0], (Color32{0, 0, 0, 255}));   // the clear colour below
    }
}


TEST_F(RecordingDeviceTest, PaintsOnlyWhenReadAndShowsTexturesAsTheyWereWhenDrawn)
{
    RecordingDevice& recorder = Graphics::recorder();
    recorder.BeginFrame(3, 1);
    Graphics::Clear(true, true, Color::black());
    Texture2D changed(1, 1, {Color32{255, 0, 0, 255}});
    // Held by pointer so that the test can destroy it between the draw and the read.
    auto destroyed = std::make_unique<Texture2D>(1, 1, std::vector<Color32>{Color32{0, 255, 0, 255}});
    Texture2D released(1, 1, {Color32{0, 0, 255, 255}});
    Engine::renderer().DrawTexture(Rect(0, 0, 1, 1), changed);
    Engine::renderer().DrawTexture(Rect(1, 0, 1, 1), *destroyed);
    Engine::renderer().DrawTexture(Rect(2, 0, 1, 1), released);
    EXPECT_GT(recorder.pendingPaintCount(), 0u) << "nothing is painted before a read";
    // Changed, destroyed and released after the draw: the read sees them as drawn.
    changed.SetPixel(0, 0, Color32{9, 9, 9, 255});
    destroyed.reset();
    // The second argument gives up the texture's CPU pixels, so the pending paint can't fetch them
    // from the texture any more.
    released.Upload(false, true);
    const std::vector<Color32> pixels = Graphics::ReadBack({0, 0, 3, 1});
    ASSERT_EQ(pixels.size(), 3u);
    EXPECT_EQ(pixels[0], (Color32{255, 0, 0, 255}));
    EXPECT_EQ(pixels[1], (Color32{0, 255, 0, 255}));
    EXPECT_EQ(pixels[2], (Color32{0, 0, 255, 255}));
    // Reading carries out the pending paints and empties the list.
    EXPECT_EQ(recorder.pendingPaintCount(), 0u);

    // A whole clear drops what came before it; frames nobody reads keep little.
    for (int32_t frame = 0; frame < 3; ++frame)
    {
        recorder.BeginFrame(3, 1);
        Graphics::Clear(true, true, Color::black());
        for (int32_t i = 0; i < 10; ++i)
            Engine::renderer().DrawTexture(Rect(0, 0, 1, 1), changed);
        recorder.EndFrame();
    }
    // One clear and ten draws make 11. Each frame's clear covers the whole target, so the paints
    // of the frames before it can no longer show and are dropped.
    EXPECT_EQ(recorder.pendingPaintCount(), 11u) << "the last frame's clear and draws only";
    // Without clears the kept work stays bounded too.
    for (size_t i = 0; i < RecordingDevice::maxPendingPaints + 10; ++i)
        Engine::renderer().DrawTexture(Rect(static_cast<float>(i % 3), 0, 1, 1), released);
    // Each of these draws covers one of the three pixels, so none of them hides all the earlier
    // work as a clear would. The count must still end below the limit, although more paints than
    // the limit were added.
    EXPECT_LT(recorder.pendingPaintCount(), RecordingDevice::maxPendingPaints);
}

} // namespace
} // namespace km

#include "GLSceneTestBase.h"

#include "engine/render/CameraHook.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace km {
namespace {

// Cameras with image steps on the GL device: what their picture starts
// from, and what post-render hooks find in the target.
class GLCameraPictureTest : public GLSceneTest
{
protected:
    static constexpr Color32 red{255, 0, 0, 255};
    static constexpr Color32 green{0, 255, 0, 255};
    static constexpr Color32 blue{0, 0, 255, 255};
    static constexpr Color32 yellow{255, 255, 0, 255};

    // A camera that draws nothing and only clears (or not).
    static Camera* MakeView(const char* name, float depth, CameraClearFlags clear, const Color32& background,
                            const Rect& rect, std::shared_ptr<RenderTexture> target)
    {
        Camera* camera = SceneObject::Create(name)->AddComponent<Camera>();
        camera->SetDepth(depth);
        camera->SetCullingMask(0);
        camera->SetClearFlags(clear);
        camera->SetBackgroundColor(Color(background));
        camera->SetRect(rect);
        camera->SetTargetTexture(std::move(target));
        return camera;
    }

    // The camera's target (the screen when it has none), rows from the bottom.
    static std::vector<Color32> TargetPixels(const Camera& camera)
    {
        Graphics::SetRenderTarget(camera.targetTexture().get());
        return Graphics::ReadBack({0, 0, camera.targetWidth(), camera.targetHeight()});
    }
};

// Passes its picture on unchanged.
class PassThrough final : public CameraHook
{
public:
    bool HasImageStep() const override { return true; }
    void OnRenderImage(Camera&, RenderTexture& source, RenderTexture& destination) override
    {
        Graphics::Blit(source, &destination);
    }
};

// Turns the picture yellow; after rendering, keeps what the target shows.
class PaintAndLook final : public CameraHook
{
public:
    std::vector<Color32> seenAfter;

    bool HasImageStep() const override { return true; }
    void OnRenderImage(Camera&, RenderTexture&, RenderTexture& destination) override
    {
        Graphics::SetRenderTarget(&destination);
        Graphics::Clear(true, false, Color(1.0f, 1.0f, 0.0f, 1.0f));
    }
    void OnPostRender(Camera& camera) override
    {
        const PixelRect viewport = camera.pixelRect();
        Graphics::SetRenderTarget(camera.targetTexture().get());
        seenAfter = Graphics::ReadBack(viewport);
    }
};

TEST_F(GLCameraPictureTest, ACameraThatKeepsItsTargetsColourStartsItsPictureFromItsOwnRegion)
{
    struct Case
    {
        const char* name;
        bool toTexture;
        CameraClearFlags clear;
        Color32 right; // what the main camera's half shows
    };
    const Case cases[] = {
        {"screen, depth only", false, CameraClearFlags::Depth, red},
        {"screen, nothing", false, CameraClearFlags::Nothing, red},
        {"screen, solid colour", false, CameraClearFlags::SolidColor, blue},
        {"texture, depth only", true, CameraClearFlags::Depth, red},
        {"texture, solid colour", true, CameraClearFlags::SolidColor, blue},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClearScene();
        Screen::SetSize(16, 8);
        device().BeginFrame(16, 8);
        auto texture = c.toTexture ? std::make_shared<RenderTexture>(16, 8, 24) : nullptr;
        // Red all over, then green on the left half: a copy from the wrong
        // place would bring green into the right half.
        MakeView("Sky", -3.0f, CameraClearFlags::SolidColor, red, Rect(0, 0, 1, 1), texture);
        MakeView("Left", -2.0f, CameraClearFlags::SolidColor, green, Rect(0, 0, 0.5f, 1), texture);
        Camera* main = MakeView("Main", 0.0f, c.clear, blue, Rect(0.5f, 0, 0.5f, 1), texture);
        main->sceneObject().AddComponent<PassThrough>();
        RenderPipeline::RenderCameras();

        const std::vector<Color32> pixels = TargetPixels(*main);
        ASSERT_EQ(pixels.size(), 128u);
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 16; ++x)
            {
                const Color32 seen = pixels[static_cast<size_t>(y * 16 + x)];
                ASSERT_EQ(seen, x < 8 ? green : c.right) << "pixel " << x << ", " << y << ": " << PixelText(seen);
            }
    }
}

TEST_F(GLCameraPictureTest, PostRenderHooksFindTheFinishedPictureInTheTarget)
{
    auto texture = std::make_shared<RenderTexture>(16, 8, 24);
    Camera* camera = MakeView("Main", 0.0f, CameraClearFlags::SolidColor, blue, Rect(0.5f, 0, 0.5f, 1), texture);
    PaintAndLook* hook = camera->sceneObject().AddComponent<PaintAndLook>();
    RenderPipeline::RenderCameras();
    ASSERT_EQ(hook->seenAfter.size(), 64u);
    EXPECT_EQ(std::count(hook->seenAfter.begin(), hook->seenAfter.end(), yellow), 64)
        << "first pixel " << PixelText(hook->seenAfter[0]);
}

} // namespace
} // namespace km

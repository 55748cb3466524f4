/*
 * Runs whole frames through the render pipeline and checks the passes and draws it recorded. Each
 * test builds a small scene from cameras, cubes and lights, runs a frame, and reads back which
 * camera began when, with which target, viewport and clear, and which renderers it drew. Hooks
 * attached to a camera run inside that frame, so they can log their order or read pictures that
 * exist only while the camera renders. The last test needs no frame and looks at how renderers
 * share materials and hand out their draw items.
 */
#include "SceneRenderTestBase.h"

#include "engine/render/CameraHook.h"
#include "engine/render/Light.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace km {
namespace {

using RenderPipelineTest = SceneRenderTest;

TEST_F(RenderPipelineTest, CamerasDrawByDepthAndAMaskOfZeroDrawsNothing)
{
    Camera* main = MakeCamera("Main", {0, 0, -5});
    main->sceneObject().SetTag("MainCamera");
    // Cameras render in order of rising depth, so 3 less than the main camera puts this one first.
    Camera* sky = MakeCamera("Sky", {0, 0, -5}, main->depth() - 3.0f); // made later, drawn first
    // A mask of zero matches no layer, yet the camera still begins its pass and clears the target.
    // That is how a background can be painted without drawing an object.
    sky->SetCullingMask(0);
    sky->SetClearFlags(CameraClearFlags::SolidColor);
    main->SetClearFlags(CameraClearFlags::Depth);
    MeshRenderer* cube = MakeCube("Cube", Vector3::zero());
    Engine::RunFrame(0.02f);

    const std::vector<BeginCameraCommand> cameras = Cameras();
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_EQ(cameras[0].camera, CameraId(*sky));
    EXPECT_EQ(cameras[0].mask, 0);
    EXPECT_EQ(cameras[0].clear, ClearFlags::ColorAndDepth);
    EXPECT_EQ(cameras[1].camera, CameraId(*main));
    // Clearing only depth keeps the colours the sky camera left behind.
    EXPECT_EQ(cameras[1].clear, ClearFlags::Depth);
    EXPECT_TRUE(DrawnBy(*sky).empty());
    EXPECT_EQ(DrawnBy(*main), std::vector<uint32_t>{Id(*cube)});
    // The camera tagged MainCamera is returned, although the other one renders first.
    EXPECT_EQ(Camera::main(), main);
}

TEST_F(RenderPipelineTest, OnlyEnabledRenderersOnActiveObjectsOfTheMaskInsideTheViewDraw)
{
    constexpr int32_t AutomapLayer = 10;
    Camera* camera = MakeCamera("Camera", {0, 0, -5});
    // Every layer except number 10 stays visible.
    camera->SetCullingMask(~(1 << AutomapLayer));
    MeshRenderer* shown = MakeCube("Shown", Vector3::zero());
    MakeCube("Disabled", {1, 0, 0})->SetEnabled(false);
    MakeCube("Inactive", {-1, 0, 0})->sceneObject().SetActive(false);
    MakeCube("Behind", {0, 0, -10});
    MakeCube("Beside", {40, 0, 0});
    MakeCube("Beyond", {0, 0, 2000});
    MakeCube("Automap", {0, 1, 0})->sceneObject().SetLayer(AutomapLayer);
    Engine::RunFrame(0.02f);

    EXPECT_EQ(DrawnBy(*camera), std::vector<uint32_t>{Id(*shown)});
    // Only Behind, Beside and Beyond count as culled, because they were tested against the view
    // and fell outside it. The disabled, inactive and masked cubes are left out before that test
    // and aren't counted.
    EXPECT_EQ(RenderPipeline::lastFrameStats().culled, 3);
}

TEST_F(RenderPipelineTest, OpaqueDrawsGoFrontToBackByQueueAndTransparentOnesBackToFront)
{
    Camera* camera = MakeCamera("Camera", {0, 0, -1});
    auto opaque = MakeMaterial("Standard");
    auto fade = MakeMaterial("Standard");
    // Both materials use the same shader, so the queue number alone decides that these cubes are
    // sorted from back to front.
    fade->SetRenderQueue(3000);
    // Geometry queue, made out of order.
    const uint32_t at3 = Id(*MakeCube("Opaque3", {0, 0, 3}, opaque));
    const uint32_t at9 = Id(*MakeCube("Opaque9", {0, 0, 9}, opaque));
    const uint32_t at6 = Id(*MakeCube("Opaque6", {0, 0, 6}, opaque));
    // The alpha-test queue comes after the geometry queue, however near.
    const uint32_t cutout = Id(*MakeCube("Cutout", {0, 0, 1}, MakeMaterial("Korvanmere/Default")));
    const uint32_t glass4 = Id(*MakeCube("Glass4", {0, 0, 4}, fade));
    const uint32_t glass8 = Id(*MakeCube("Glass8", {0, 0, 8}, fade));
    const uint32_t glass6 = Id(*MakeCube("Glass6", {0, 0, 6}, fade));
    Engine::RunFrame(0.02f);

    // Queue comes first and distance second. The cutout cube is 2 units from the camera and still
    // follows the opaque one 10 units away; the glass cubes then go 8, 6, 4 so that each blends
    // over what lies behind it.
    EXPECT_EQ(DrawnBy(*camera), (std::vector<uint32_t>{at3, at6, at9, cutout, glass8, glass6, glass4}));
}

// Writes what the camera's hooks see into a log.
class LoggingHook final : public CameraHook
{
public:
    // Must be set before a frame runs, since the callbacks use it without a null check.
    CallLog* log = nullptr;
    // Read through HasImageStep, so a test can switch the image step on between two frames.
    bool imageStep = false;
    bool fogSeen = true;

    void OnPreRender(Camera&) override
    {
        log->Add("pre");
        // The fog setting is sampled here because it has to be in force by the time the camera's
        // draws begin.
        fogSeen = SceneLighting::fog();
    }
    void OnPostRender(Camera&) override { log->Add("post"); }
    bool HasImageStep() const override { return imageStep; }
    void OnRenderImage(Camera& camera, RenderTexture& source, RenderTexture& destination) override
    {
        log->Add("image " + std::to_string(source.width()) + "x" + std::to_string(source.height()) + " of camera " +
                 (Camera::current() == &camera ? "current" : "other"));
        // The step is responsible for filling the destination. Copying the source unchanged lets
        // the picture go on to the camera's target.
        Graphics::Blit(source, &destination);
    }
};

TEST_F(RenderPipelineTest, HooksRunAroundTheDrawsAndImageStepsEndInTheViewport)
{
    auto target = std::make_shared<RenderTexture>(40, 20, 24);
    Camera* camera = MakeCamera("Camera", {0, 0, -5});
    camera->SetTargetTexture(target);
    // The right half of the 40 x 20 target, which becomes the pixel viewport {20, 0, 20, 20}.
    camera->SetRect(Rect(0.5f, 0.0f, 0.5f, 1.0f));
    MakeCube("Cube", Vector3::zero());
    LoggingHook* hook = camera->sceneObject().AddComponent<LoggingHook>();
    hook->log = &log;
    Engine::RunFrame(0.02f);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"pre", "post"}));
    ASSERT_EQ(Cameras().size(), 1u);
    EXPECT_EQ(Cameras()[0].target, target->id());
    EXPECT_EQ(Cameras()[0].viewport, (PixelRect{20, 0, 20, 20}));

    log.Clear();
    hook->imageStep = true;
    Engine::RunFrame(0.02f);
    // Post-render hooks come once the picture has reached the target.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"pre", "image 20x20 of camera current", "post"}));
    // The camera draws into a picture of its viewport's size, then that
    // picture is shown in the viewport of its real target.
    const std::vector<BeginCameraCommand> cameras = Cameras();
    ASSERT_EQ(cameras.size(), 2u);
    // With an image step the cube is drawn into a separate picture. That picture has its own
    // origin, so its viewport starts at 0 and not at 20.
    EXPECT_NE(cameras[0].target, target->id());
    EXPECT_EQ(cameras[0].viewport, (PixelRect{0, 0, 20, 20}));
    EXPECT_EQ(cameras[1].target, target->id());
    EXPECT_EQ(cameras[1].viewport, (PixelRect{20, 0, 20, 20}));
    // The second pass must not clear: it only lays the finished picture over its viewport, and the
    // rest of the target belongs to other cameras.
    EXPECT_EQ(cameras[1].clear, ClearFlags::Nothing);
    EXPECT_EQ(DrawnBy(*camera).size(), 2u); // the cube, then the picture
}

// An image step that keeps what its source picture showed when it ran.
class PictureKeepingHook final : public CameraHook
{
public:
    std::vector<Color32> seen;

    bool HasImageStep() const override { return true; }
    void OnRenderImage(Camera&, RenderTexture& source, RenderTexture& destination) override
    {
        // ReadBack reads the bound target, so the source is bound first. The blit below names its
        // destination and isn't affected by this binding.
        Graphics::SetRenderTarget(&source);
        seen = Graphics::ReadBack({0, 0, source.width(), source.height()});
        Graphics::Blit(source, &destination);
    }
};

TEST_F(RenderPipelineTest, APictureForImageStepsStartsFromTheTargetUnlessTheCameraClearsColour)
{
    const Color32 sky(200, 0, 0, 255), own(0, 0, 200, 255);
    struct Case
    {
        const char* name;
        bool toTexture;
        CameraClearFlags clear;
        Color32 expected;
    };
    const Case cases[] = {
        {"screen, depth only", false, CameraClearFlags::Depth, sky},
        {"screen, nothing", false, CameraClearFlags::Nothing, sky},
        {"screen, solid colour", false, CameraClearFlags::SolidColor, own},
        {"texture, depth only", true, CameraClearFlags::Depth, sky},
        {"texture, solid colour", true, CameraClearFlags::SolidColor, own},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts without the cameras of the one before. The screen size is set after the
        // reset, so the screen and the texture both measure 40 x 20.
        Engine::Reset();
        Screen::SetSize(40, 20);
        // A null target means the screen, which the recorded commands show as id 0.
        auto texture = c.toTexture ? std::make_shared<RenderTexture>(40, 20, 24) : nullptr;
        // The sky paints the whole target; the main camera covers its right half.
        Camera* skyCamera = MakeCamera("Sky", Vector3::zero(), -3.0f);
        // The sky camera draws no objects, so its background colour is all that the second camera
        // can find in the target.
        skyCamera->SetCullingMask(0);
        skyCamera->SetBackgroundColor(Color(sky));
        skyCamera->SetTargetTexture(texture);
        Camera* camera = MakeCamera("Main", Vector3::zero());
        camera->SetClearFlags(c.clear);
        camera->SetBackgroundColor(Color(own));
        camera->SetTargetTexture(texture);
        camera->SetRect(Rect(0.5f, 0.0f, 0.5f, 1.0f));
        PictureKeepingHook* hook = camera->sceneObject().AddComponent<PictureKeepingHook>();
        Engine::RunFrame(0.02f);

        ASSERT_EQ(hook->seen.size(), 20u * 20u);
        // The viewport is 20 x 20, so all 400 pixels must have the expected colour. A picture that
        // started out empty, or held only part of the target, would fail here.
        EXPECT_EQ(std::count(hook->seen.begin(), hook->seen.end(), c.expected), 400);
        const std::vector<CopyCommand> copies = Graphics::recorder().CommandsOf<CopyCommand>();
        // A camera that clears colour overwrites the whole picture, so copying the target into it
        // first would be wasted work.
        if (c.clear == CameraClearFlags::SolidColor)
        {
            EXPECT_TRUE(copies.empty());
            continue;
        }
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0].source, texture ? texture->id() : 0u);
        // Only the part of the target under the camera's viewport is copied.
        EXPECT_EQ(copies[0].region, (PixelRect{20, 0, 20, 20}));
        // The picture's stale depth goes; its colour stays.
        EXPECT_EQ(Cameras()[1].clear, ClearFlags::Depth);
    }
}

TEST_F(RenderPipelineTest, ShadowCastersDrawIntoTheSunsMapBeforeTheCamera)
{
    Camera* camera = MakeCamera("Camera", {0, 3, -6});
    camera->transform().SetEulerAngles({20, 0, 0});
    SceneObject* sunObject = SceneObject::Create("Sun");
    sunObject->transform().SetEulerAngles({50, 30, 0});
    Light* sun = sunObject->AddComponent<Light>();
    sun->SetType(LightType::Directional);
    sun->SetShadows(LightShadows::Hard);
    MeshRenderer* caster = MakeCube("Caster", Vector3::zero());
    MakeCube("NoCaster", {2, 0, 0})->SetShadowCastingMode(ShadowCastingMode::Off);
    auto glass = MakeMaterial("Standard");
    glass->Set("_SrcBlend", 5.0f);
    glass->Set("_DstBlend", 10.0f);
    glass->Set("_ZWrite", 0.0f);
    MakeCube("Glass", {-2, 0, 0}, glass); // blends: no depth to give
    Engine::RunFrame(0.02f);

    const std::vector<BeginCameraCommand> cameras = Cameras();
    ASSERT_EQ(cameras.size(), 2u);
    // The shadow pass is recorded like a camera pass, with the light's instance id in place of a
    // camera id. It has to come first because the camera's draws read the finished map.
    EXPECT_EQ(cameras[0].camera, static_cast<uint32_t>(sun->GetInstanceID()));
    EXPECT_EQ(cameras[1].camera, CameraId(*camera));
    // Only the opaque caster gives the map its depth; the camera draws all three.
    EXPECT_EQ(DrawnBy(*sun), std::vector<uint32_t>{Id(*caster)});
    EXPECT_EQ(DrawnBy(*camera).size(), 3u);

    sun->SetShadows(LightShadows::None);
    Engine::RunFrame(0.02f);
    // Without shadows the light gets no pass of its own, and only the camera's remains.
    EXPECT_EQ(Cameras().size(), 1u);
}

TEST_F(RenderPipelineTest, RenderersShareMaterialsUntilOneAsksForItsOwn)
{
    auto shared = MakeMaterial("Korvanmere/Default");
    MeshRenderer* first = MakeCube("First", Vector3::zero(), shared);
    MeshRenderer* second = MakeCube("Second", Vector3::zero(), shared);
    // Asking for material() gives this renderer a private copy that it keeps, while
    // sharedMaterial() goes on returning the common one.
    Material* own = first->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(first->material(), own) << "the copy is made once";
    own->Set("_Color", Color::red());
    // The change to the copy must not reach the shared material, or the second cube would turn red
    // as well.
    EXPECT_EQ(shared->Get<Color>("_Color"), Color::white());
    EXPECT_EQ(second->sharedMaterial(), shared);

    // Sub-mesh i draws with material i; overrides travel with each item.
    first->SetSharedMaterials({shared, shared});
    first->propertyOverrides().Set("_WaterLevel", 1.5f);
    std::vector<RenderItem> items;
    first->CollectItems(items);
    ASSERT_EQ(items.size(), 1u) << "the cube has one sub-mesh";
    // Stops the test here if the item carries no overrides, since the next line dereferences the
    // pointer.
    ASSERT_NE(items[0].properties, nullptr);
    EXPECT_EQ(ShaderValueAs<float>(*items[0].properties->Find("_WaterLevel")), 1.5f);
}

} // namespace
} // namespace km

/*
 * Checks the camera's mapping between world space and screen pixels, first against positions
 * worked out by hand and then by sending points there and back. The screen size, or the target
 * texture once one is set, fixes the pixel area, and the viewport rectangle, projection and aspect
 * decide where a world point lands in it. Both tests get their cameras from MakeCamera, whose
 * scene objects live in the engine state that the fixture resets around each test.
 */
#include "EngineTestBase.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace km {
namespace {

using CameraTest = EngineTest;

// The camera belongs to its scene object, so the returned pointer is good only until that object
// is destroyed.
Camera* MakeCamera(const Vector3& position, const Vector3& euler)
{
    SceneObject* object = SceneObject::Create("Camera");
    object->transform().SetPosition(position);
    object->transform().SetEulerAngles(euler);
    return object->AddComponent<Camera>();
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(CameraTest, ScreenPositionsCountPixelsFromTheBottomLeftOfTheTarget)
{
    Screen::SetSize(200, 100);
    Camera* camera = MakeCamera(Vector3::zero(), Vector3::zero());
    // Straight ahead is the middle; up and right grow y and x; z is the distance.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {100, 50, 10}, 1e-3f, "ahead");
    // Half the visible height at distance 10: 10 * tan(30°) is about 5.77, which relies on a
    // default vertical field of view of 60 degrees.
    const float halfHeight = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    ExpectNear(camera->WorldToScreenPoint({0, halfHeight, 10}), {100, 100, 10}, 1e-2f, "top edge");
    // The 200 by 100 screen has an aspect of 2, so the half width is twice the half height.
    ExpectNear(camera->WorldToScreenPoint({2 * halfHeight, 0, 10}), {200, 50, 10}, 1e-2f, "right edge");
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -3}).z, 0.0f) << "behind";

    // A viewport on the right half, and an orthographic camera into a small target.
    camera->SetRect(Rect(0.5f, 0.0f, 0.5f, 1.0f));
    // The right half starts at pixel 100 and is 100 wide, so its middle is at 150.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 10}).x, 150.0f, 1e-3f);
    camera->SetRect(Rect(0, 0, 1, 1));
    camera->SetTargetTexture(std::make_shared<RenderTexture>(64, 32, 16));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(4.0f);
    // Size 4 is half the visible height, so 8 units fill 32 pixels, or 4 pixels per unit: x = 32 +
    // 4 * 4 = 48 and y = 16 - 2 * 4 = 8.
    ExpectNear(camera->WorldToScreenPoint({4, -2, 7}), {48, 8, 7}, 1e-3f, "orthographic");
    EXPECT_EQ(camera->pixelRect(), (PixelRect{0, 0, 64, 32}));
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    camera->SetAspect(1.0f);
    // With an aspect of 1 the half width shrinks from 8 to 4 units, which puts x = 4 on the right
    // edge.
    EXPECT_NEAR(camera->WorldToScreenPoint({4, 0, 7}).x, 64.0f, 1e-3f);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
}

TEST_F(CameraTest, ScreenRaysAndPointsInvertWorldToScreen)
{
    Screen::SetSize(320, 200);
    for (bool orthographic : {false, true})
    {
        Camera* camera = MakeCamera({3, 1, -2}, {15, -40, 0});
        camera->SetOrthographic(orthographic);
        if (orthographic) // a target smaller than the screen, as the retro view draws
            camera->SetTargetTexture(std::make_shared<RenderTexture>(80, 50, 16));
        for (const Vector3& point : {Vector3(0, 0, 5), Vector3(-2, 1.5f, 8), Vector3(1, -1, 3)})
        {
            const Vector3 screen = camera->WorldToScreenPoint(point);
            ASSERT_GT(screen.z, 0.0f);
            ExpectNear(camera->ScreenToWorldPoint(screen), point, 2e-3f, orthographic ? "orthographic" : "perspective");
            const Ray ray = camera->ScreenPointToRay(screen);
            EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
            const float along = Vector3::Dot(point - ray.origin, ray.direction);
            EXPECT_GT(along, 0.0f);
            // The point projected onto the ray has to fall back on the point itself, so the ray
            // passes through it.
            EXPECT_LT(Vector3::Distance(ray.GetPoint(along), point), 2e-3f);
            // The ray starts on the near plane.
            EXPECT_NEAR(Vector3::Dot(ray.origin - camera->transform().position(), camera->transform().forward()),
                        camera->nearClipPlane(), 1e-4f);
        }
        Object::DestroyImmediate(&camera->sceneObject());
    }
}

} // namespace
} // namespace km

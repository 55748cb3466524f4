/*
 * Converts between world, camera, viewport and pixel space for one camera, and keeps track of the
 * camera being drawn. pixelRect is the base: aspect derives from it unless set, the projection
 * uses aspect, and the point and ray conversions build on these. Nothing is cached, so a change of
 * transform, target or viewport shows in the next call.
 */
#include "engine/render/Camera.h"

#include "engine/math/Mathf.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace km {

namespace {

// Not owned. It changes only through SetCurrent, which is private and open to RenderPipeline as a
// friend.
Camera* currentCamera = nullptr;

} // namespace

Camera* Camera::main()
{
    for (Camera* camera : All())
        if (camera->isActiveAndEnabled() && camera->CompareTag("MainCamera"))
            return camera;
    return nullptr;
}

Camera* Camera::current() { return currentCamera; }
void Camera::SetCurrent(Camera* camera) { currentCamera = camera; }

int32_t Camera::targetWidth() const { return targetTexture_ ? targetTexture_->width() : Screen::width(); }
int32_t Camera::targetHeight() const { return targetTexture_ ? targetTexture_->height() : Screen::height(); }

PixelRect Camera::pixelRect() const
{
    const auto w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    // Edges are rounded rather than sizes, so viewports sharing an edge meet without a gap. On a
    // target 101 pixels wide, 0..0.5 covers 51 pixels from 0 and 0.5..1 covers 50 from 51.
    const float x0 = std::clamp(rect_.xMin(), 0.0f, 1.0f) * w, x1 = std::clamp(rect_.xMax(), 0.0f, 1.0f) * w;
    const float y0 = std::clamp(rect_.yMin(), 0.0f, 1.0f) * h, y1 = std::clamp(rect_.yMax(), 0.0f, 1.0f) * h;
    const auto left = static_cast<int32_t>(std::lround(x0)), bottom = static_cast<int32_t>(std::lround(y0));
    // At least one pixel each way, even for an empty or off-target viewport: aspect and
    // ScreenPointToRay divide by these sizes.
    return {left, bottom, std::max(static_cast<int32_t>(std::lround(x1)) - left, 1),
            std::max(static_cast<int32_t>(std::lround(y1)) - bottom, 1)};
}

float Camera::aspect() const
{
    if (aspect_ > 0.0f)
        return aspect_;
    const PixelRect r = pixelRect();
    return static_cast<float>(r.width) / static_cast<float>(r.height);
}

Matrix4x4 Camera::worldToCameraMatrix() const
{
    const Transform& t = transform();
    // Scale is fixed at one, so a scaled camera object doesn't stretch the view.
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const
{
    if (!orthographic_)
        return Matrix4x4::Perspective(fieldOfView_, aspect(), nearClipPlane_, farClipPlane_);
    // A size of 5 with aspect 1.6 gives a view 16 units wide and 10 high.
    const float halfHeight = orthographicSize_, halfWidth = orthographicSize_ * aspect();
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane_, farClipPlane_);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const
{
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
    // Keeps the division away from zero for points level with the eye. A negative w keeps its
    // sign, so x and y alone don't show that a point is behind the camera; check z.
    const float w = std::fabs(clip.w) > 1e-20f ? clip.w : 1e-20f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    const Vector3 v = WorldToViewportPoint(world);
    const PixelRect r = pixelRect();
    return {static_cast<float>(r.x) + v.x * static_cast<float>(r.width),
            static_cast<float>(r.y) + v.y * static_cast<float>(r.height), v.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const
{
    const float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
    const Transform& t = transform();
    const Vector3 right = t.right(), up = t.up(), forward = t.forward();
    if (orthographic_)
    {
        // Orthographic rays are parallel: the pixel shifts the origin across the near plane and
        // the direction stays forward.
        const Vector3 origin = t.position() + right * (nx * orthographicSize_ * aspect()) +
                               up * (ny * orthographicSize_) + forward * nearClipPlane_;
        return {origin, forward};
    }
    const float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    const Vector3 direction = (right * (nx * tanHalf * aspect()) + up * (ny * tanHalf) + forward).normalized();
    const float along = Vector3::Dot(direction, forward);
    // `along` is the cosine between ray and forward axis. With near 0.3 and along 0.5 the origin
    // lies 0.6 down the ray, which is 0.3 in front of the eye.
    return {t.position() + direction * (nearClipPlane_ / along), direction};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const
{
    const PixelRect r = pixelRect();
    return ViewportPointToRay({(screen.x - static_cast<float>(r.x)) / static_cast<float>(r.width),
                               (screen.y - static_cast<float>(r.y)) / static_cast<float>(r.height), 0.0f});
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const
{
    const Ray ray = ScreenPointToRay(screen);
    // The ray already starts on the near plane, so that distance comes off z.
    if (orthographic_)
        return ray.origin + ray.direction * (screen.z - nearClipPlane_);
    const float along = Vector3::Dot(ray.direction, transform().forward());
    const Vector3 eye = transform().position();
    // Measured from the eye, not the ray's origin. For z 10 and along 0.8 it goes 12.5 down the
    // ray, which is 10 along the forward axis.
    return eye + ray.direction * (screen.z / along);
}

} // namespace km

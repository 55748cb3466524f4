#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/LiveList.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace km {

class RenderTexture;

// What a camera clears before it draws.
enum class CameraClearFlags
{
    SolidColor = 2, // colour (with its alpha) and depth
    Depth = 3,      // depth only: the picture of earlier cameras stays
    Nothing = 4,
};

// A view of the scene. Enabled cameras on active objects draw each frame in
// order of depth (lower first; equal depths in creation order) into their
// target texture or the screen, within their viewport. A camera looks along
// its transform's forward axis (+Z), Y up.
//
// Screen positions are pixels from the bottom-left corner of the camera's
// target (the screen or the target texture); viewport positions run 0..1
// over the camera's viewport. Hooks before and after drawing and image
// steps come from CameraHook components on the camera's object.
class Camera final : public Component, public LiveList<Camera>
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Camera>(*this); }

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main();
    // The camera drawing now (inside hooks), or nullptr.
    static Camera* current();

    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // Bit n set: objects of layer n are drawn. 0 draws nothing, -1 everything.
    int32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(int32_t mask) { cullingMask_ = mask; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }

    // The viewport as a part (0..1) of the target; clamped to it when drawn.
    const Rect& rect() const { return rect_; }
    void SetRect(const Rect& rect) { rect_ = rect; }
    // The viewport in pixels of the target.
    PixelRect pixelRect() const;
    int32_t pixelWidth() const { return pixelRect().width; }
    int32_t pixelHeight() const { return pixelRect().height; }

    // Vertical field of view in degrees (perspective cameras).
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Half the view's height in scene units (orthographic cameras).
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Width over height: the viewport's unless set; ResetAspect goes back to it.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.0f; }

    // The texture drawn into, or nullptr for the screen.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { targetTexture_ = std::move(target); }
    // Width and height of the target in pixels.
    int32_t targetWidth() const;
    int32_t targetHeight() const;

    // When on, the camera draws the depth of its opaque objects first and
    // shows it to shaders as the global texture _CameraDepthTexture (packed
    // depth, see the lighting include) until the next camera that makes one.
    bool depthTexture() const { return depthTexture_; }
    void SetDepthTexture(bool on) { depthTexture_ = on; }

    // World to camera space (left-handed, +Z forward).
    Matrix4x4 worldToCameraMatrix() const;
    // Camera space to OpenGL clip space.
    Matrix4x4 projectionMatrix() const;

    // x, y in pixels of the target; z the distance in front of the camera
    // (below 0: behind it).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // x, y 0..1 over the viewport; z as above.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // The point at distance z in front of the camera under the pixel (x, y).
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // The ray from the near plane through the pixel (x, y); z is ignored.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

private:
    friend class RenderPipeline;
    static void SetCurrent(Camera* camera);

    float depth_ = 0.0f;
    int32_t cullingMask_ = -1;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color backgroundColor_ = Color(0.0f, 0.0f, 0.0f, 0.0f);
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float aspect_ = 0.0f; // 0: from the viewport
    std::shared_ptr<RenderTexture> targetTexture_;
    bool depthTexture_ = false;
};

} // namespace km

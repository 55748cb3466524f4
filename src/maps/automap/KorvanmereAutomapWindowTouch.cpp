// The 3D map window's touch gestures: one finger pans, two pinch to zoom and
// twist to turn about a pivot under the view, three swipe the slice level.
// They run only in the mobile profile without a mouse of its own.
#include "maps/automap/KorvanmereAutomapWindow.h"

#include "core/app/KorvanmereCoreApplication.h"
#include "core/game/GameManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Sphere.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "maps/automap/Automap.h"
#include "utility/LayerMask.h"

#include <algorithm>
#include <cmath>

namespace km {

namespace {

bool Moved(const Touch& touch) { return touch.phase == TouchPhase::Moved; }
bool Began(const Touch& touch) { return touch.phase == TouchPhase::Began; }
bool Ended(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }

// The signed angle in degrees from a to b on the screen, anticlockwise positive.
float ScreenAngle(const Vector2& a, const Vector2& b)
{
    const float cross = a.x * b.y - a.y * b.x;
    const float dot = a.x * b.x + a.y * b.y;
    // Cross and dot both scale with the lengths of the vectors, so no normalising is needed. Both
    // come out near zero when either vector is about zero, as with two touches on one spot, and
    // that counts as no turn.
    if (std::abs(cross) < 1e-12f && std::abs(dot) < 1e-12f)
        return 0.0f;
    // The result lies between -180 and 180: a = (1, 0) and b = (0, 1) give cross 1, dot 0 and so
    // 90.
    return std::atan2(cross, dot) * 57.29578f;
}

} // namespace

bool KorvanmereAutomapWindow::TouchGesturesApply() const
{
    if (!KorvanmereCoreApplication::IsMobilePlatform())
        return false;
    // On a desktop in the mobile profile the mouse stands in for a finger.
    const bool noMouse = !Input::mousePresent() || KorvanmereCoreApplication::MouseStandsInForTouch();
    return noMouse && (MapDragging() || MapPressedMiddle());
}

void KorvanmereAutomapWindow::Set3DPivot(const Vector3& pivot)
{
    // The 3D view's pivot is written whichever view is showing, and is kept even when the model
    // handle no longer resolves.
    rotationPivotAxisPositionView3D = pivot;
    if (Automap* map = model.Get())
        map->SetRotationPivotAxisPosition(pivot);
}

Vector3 KorvanmereAutomapWindow::Get3DPivotPointForTouchControls() const
{
    Camera* camera = MapCamera();
    Automap* map = model.Get();
    if (!camera || !map)
        return PlayerPosition();
    const Transform& t = camera->transform();
    const Vector3 origin = t.position(), forward = t.forward();
    const int32_t layer = LayerMask::NameToLayer("Automap");
    // A sphere of radius 1 rather than a thin ray also catches pieces slightly off the view axis.
    // An unknown layer gives an empty mask, since shifting by a negative count would be undefined.
    std::vector<RaycastHit> hits = Physics::SweepHits(Sphere{origin, 1.0f}, forward, 10000.0f,
                                                      layer >= 0 ? 1u << static_cast<uint32_t>(layer) : 0u);
    // The loop below returns the first hit that passes its tests, so the hits must run from
    // nearest to farthest.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    const bool cutout = map->CurrentRenderingMode() == AutomapRenderMode::Cutout;
    for (const RaycastHit& hit : hits)
    {
        if (!hit.collider)
            continue;
        // Pieces that are not being drawn must not become the pivot, so the search goes on to the
        // next hit behind them.
        const auto* renderer = hit.collider->sceneObject().GetComponent<MeshRenderer>();
        if (!renderer || !renderer->isActiveAndEnabled())
            continue;
        if (cutout && hit.point.y >= map->SlicingWorldPositionY())
            continue;
        return hit.point;
    }
    // No piece in view: the view ray's point at the height of the map's floor.
    SceneObject* geometry = map->SceneObjectGeometry();
    const std::vector<MeshRenderer*> renderers =
        geometry ? geometry->AllInDescendants<MeshRenderer>(true) : std::vector<MeshRenderer*>{};
    // A level view never reaches another height: the player's place serves.
    if (renderers.empty() || std::abs(forward.y) < 1e-6f)
        return PlayerPosition();
    float h = renderers.front()->transform().position().y;
    for (const MeshRenderer* renderer : renderers)
        h = std::min(h, renderer->transform().position().y);
    const Vector3 player = PlayerPosition();
    // Whichever branch runs, h ends up below the camera: 20 under it if even the lowest piece is
    // no lower, else the player's height if that is lower, else the lowest piece's height.
    if (h >= origin.y)
        h = origin.y - 20.0f;
    else if (player.y < origin.y)
        h = player.y;
    // With the camera at height 50, forward.y -0.5 and h 10, the distance is -40 / -0.5 = 80 along
    // the ray.
    return origin + forward * ((h - origin.y) / forward.y);
}

void KorvanmereAutomapWindow::HandleTouchControls()
{
    Camera* camera = MapCamera();
    if (!camera)
        return;
    Transform& t = camera->transform();
    const bool in3D = automapViewMode == AutomapViewMode::View3D;
    // Unscaled time keeps the turning and slicing steps running while the game is paused.
    const float dt = Time::unscaledDeltaTime();
    const int32_t count = Input::touchCount();
    if (count == 1)
    {
        const Touch touch = Input::GetTouch(0);
        if (Moved(touch))
        {
            // The step grows with the camera's distance from the player's camera: at 40 units in
            // 3D it is 0.002 * 40 = 0.08 per unit of finger movement. Subtracting it moves the
            // camera against the finger, so the map follows the finger.
            const float f = (in3D ? dragSpeedInView3D : dragSpeedInTopView) *
                            Vector3::Distance(t.position(), PlayerCameraPosition());
            t.SetPosition(t.position() - (t.right() * touch.deltaPosition.x + t.up() * touch.deltaPosition.y) * f);
            UpdateAutomapView();
        }
        Set3DPivot(PlayerPosition());
    }
    else if (count == 2)
    {
        const Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
        // The first frame only records the finger distance and picks the pivot. Zooming here would
        // measure against a distance left from an earlier gesture, and the pivot then stays fixed
        // for the whole twist.
        if (Began(a) || Began(b))
        {
            lastTouchDistance = Vector2::Distance(a.position, b.position);
            Set3DPivot(Get3DPivotPointForTouchControls());
        }
        else if (Ended(a) || Ended(b))
            Set3DPivot(PlayerPosition());
        else if (Moved(a) || Moved(b))
        {
            const float distance = Vector2::Distance(a.position, b.position);
            // Fingers spreading from 200 to 240 move the camera 40 * 0.05 = 2 units forward in 3D
            // and 4 in the top view; closing them moves it back.
            const float pinch = (distance - lastTouchDistance) * 0.05f * (in3D ? 1.0f : 2.0f);
            t.SetPosition(t.position() + t.forward() * pinch);
            // Last frame's line between the fingers is rebuilt from their deltas, so no angle is
            // stored and a shared slide of both fingers cancels out.
            const Vector2 before = (b.position - b.deltaPosition) - (a.position - a.deltaPosition);
            const float twist = ScreenAngle(before, b.position - a.position);
            if (in3D)
                ActionRotate(dragRotateSpeedInView3D * 20.0f * twist, dt);
            else
                ActionRotateCamera(-dragRotateSpeedInTopView * 20.0f * twist, dt);
            // Renewed on each moving frame, so the next pinch counts only the change since this
            // one.
            lastTouchDistance = distance;
            UpdateAutomapView();
        }
    }
    else if (count == 3)
    {
        Set3DPivot(PlayerPosition());
        // Compared with the scaled frame time, 0 while the game is paused.
        const float least = Time::deltaTime();
        // All three fingers must move the same way: changes of 3, 2 and 0 leave both flags false
        // and the slice stays put.
        bool allUp = true, allDown = true;
        for (int32_t i = 0; i < 3; ++i)
        {
            const float dy = Input::GetTouch(i).deltaPosition.y;
            allUp = allUp && dy > least;
            allDown = allDown && -dy > least;
        }
        if (allUp)
            RunAction(Action::SliceUp, dt);
        else if (allDown)
            RunAction(Action::SliceDown, dt);
    }
}

} // namespace km

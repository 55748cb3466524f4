/*
 * Draws a heading strip inside a frame and, above it, markers for objects found by registered
 * detect effects. The heading comes from the camera, or from a stored angle when there is none.
 * Effects are held weakly; the marker pass walks the list and only notes those that have ended,
 * and Draw removes them once the walk is over. Update sets the size from the frame picture and the
 * current scale, and the drawing then works from the resulting rectangle.
 */
#include "ui/hud/HUDCompass.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/StartGameBehaviour.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "scene/readers/TextureReplacement.h"
#include "ui/hud/HUDPlayer.h"
#include "ui/hud/HUDServices.h"
#include "ui/hud/IDetectEffect.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace km {

namespace {

size_t HashOf(const IDetectEffect* effect) { return std::hash<const void*>()(effect); }

// The same effect, even once it is gone.
bool SameEffect(const std::weak_ptr<IDetectEffect>& a, const std::weak_ptr<IDetectEffect>& b)
{
    // Compares owners instead of pointers: after the effect is destroyed, lock() would give null
    // for any of them, while the ownership order still tells them apart.
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

// Sets no alignment, unlike the constructor with a camera, but subscribes to the two resets, which
// that one does not.
HUDCompass::HUDCompass()
{
    compassCamera = HUDPlayer::MainCamera();
    LoadAssets();
    const auto reset = [this] { ResetTrackingState(); };
    onStartLoad = HUDServices::OnStartLoad().Add(reset);
    onNewGame = StartGameBehaviour::OnNewGame().Add(reset);
}

HUDCompass::HUDCompass(Camera* camera) : compassCamera(camera)
{
    LoadAssets();
    SetHorizontalAlignment(km::HorizontalAlignment::Right);
    SetVerticalAlignment(km::VerticalAlignment::Bottom);
}

HUDCompass::~HUDCompass() = default;

Camera* HUDCompass::CompassCamera() const { return compassCamera.Get(); }

void HUDCompass::SetCompassCamera(Camera* camera) { compassCamera = camera; }

void HUDCompass::SetEulerAngle(float value) { eulerAngle = std::clamp(value, 0.0f, 360.0f); }

void HUDCompass::LoadAssets()
{
    // Each size is set only when its picture was found. DrawCompass checks both pictures and the
    // strip's width before it divides by that width.
    compassTexture = KorvanmereUI::GetTextureFromImg(compassFilename, TextureFormat::ARGB32, true);
    if (compassTexture)
        compassSize = TextureReplacement::GetSize(*compassTexture, compassFilename);
    compassBoxTexture = KorvanmereUI::GetTextureFromImg(compassBoxFilename, TextureFormat::ARGB32, true);
    if (compassBoxTexture)
        compassBoxSize = TextureReplacement::GetSize(*compassBoxTexture, compassBoxFilename);
    defaultTrackingIcon = KorvanmereUI::GetTextureFromResources(trackingIconFilename);
    if (defaultTrackingIcon)
        defaultTrackingIcon->SetFilterMode(
            KorvanmereUI::FilterModeOfSetting(KorvanmereCore::Settings().GUIFilterMode()));
}

void HUDCompass::RegisterDetector(const std::shared_ptr<IDetectEffect>& effect)
{
    if (!effect || effect->HasEnded())
        return;
    registeredDetectors.push_back(effect);
    Log::Message(fmt::format("HUDCompass registered DetectEffect {0}", HashOf(effect.get())));
}

void HUDCompass::DeregisterDetector(const std::shared_ptr<IDetectEffect>& effect)
{
    if (!effect)
        return;
    const std::weak_ptr<IDetectEffect> weak = effect;
    const auto found = std::find_if(registeredDetectors.begin(), registeredDetectors.end(),
                                    [&](const std::weak_ptr<IDetectEffect>& d) { return SameEffect(d, weak); });
    if (found != registeredDetectors.end())
        registeredDetectors.erase(found);
    // Logged even when the effect was not in the list.
    Log::Message(fmt::format("HUDCompass deregistered DetectEffect {0}", HashOf(effect.get())));
}

void HUDCompass::ResetTrackingState()
{
    registeredDetectors.clear();
    expiredDetectors.clear();
}

float HUDCompass::ChangeRange(float value, float oldMin, float oldMax, float newMin, float newMax)
{
    // Linear and not clamped: 15 in 0..10 mapped to 0..1 gives 1.5. The old range must not be
    // empty, since its width is the divisor.
    return (value - oldMin) * (newMax - newMin) / (oldMax - oldMin) + newMin;
}

// Works on the ground plane only, so height differences do not move a marker. The angle is
// measured between the facing and the direction from target to player, which makes a target dead
// ahead 180 degrees and one right behind 0.
float HUDCompass::MarkerPosition(const Vector3& player, const Vector3& forward, const Vector3& target)
{
    Vector3 d = player - target;
    d.y = 0.0f;
    const float length = d.magnitude();
    d = length <= 0.00001f ? Vector3(0.0f, 0.0f, 0.0f) : d / length;
    const Vector3 f(forward.x, 0.0f, forward.z);
    const float denominator = d.magnitude() * f.magnitude();
    float angle = 0.0f;
    // The clamp keeps rounding from pushing the cosine past 1, where acos gives NaN. The angle
    // stays 0 when a vector vanishes, as with a target at the player's place or a vertical facing,
    // which then counts as behind.
    if (denominator >= 1e-15f)
        angle = std::acos(std::clamp(Vector3::Dot(d, f) / denominator, -1.0f, 1.0f)) * (180.0f / 3.14159265358979f);
    // The sign separates the sides: targets to the right keep a positive angle, those to the left
    // get a negative one.
    if (d.z * f.x - d.x * f.z < 0.0f)
        angle = -angle;
    const float v = (180.0f - angle) / 360.0f;
    // Ahead gives v = 0 and t = 0.5. A target 45 degrees to the right has angle 135, v = 0.125 and
    // t = 0.75; at 90 degrees right t reaches 1, and at 90 degrees left v = 0.75 gives 0. Targets
    // further back fall outside 0..1 and are clamped to the edge on their side.
    const float t = (v >= 0.0f && v < 0.5f) ? 2.0f * v + 0.5f : 2.0f * v - 1.5f;
    return std::clamp(t, 0.0f, 1.0f);
}

float HUDCompass::Heading() const
{
    if (const Camera* camera = compassCamera.Get())
        return camera->sceneObject().transform().eulerAngles().y;
    return eulerAngle;
}

void HUDCompass::Update()
{
    if (!Enabled())
        return;
    BaseScreenComponent::Update();
    const Vector2 scale = Scale();
    SetSize(Vector2(compassBoxSize.x * scale.x, compassBoxSize.y * scale.y));
}

void HUDCompass::Draw()
{
    if (!Enabled())
        return;
    BaseScreenComponent::Draw();
    DrawCompass();
    DrawTrackedObjects();
    // The first registration of each ended effect leaves the list.
    for (const std::weak_ptr<IDetectEffect>& expired : expiredDetectors)
    {
        const auto found = std::find_if(registeredDetectors.begin(), registeredDetectors.end(),
                                        [&](const std::weak_ptr<IDetectEffect>& d) { return SameEffect(d, expired); });
        if (found != registeredDetectors.end())
            registeredDetectors.erase(found);
    }
    expiredDetectors.clear();
}

void HUDCompass::DrawCompass()
{
    if (!compassTexture || !compassBoxTexture || compassSize.x <= 0.0f)
        return;
    const Rect rect = Rectangle();
    const Vector2 s = Scale();
    const float a = Heading() / 360.0f;
    // Truncation scrolls the strip in whole picture pixels. Heading 90 gives 64.5, cut to 64, so
    // the window shows columns 64 to 128; heading 360 shows 258 to 322.
    const float u = std::trunc(a * 258.0f) / compassSize.x;
    KorvanmereUI::DrawTextureWithTexCoords(
        Rect(rect.x + 2.0f * s.x, rect.y + 2.0f * s.y, compassBoxSize.x * s.x - 4.0f * s.x, compassSize.y * s.y),
        *compassTexture, Rect(u, 0.0f, 64.0f / compassSize.x, 1.0f), false);
    // Drawn after the strip, which is inset by 2 native pixels at the left, right and top, so the
    // frame lies over the strip's edges.
    KorvanmereUI::DrawTexture(Rect(rect.x, rect.y, compassBoxSize.x * s.x, compassBoxSize.y * s.y), *compassBoxTexture,
                              ScaleMode::StretchToFill, true);
}

void HUDCompass::DrawTrackedObjects()
{
    const Camera* camera = compassCamera.Get();
    const SceneObject* player = HUDPlayer::Object();
    for (const std::weak_ptr<IDetectEffect>& weak : registeredDetectors)
    {
        const std::shared_ptr<IDetectEffect> effect = weak.lock();
        // Checked before the camera, player and icon, so ended effects are collected even when no
        // marker can be drawn. Erasing here would invalidate the running loop.
        if (!effect || effect->HasEnded())
        {
            expiredDetectors.push_back(weak);
            continue;
        }
        if (!camera || !player || !defaultTrackingIcon)
            continue;
        const Rect rect = Rectangle();
        const Vector2 s = Scale();
        const float w = static_cast<float>(defaultTrackingIcon->width()) * s.x;
        const float h = static_cast<float>(defaultTrackingIcon->height()) * s.y;
        const Vector3 forward = camera->sceneObject().transform().forward();
        for (const PlayerGPS::NearbyObject& detected : effect->DetectedObjects())
        {
            const SceneObject* object = detected.sceneObject.Get();
            if (!object)
                continue;
            const float t = MarkerPosition(player->transform().position(), forward, object->transform().position());
            // Scaling by the width less the marker's own keeps it within the frame: with a width
            // of 100 and a marker of 10, t = 1 puts its left side at 90, and t = 0.5 centres it.
            KorvanmereUI::DrawTexture(Rect(rect.x + (rect.width - w) * t, rect.y - h, w, h), *defaultTrackingIcon,
                                      ScaleMode::StretchToFill, true);
        }
    }
}

} // namespace km

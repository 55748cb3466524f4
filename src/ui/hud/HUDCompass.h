#pragma once

#include "engine/Connection.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "ui/elements/BaseScreenComponent.h"

#include <memory>
#include <vector>

namespace km {

class Camera;
class IDetectEffect;
class Texture2D;

// The classic compass of the small HUD: a 64-pixel window onto a strip
// picture that scrolls with the camera's heading, inside a frame picture,
// with a marker above it for each object a running detect effect found
// (ahead in the middle, 90 degrees aside or more at an edge, right behind
// or at the player's own place at the left edge). The HUD places it in the
// bottom-right corner (top-right with HUDGoesOnTop) and sets its scale
// each frame; its size is the frame's classic size times that scale.
// Detectors are held weakly: an effect that is gone counts as ended, and
// ended effects leave the list at the next drawing pass. Main thread only.
class HUDCompass : public BaseScreenComponent
{
public:
    static constexpr const char* compassFilename = "COMPASS.IMG";
    static constexpr const char* compassBoxFilename = "COMPBOX.IMG";
    static constexpr const char* trackingIconFilename = "DetectMarker";

    // The HUD's compass: the main camera's heading; the detector lists are
    // emptied when a save starts loading and when a new game starts.
    HUDCompass();
    // A compass of a given camera, aligned to the bottom-right corner.
    explicit HUDCompass(Camera* camera);
    ~HUDCompass() override;

    Camera* CompassCamera() const;
    void SetCompassCamera(Camera* camera);
    // The heading without a camera, clamped to 0..360.
    float EulerAngle() const { return eulerAngle; }
    void SetEulerAngle(float value);

    // Ignored for none or an effect that has already ended (a second
    // registration of one effect adds it twice).
    void RegisterDetector(const std::shared_ptr<IDetectEffect>& effect);
    // Removes the first registration of the effect.
    void DeregisterDetector(const std::shared_ptr<IDetectEffect>& effect);
    void ResetTrackingState();
    int32_t RegisteredDetectorCount() const { return static_cast<int32_t>(registeredDetectors.size()); }

    static float ChangeRange(float value, float oldMin, float oldMax, float newMin, float newMax);
    // Where a marker of a target at world position `target` stands on the
    // compass, 0 (left edge) to 1 (right edge), for a player at `player`
    // facing `forward`.
    static float MarkerPosition(const Vector3& player, const Vector3& forward, const Vector3& target);

    // While enabled: the element update, then size := frame size x scale.
    void Update() override;
    // While enabled: the element, the strip and frame, the markers, then the
    // removal of ended detectors.
    void Draw() override;

    // --- pictures, for tests ---
    const std::shared_ptr<Texture2D>& CompassTexture() const { return compassTexture; }
    Vector2 CompassSize() const { return compassSize; }
    Vector2 CompassBoxSize() const { return compassBoxSize; }

private:
    void LoadAssets();
    float Heading() const;
    void DrawCompass();
    void DrawTrackedObjects();

    Handle<Camera> compassCamera;
    std::shared_ptr<Texture2D> compassTexture, compassBoxTexture, defaultTrackingIcon;
    Vector2 compassSize, compassBoxSize;
    float eulerAngle = 0.0f;
    std::vector<std::weak_ptr<IDetectEffect>> registeredDetectors, expiredDetectors;
    Connection onStartLoad, onNewGame;
};

} // namespace km

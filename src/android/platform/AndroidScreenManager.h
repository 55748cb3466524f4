#pragma once

#include "engine/Event.h"
#include "engine/math/Vector2Int.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace km {

// Keeps the game's view of the screen right on a phone (and in the mobile
// profile on a desktop, where the window stands in for the display). At
// start it applies the settings' resolution and the orientation setting in
// each of five frames; from then on it watches AScreen every frame and,
// when the size changed (a turn, a resized window), applies the new size,
// resets the cameras' aspect ratios, raises ScreenResolutionChanged and
// applies the orientation setting again. It keeps the size that was
// actually applied, so a platform that adjusts sizes causes one re-apply
// per change, never one per frame. Main thread only.
class AndroidScreenManager : public Component
{
public:
    static constexpr int32_t SetupPasses = 5;

    // Raised with the new width and height.
    static Event<Vector2Int>& ScreenResolutionChanged();

    // Applies the size with the settings' full-screen mode, resets every
    // camera's aspect ratio and raises ScreenResolutionChanged.
    static void SetResolution(int32_t x, int32_t y);
    // Which orientations the screen may turn to, with automatic rotation.
    static void SetOrientationToAny();
    static void SetOrientationToPortrait();
    static void SetOrientationToLandscape();

    bool IsSetup() const { return isSetup; }
    Vector2Int LastResolution() const { return lastResolution; }

    // Clears the event (used between tests).
    static void ResetEvents();

protected:
    void Start() override;
    void Update() override;

private:
    Routine SetUp();
    // Applies the size and keeps the one AScreen then reports.
    void Apply(int32_t x, int32_t y);

    Vector2Int lastResolution;
    bool isSetup = false;
};

} // namespace km

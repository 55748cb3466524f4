#pragma once

#include <cstdint>

namespace km {

class Camera;
class IPlayerEntity;
class PlayerGPS;
class SceneObject;
class VitalsChangeDetector;

// The player's parts that the HUD reads, through the game manager. Each
// answers nullptr (or false) while the game scene lacks the part: the HUD
// then shows full bars and no cursor, and places nothing in the world.
// Main thread only.
struct HUDPlayer
{
    // The player's entity (GameRulesServices::Player()).
    static IPlayerEntity* Entity();
    static SceneObject* Object();
    static VitalsChangeDetector* Detector();
    static PlayerGPS* GPS();
    static Camera* MainCamera();
    // The mouse look shows the cursor (PlayerMouseLook::cursorActive).
    static bool CursorActive();
    // The game manager holds the game paused.
    static bool IsPaused();

    // current / maximum in floating point; 0 for a maximum of 0 or less, so
    // that an empty bar never reads NaN.
    static float Fraction(int32_t current, int32_t maximum);
};

} // namespace km

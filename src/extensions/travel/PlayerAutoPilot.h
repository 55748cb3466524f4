#pragma once

#include "classic_data/images/KMPosition.h"
#include "core/content/IContentReader.h"
#include "engine/Event.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace km {

class InputManager;
class PlayerGPS;
class PlayerMouseLook;
class Transform;

// Walks the player to a target area during accelerated travel: each step
// turns body and camera to the heading of the target's centre, presses
// forward at the travel speed, and raises OnArrival once the player is in
// the target area or has gone past it. Works on the position tracker's world
// coordinates (32768 units per map pixel), not on scene positions. Headings
// are degrees, 0 north (larger z), 90 east (larger x). Main thread only.
class PlayerAutoPilot
{
public:
    // World units by which a destination location's rectangle grows on every side.
    static constexpr int32_t ArrivalBuffer = 800;

    // A rectangle in world units: the minimum corner (x, z) and its size.
    struct WorldRect
    {
        int32_t x = 0;
        int32_t z = 0;
        int32_t width = 0;
        int32_t height = 0;
        bool operator==(const WorldRect&) const = default;
        // x <= px < x + width and z <= pz < z + height.
        bool Contains(int32_t px, int32_t pz) const { return px >= x && px < x + width && pz >= z && pz < z + height; }
    };

    // What the auto-pilot steers; each piece may be missing (nothing is
    // done to it). Player() takes them from the game manager.
    struct Rig
    {
        PlayerGPS* playerGPS = nullptr;
        PlayerMouseLook* mouseLook = nullptr;
        Transform* cameraTransform = nullptr;
        Transform* body = nullptr;
        InputManager* input = nullptr;
        static Rig Player();
    };

    // Aims at a rectangle (path legs, coordinates, corners): no buffer.
    PlayerAutoPilot(KMPosition targetPixel, WorldRect targetRect, float travelSpeedMultiplier, Rig rig = Rig::Player());
    // Aims at a location; std::invalid_argument "Travel destination not
    // found!" when the summary has no location record.
    PlayerAutoPilot(const IContentReader::MapSummary& destinationSummary, float travelSpeedMultiplier,
                    Rig rig = Rig::Player());
    // Aims at a location of the given rectangle (the lookup done).
    PlayerAutoPilot(const IContentReader::MapSummary& destinationSummary, WorldRect locationRect,
                    float travelSpeedMultiplier, Rig rig);

    // Re-aims (between path legs): the next step renews the heading.
    void InitTargetRect(KMPosition targetPixel, WorldRect targetRect, float travelSpeedMultiplier);
    // The per-frame step.
    void Update();
    // Turns the view to the heading with level pitch.
    void MouseLookAtDestination();

    Event<>& OnArrival() { return onArrival; }

    // Heading in degrees (0-360) from the first world position to the second.
    static float CalculateYaw(float fromX, float fromZ, float toX, float toZ);

    // --- state ---
    IContentReader::MapSummary destinationSummary{};
    float travelSpeedMultiplier = 1.0f;
    KMPosition destinationMapPixel{};
    WorldRect destinationWorldRect{};
    KMPosition destinationCentre{};
    KMPosition lastPlayerMapPixel{};
    bool inDestinationMapPixel = false;
    Vector3 pitchVector{};
    Vector3 yawVector{};

private:
    static KMPosition Unaimed() { return KMPosition{2147483647, 2147483647}; }
    void InitDestination(WorldRect locationRect);
    bool IsPlayerInArrivalRect();
    void SetNewYaw();
    void SetPlayerOrientation();
    void RaiseOnArrivalEvent();
    static WorldRect GetLocationRect(const IContentReader::MapSummary& summary);

    Rig rig;
    Event<> onArrival;
};

} // namespace km

#pragma once

#include "classic_data/images/KMPosition.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <vector>

namespace km {

class SceneObject;
class StreamingWorld;

// Keeps the exterior scene near the origin: in each fixed step after the
// player has entered a new map pixel it moves the player and everything
// under the streaming target back by whole tiles, and vertically when the
// player is more than 500 units above or below the origin. The streamer
// adds each shift to its world compensation; objects elsewhere follow
// through OnPositionUpdate (a PositionUpdate component does it for them).
class FloatingOrigin : public Component
{
public:
    static constexpr int32_t floatingOriginVersion = 3;
    static constexpr float verticalThreshold = 500.0f;

    static constexpr const char* noPlayerMessage = "Player object not set in FloatingOrigin script.";
    static constexpr const char* noStreamingWorldMessage = "StreamingWorld not set in FloatingOrigin script.";
    static constexpr const char* noPlayerMotorMessage = "Player object does not have a PlayerMotor.";
    static constexpr const char* noAcrobatMotorMessage = "Player object does not have an AcrobatMotor.";
    static constexpr const char* noGroundMotorMessage = "Player object does not have a PlayerGroundMotor.";
    static constexpr const char* invalidPlayerMessage = "newPlayer is invalid.";

    // Scene values; the player is found by its tag "Player" when not set.
    Handle<km::StreamingWorld> StreamingWorld;
    Handle<SceneObject> Player;

    // The last floating origin made; nullptr while there is none.
    static FloatingOrigin* Instance();
    // Raised after every shift with its offset.
    static Event<Vector3>& OnPositionUpdate();
    static void ResetEvents();

    KMPosition LastMapPixel() const { return lastMapPixel; }
    KMPosition CurrentMapPixel() const { return currentMapPixel; }
    // Throws std::invalid_argument ("newPlayer is invalid.") for none.
    void ChangeTargetPlayer(SceneObject* newPlayer);

protected:
    // Throws std::runtime_error with the message of the first missing piece.
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void Initialize();

    static Handle<FloatingOrigin>& instance();

    KMPosition lastMapPixel;
    KMPosition currentMapPixel;
    std::vector<Connection> connections;
};

} // namespace km

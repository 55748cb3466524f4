#pragma once

#include "engine/Connection.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "player/transitions/PlayerPositionData.h"
#include "player/transport/TransportData.h"
#include "player/transport/TransportModes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace km {

class AudioSource;
class KorvanmereAudioSource;
class PlayerMotor;
class Texture2D;

// The player's mode of travel: on foot, on horseback, in a cart, or taking
// the player's own ship. Riding raises the controller and changes the speed
// rules (the motor's riding flag), forbids running and, in a cart, jumping;
// the manager draws the animated horse's head or cart at the bottom of the
// screen, plays the hoof or cart sound while moving and a neigh now and
// then. Choosing the ship moves the player between the current place and
// the ship's map cell. Entering a building or dungeon puts the player on
// foot. On the player's object. Main thread only.
class TransportManager : public Component
{
public:
    using PlayerShipAvailiable = std::function<bool()>;

    static constexpr float ScaleFactorX = 0.8f;
    static constexpr const char* horseTextureName = "MRED00I0.CFA";
    static constexpr const char* cartTextureName = "MRED01I0.CFA";
    static constexpr float animFrameTime = 0.125f;
    static constexpr int32_t horseSound = 99;        // AnimalHorse
    static constexpr int32_t horseRidingSound1 = 97; // HorseClop
    static constexpr int32_t horseRidingSound2 = 298; // HorseClop2
    static constexpr int32_t cartRidingSound = 104;  // HorseAndCart
    static constexpr float nativeScreenHeight = 200.0f;
    static constexpr float delayedStopSeconds = 0.2f;
    static constexpr int32_t drawDepth = 2;
    static constexpr const char* terrainChangedMessage = "Terrain sampler changed. Repositioning player.";

    float RidingVolumeScale = 0.6f;
    bool DrawHorse = true;

    // --- the mode ---
    TransportModes TransportMode() const { return mode; }
    // Runs the mode change: the riding flag, the riding sound and pictures;
    // the ship boards or leaves and ends on foot.
    void SetTransportMode(TransportModes newMode);
    bool IsOnFoot() const { return mode == TransportModes::Foot; }
    bool HasHorse() const;
    bool HasCart() const;
    bool HasShip() const;
    bool IsOnShip() const;
    void ToggleMount();
    const PlayerShipAvailiable& ShipAvailiable() const { return shipAvailiable; }
    void SetShipAvailiable(PlayerShipAvailiable value) { shipAvailiable = std::move(value); }
    const std::optional<PlayerPositionData_v1>& BoardShipPosition() const { return boardShipPosition; }
    void SetBoardShipPosition(std::optional<PlayerPositionData_v1> value) { boardShipPosition = std::move(value); }

    // --- the riding picture ---
    const Color& Tint() const { return tint; }
    void SetTint(const Color& value) { tint = value; }
    int32_t FrameIndex() const { return frameIndex; }
    const std::shared_ptr<Texture2D>& RidingTexture() const { return ridingTexture; }
    // The area drawn into in the last drawing pass, and the picture's rect there.
    const Rect& ScreenRect() const { return screenRect; }
    const Rect& PictureRect() const { return pictureRect; }
    // The picture of a frame of the size in native pixels, centred at the
    // bottom of the screen rectangle, `bottomOffset` pixels up.
    static Rect RidingPictureRect(const Rect& screen, float frameWidth, float frameHeight, float bottomOffset);
    AudioSource* RidingAudioSource() const { return ridingAudioSource; }

    // --- saving ---
    TransportSaveData GetSaveData() const;
    // Sets the mode (loading the riding pictures), then the boarding position.
    void RestoreSaveData(const TransportSaveData& data);

    TransportManager();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnDrawGui() override;

private:
    bool FindCompanions();
    void LoadRidingFrames(const char* fileName);
    void StopRidingSound();
    void Ship();
    void ShowFrame(int32_t index);
    PlayerPositionData_v1 CurrentPosition() const;
    float SoundVolume() const;

    Rect screenRect;
    Rect pictureRect;
    Color tint = Color(1.0f, 1.0f, 1.0f, 1.0f);
    PlayerShipAvailiable shipAvailiable;
    TransportModes mode = TransportModes::Foot;
    std::optional<PlayerPositionData_v1> boardShipPosition;
    PlayerMotor* playerMotor = nullptr;
    KorvanmereAudioSource* kmAudioSource = nullptr;
    AudioSource* ridingAudioSource = nullptr;
    bool pendingStopRidingAudio = false;
    float stopRidingAudioAt = 0.0f;
    std::shared_ptr<Texture2D> ridingTexture;
    std::array<std::shared_ptr<Texture2D>, 4> ridingTexures;
    float lastFrameTime = 0.0f;
    int32_t frameIndex = 0;
    AudioClipPtr neighClip;
    float neighTime = 0.0f;
    bool wasMovingLessThanHalfSpeed = true;
    // Riding picture files found missing: each is logged once.
    std::set<std::string> missingFrameFiles;
    std::vector<Connection> connections;
};

} // namespace km

#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "time/KorvanmereDateTime.h"

#include <any>
#include <cstdint>
#include <string>

namespace km {

class AudioSource;
class KorvanmereAudioSource;
class PlayerMotor;
class StreamingWorld;
class TransportManager;

// The player's own sounds: alternating footsteps paced by the distance
// walked, whose pair follows the ground (stone, wood, grass, snow, shallow
// and deep water), a step on landing, the hard-fall and fall-damage sounds,
// the large splash, the sounds of being hit and the cry of pain. Steps
// play on a plain sound source of its own; the rest are one-shots of the
// player's classic sound source, answering named messages sent to the
// player's object. On the player's object. Main thread only.
class PlayerFootsteps : public Component
{
public:
    float WalkStepInterval = 2.5f;
    float RunStepInterval = 2.5f;
    float GroundDistance = 1.8f;
    float FootstepVolumeScale = 0.7f;
    int32_t FootstepSoundDungeon1 = 309;
    int32_t FootstepSoundDungeon2 = 330;
    int32_t FootstepSoundOutside1 = 310;
    int32_t FootstepSoundOutside2 = 331;
    int32_t FootstepSoundSnow1 = 311;
    int32_t FootstepSoundSnow2 = 332;
    int32_t FootstepSoundBuilding1 = 313;
    int32_t FootstepSoundBuilding2 = 333;
    int32_t FootstepSoundShallow = 334;
    int32_t FootstepSoundSubmerged = 346;
    int32_t FallHardSound = 92;
    int32_t FallDamageSound = 91;
    int32_t SplashLargeSound = 342;

    // The chance (percent) of a cry of pain when hurt, and the largest rise
    // of the pitch it is cried at.
    static constexpr int32_t painCryChance = 40;
    static constexpr float painPitchRise = 0.3f;

    // --- message handlers ---
    void ApplyPlayerFallDamage(float fallDistance);
    void HardFallAlert(float fallDistance);
    void PlayLargeSplash();
    void PlayWeaponHitSound();
    void PlayWeaponlessHitSound();
    void PlayArrowSound();
    void RemoveHealth(int32_t amount);
    bool IsGrounded() const;

    // One fixed step's work (the fixed step calls it).
    void UpdateFootsteps();

    // --- state ---
    int32_t CurrentFootstepSound1() const { return currentFootstepSound1; }
    int32_t CurrentFootstepSound2() const { return currentFootstepSound2; }
    float Distance() const { return distance; }
    AudioSource* CustomAudioSource() const { return customAudioSource; }

    bool ReceiveMessage(const std::string& message, const std::any& argument) override;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    bool FindCompanions();
    void PlayOneShot(int32_t sound, float volume);
    void SetPair(int32_t first, int32_t second);
    void PlayStep(float volumeScale);
    Vector3 HorizontalPosition() const;

    KorvanmereAudioSource* kmAudioSource = nullptr;
    PlayerMotor* playerMotor = nullptr;
    TransportManager* transportManager = nullptr;
    // The streaming world, looked for while there is none.
    Handle<StreamingWorld> world;
    AudioSource* customAudioSource = nullptr;
    AudioClipPtr clip1;
    AudioClipPtr clip2;
    Vector3 lastPosition;
    bool lostGrounding = false;
    float distance = 0.0f;
    bool alternateStep = false;
    bool ignoreLostGrounding = true;
    int32_t currentFootstepSound1 = -1;
    int32_t currentFootstepSound2 = -1;
    bool surroundingsKnown = false;
    KorvanmereDateTime::Seasons currentSeason = KorvanmereDateTime::Seasons::Summer;
    int32_t currentClimateIndex = 0;
    bool isInside = false;
    bool isInBuilding = false;
    bool isInOutsideWater = false;
    bool isInOutsidePath = false;
    bool isOnStaticGeometry = false;
};

} // namespace km

#pragma once

#include "classic_data/character/Races.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "classic_data/character/Genders.h"
#include "sound/SoundClips.h"

#include <cstdint>
#include <memory>

namespace km {

class EnemyEntity;
class KorvanmereAudioSource;
class KorvanmereCoreItem;
class MobileUnit;
class SceneObject;

// The voice of an enemy: idle calls while the player is within the attract
// radius (a quarter as loud through a wall or a door), attack grunts, hit,
// parry and miss sounds, and the combat voices of human enemies. Human
// enemies other than the city watch make no idle calls or grunts. Every
// call does nothing without an audio source. Main thread only.
class EnemySounds : public Component
{
public:
    static constexpr int32_t cityWatchId = 146;
    static constexpr float wallVolumeScale = 0.25f;

    float AttractRadius = 16.0f;
    int32_t MinAttractDelay = 3;
    int32_t MaxAttractDelay = 9;
    bool MuteHumanSounds = true;
    bool LinearRolloff = true;
    bool SoundsFromMobile = false;
    SoundClips MoveSound = SoundClips::None;
    SoundClips BarkSound = SoundClips::None;
    SoundClips AttackSound = SoundClips::None;
    Races RaceForSounds = Races::None;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<EnemySounds>(*this); }

    void PlayAttackSound();
    void PlayHitSound(const KorvanmereCoreItem* weapon);
    void PlayParrySound();
    void PlayMissSound(const KorvanmereCoreItem* weapon);
    void PlayCombatVoice(Genders gender, bool isAttack, bool heavyDamage);
    // A struck human enemy cries out two blows in five while the setting
    // CombatVoices is on: a heavy cry for a blow of a quarter of its
    // maximum health or more. Monsters stay silent.
    void PlayPainVoice(const EnemyEntity& self, int32_t damage);
    // The voice set's gender of the enemy: male for a male record and for
    // the city watch, female otherwise.
    static Genders VoiceGender(const EnemyEntity& entity);
    void PlayAttractSound();
    bool IsReady();
    void StartWaiting();
    bool IgnoreHumanSounds() const;
    void SetVolumeScale();

    bool PlayerInAttractRadius() const { return playerInAttractRadius; }
    float VolumeScale() const { return volumeScale; }
    float WaitTime() const { return waitTime; }

    // One fixed step's work (what FixedUpdate runs).
    void Step(float deltaTime);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void FindComponents();
    int32_t RecordId() const;
    void PlayPositional(SoundClips clip, float volume);

    Handle<KorvanmereAudioSource> kmAudioSource;
    Handle<MobileUnit> mobile;
    SceneObject* player = nullptr;
    bool started = false;
    Vector3 directionToPlayer;
    float distanceToPlayer = 0.0f;
    bool playerInAttractRadius = false;
    float waitTime = 0.0f;
    float waitCounter = 0.0f;
    float volumeScale = 1.0f;
};

} // namespace km

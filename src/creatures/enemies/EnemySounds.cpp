/*
 * Plays an enemy's idle, attack, hit, parry, miss and voice sounds through the audio source on the
 * same object. Each fixed step measures the vector to the player and advances a random wait; when
 * that runs out with the player in range, an idle sound plays and a new wait is drawn. The other
 * sounds are triggered by calls from outside the step. The step's player vector feeds the wall
 * test, whose volume scale is kept in a field shared by idle and attack sounds. Clips pass through
 * one helper that drops them when there is no source or no clip.
 */
#include "creatures/enemies/EnemySounds.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Random.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "scene/mobiles/MobileUnit.h"
#include "sound/KorvanmereAudioSource.h"
#include "utility/Dice100.h"
#include "utility/KMCLayerMasks.h"

namespace km {

namespace {

constexpr int32_t hitFirst = 108;     // Hit1 .. Hit5
constexpr int32_t hitUnarmedFirst = 110; // Hit3 and Hit4
constexpr int32_t parryFirst = 428;   // Parry1 .. Parry9
constexpr float combatVolume = 1.1f;
constexpr float maxPitchRaise = 0.3f;
constexpr float wallRayLength = 100000.0f;
constexpr int32_t painVoiceChance = 40;

} // namespace

void EnemySounds::FindComponents()
{
    kmAudioSource = GetComponent<KorvanmereAudioSource>();
    player = SceneObject::FindWithTag("Player");
    if (KorvanmereEnemy* enemy = GetComponent<KorvanmereEnemy>())
        mobile = enemy->MobileUnit();
    if (!mobile)
        mobile = GetComponentInChildren<MobileUnit>();
    // Set even when a lookup found nothing, so Step does not repeat the search each time.
    started = true;
}

void EnemySounds::Start()
{
    FindComponents();
    if (kmAudioSource)
        if (AudioSource* source = kmAudioSource->AudioSource())
        {
            // The same radius gates the idle sounds in Step, but the source takes it only here, so
            // a later change to AttractRadius moves the trigger distance and not the roll-off.
            source->SetMaxDistance(AttractRadius);
            // Only linear roll-off exists in the audio layer.
            source->SetRolloffMode(AudioRolloffMode::Linear);
            source->SetSpatialBlend(1.0f);
        }
    if (SoundsFromMobile && mobile)
    {
        const MobileEnemy& record = mobile->Enemy();
        MoveSound = static_cast<SoundClips>(record.MoveSound);
        BarkSound = static_cast<SoundClips>(record.BarkSound);
        AttackSound = static_cast<SoundClips>(record.AttackSound);
    }
    RaceForSounds = static_cast<Races>(Random::Range(1, 6));
    StartWaiting();
}

void EnemySounds::FixedUpdate() { Step(Time::deltaTime()); }

void EnemySounds::Step(float deltaTime)
{
    if (!started)
        FindComponents();
    if (IsReady() && player)
    {
        directionToPlayer = player->transform().position() - transform().position();
        distanceToPlayer = directionToPlayer.magnitude();
        playerInAttractRadius = distanceToPlayer < AttractRadius;
    }
    else
    {
        playerInAttractRadius = false;
    }
    waitCounter += deltaTime;
    // The counter also runs while the player is away, so an overdue sound plays on the first step
    // in range: with a wait of 7 and a counter at 50, entering the radius triggers it at once.
    if (waitCounter > waitTime && playerInAttractRadius)
    {
        PlayAttractSound();
        StartWaiting();
    }
}

void EnemySounds::StartWaiting()
{
    // The integer upper bound is exclusive, hence the + 1 that lets MaxAttractDelay itself be
    // drawn.
    waitTime = static_cast<float>(Random::Range(MinAttractDelay, MaxAttractDelay + 1));
    waitCounter = 0.0f;
}

bool EnemySounds::IsReady() { return kmAudioSource.Get() != nullptr; }

int32_t EnemySounds::RecordId() const { return mobile ? mobile->Enemy().ID : -1; }

bool EnemySounds::IgnoreHumanSounds() const
{
    const int32_t id = RecordId();
    // This exemption must precede the class test, or the mute setting could silence this id too.
    // Without a mobile the id is -1, which is never muted.
    if (id == cityWatchId)
        return false;
    return id >= 0 && KorvanmereEntity::IsClassEnemyId(id) && MuteHumanSounds;
}

void EnemySounds::SetVolumeScale()
{
    volumeScale = 1.0f;
    // A zero vector has no direction to cast along, so full volume stays.
    if (directionToPlayer.sqrMagnitude() <= 0.0f)
        return;
    const auto hit = Physics::RayHit(transform().position(), directionToPlayer.normalized(), wallRayLength,
                                     KMCLayerMasks::CorporealMask());
    if (!hit || !hit->transform())
        return;
    SceneObject& struck = hit->transform()->sceneObject();
    if (&struck == player)
        return;
    if (SceneObjectHelper::IsStaticGeometry(&struck) || struck.GetComponent<KorvanmereActionDoor>())
        volumeScale = wallVolumeScale;
}

void EnemySounds::PlayPositional(SoundClips clip, float volume)
{
    if (kmAudioSource && clip != SoundClips::None)
        kmAudioSource->PlayOneShot(static_cast<int32_t>(clip), 1.0f, volume);
}

void EnemySounds::PlayAttractSound()
{
    if (!IsReady() || IgnoreHumanSounds())
        return;
    SetVolumeScale();
    const SoundClips clip = Random::value() > 0.8f ? MoveSound : BarkSound;
    PlayPositional(clip, volumeScale * KorvanmereCore::Settings().SoundVolume());
}

void EnemySounds::PlayAttackSound()
{
    if (!IsReady() || IgnoreHumanSounds() || Random::value() <= 0.5f)
        return;
    // No ray is cast here; the scale left by the last idle sound is reused, so an attack can be
    // muffled by a wall found earlier.
    PlayPositional(AttackSound, volumeScale * KorvanmereCore::Settings().SoundVolume());
}

void EnemySounds::PlayHitSound(const KorvanmereCoreItem* weapon)
{
    if (!IsReady())
        return;
    // With a weapon the clip is 108 to 112, without one 110 or 111.
    const int32_t sound = weapon ? hitFirst + Random::Range(0, 5) : hitUnarmedFirst + Random::Range(0, 2);
    PlayPositional(static_cast<SoundClips>(sound), combatVolume);
}

void EnemySounds::PlayParrySound()
{
    if (!IsReady())
        return;
    PlayPositional(static_cast<SoundClips>(parryFirst + Random::Range(0, 9)), combatVolume);
}

void EnemySounds::PlayMissSound(const KorvanmereCoreItem* weapon)
{
    if (!IsReady())
        return;
    PlayPositional(weapon ? weapon->GetSwingSound() : SoundClips::SwingHighPitch, 1.0f);
}

void EnemySounds::PlayCombatVoice(Genders gender, bool isAttack, bool heavyDamage)
{
    // Overwrites the field, so the replacement race persists for later calls.
    if (gender == Genders::Male && RaceForSounds == Races::HighElf)
        RaceForSounds = Races::WoodElf;
    if (!IsReady())
        return;
    const SoundClips clip = isAttack ? KorvanmereEntity::GetRaceGenderAttackSound(RaceForSounds, gender, false)
                                     : KorvanmereEntity::GetRaceGenderPainSound(RaceForSounds, gender, heavyDamage);
    AudioSource* source = kmAudioSource->AudioSource();
    const float pitch = source ? source->pitch() : 1.0f;
    if (source)
        source->SetPitch(pitch + Random::Range(0.0f, maxPitchRaise));
    PlayPositional(clip, 1.0f);
    // Putting the saved pitch back stops the raises from adding up: from 1.0 a call reaches at
    // most 1.3, and the next starts at 1.0 again.
    if (source)
        source->SetPitch(pitch);
}

void EnemySounds::PlayPainVoice(const EnemyEntity& self, int32_t damage)
{
    // The chance is rolled last, so no roll is spent when voices are off or the enemy is not a
    // class enemy. Damage of a quarter of full health counts as heavy: 10 or more out of 40.
    if (KorvanmereCore::Settings().CombatVoices() && self.EntityType() == EntityTypes::EnemyClass &&
        Dice100::SuccessRoll(painVoiceChance))
        PlayCombatVoice(VoiceGender(self), false, damage >= self.MaxHealth() / 4);
}

Genders EnemySounds::VoiceGender(const EnemyEntity& entity)
{
    const MobileEnemy& record = entity.MobileEnemy();
    return record.Gender == MobileEnemy::MobileGender::Male || record.ID == cityWatchId ? Genders::Male
                                                                                        : Genders::Female;
}

} // namespace km

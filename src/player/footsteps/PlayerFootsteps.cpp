/*
 * Turns the player's movement into step sounds, one fixed step at a time. UpdateFootsteps first
 * settles which pair of sounds fits the surroundings, then corrects it for water and paths,
 * fetches the clips if they were dropped, and last decides from transport, grounding and distance
 * whether PlayStep sounds. That order matters, since SetPair drops the clips and they are loaded
 * only once the pair is final. Falls, splashes, hits and pain take another way: ReceiveMessage
 * matches a message's name and calls the handler.
 */
#include "player/footsteps/PlayerFootsteps.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "core/game/GameServices.h"
#include "engine/Random.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "player/motor/MotorContext.h"
#include "player/motor/PlayerMotor.h"
#include "player/transport/TransportManager.h"
#include "scene/GameRulesServices.h"
#include "sound/AudioSourceExtensionMethods.h"
#include "sound/KorvanmereAudioSource.h"
#include "time/WorldTime.h"
#include "utility/Dice100.h"
#include "world/environment/weather/WeatherManager.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

#include <cmath>

namespace km {

namespace {

constexpr int32_t hitSoundFirst = 108; // Hit1 to Hit5: 108 to 112
constexpr int32_t arrowHitSound = 4;
// Heights below the player's position at which dungeon water counts: a
// shallow splash while deeper than 0.57, stone again from 0.95 above it.
constexpr float shallowDepth = 0.57f;
// Between the two heights the current pair stays, so small changes of height at the water's edge
// do not flip the sound back and forth. With the surface at -10, the splash starts below -9.43 and
// stone returns from -9.05.
constexpr float dryHeight = 0.95f;

// Levels count downwards in steps of 0.025: level 400 puts the surface at -10.
float WaterSurface(int16_t blockWaterLevel) { return -static_cast<float>(blockWaterLevel) * 0.025f; }

} // namespace

// Looks up only what is still missing, so it is cheap to call every step and picks up components
// added later. The result speaks for the motor alone, because the callers manage without the other
// two.
bool PlayerFootsteps::FindCompanions()
{
    if (!kmAudioSource)
        kmAudioSource = GetComponent<KorvanmereAudioSource>();
    if (!playerMotor)
        playerMotor = GetComponent<PlayerMotor>();
    if (!transportManager)
        transportManager = GetComponent<TransportManager>();
    return playerMotor != nullptr;
}

void PlayerFootsteps::Start()
{
    FindCompanions();
    customAudioSource = sceneObject().AddComponent<AudioSource>();
    customAudioSource->SetPlayOnAwake(false);
    customAudioSource->SetLoop(false);
    customAudioSource->SetDopplerLevel(0.0f);
    customAudioSource->SetSpatialBlend(0.0f);
    // Without this the first measurement would run from the origin, and a player starting far away
    // would sound a step at once.
    lastPosition = HorizontalPosition();
    SetPair(FootstepSoundDungeon1, FootstepSoundDungeon2);
}

// Height is dropped, so climbing or falling adds nothing to the distance walked.
Vector3 PlayerFootsteps::HorizontalPosition() const
{
    const Vector3 p = transform().position();
    return Vector3(p.x, 0.0f, p.z);
}

// Dropping the clips is what makes UpdateFootsteps fetch new ones. The early return matters
// because water and paths call this every step, and without it the clips would be reloaded each
// time.
void PlayerFootsteps::SetPair(int32_t first, int32_t second)
{
    if (currentFootstepSound1 == first && currentFootstepSound2 == second)
        return;
    currentFootstepSound1 = first;
    currentFootstepSound2 = second;
    clip1.reset();
    clip2.reset();
}

bool PlayerFootsteps::IsGrounded() const { return playerMotor && playerMotor->IsGrounded(); }

void PlayerFootsteps::PlayStep(float volumeScale)
{
    // When nothing can play, alternateStep is left alone, so the order of left and right is not
    // disturbed.
    if (!customAudioSource || !clip1 || !clip2)
        return;
    // The helper multiplies by the setting SoundVolume.
    AudioSourceExtensionMethods::PlayOneShotWhenReady(customAudioSource, alternateStep ? clip2 : clip1, volumeScale);
    alternateStep = !alternateStep;
}

void PlayerFootsteps::FixedUpdate() { UpdateFootsteps(); }

void PlayerFootsteps::UpdateFootsteps()
{
    if (!FindCompanions())
        return;
    if (!world)
        world = Handle<StreamingWorld>(SceneObject::FindObjectOfType<StreamingWorld>());
    const StreamingWorld* streaming = world.Get();
    if ((GameServices::LoadInProgress && GameServices::LoadInProgress()) ||
        (streaming && streaming->IsRepositioningPlayer()))
    {
        // The player may be dropped onto the ground after a load or a move of the world; this
        // keeps that landing silent.
        ignoreLostGrounding = true;
        return;
    }

    // The surroundings; with no one telling where the player is, inside.
    KorvanmereDateTime::Seasons season = KorvanmereDateTime::Seasons::Summer;
    if (KorvanmereCore::HasInstance())
        season = KorvanmereCore::Instance()->WorldTime().Now().SeasonValue();
    const PlayerGPS* gps = GetComponent<PlayerGPS>();
    const int32_t climate = gps ? gps->CurrentClimateIndex() : 0;
    const PlayerPlace place = GameServices::Place();
    const bool inside = !GameServices::PlayerPlace || place.inside;
    const bool inBuilding = inside && !place.insideDungeon;
    const PlayerMotor::OnExteriorWaterMethod water = playerMotor->OnExteriorWater();
    // Walking on water counts the same as swimming in it, so both get the submerged sound.
    const bool outsideWater = water == PlayerMotor::OnExteriorWaterMethod::Swimming ||
                              water == PlayerMotor::OnExteriorWaterMethod::WaterWalking;
    const bool path = playerMotor->OnExteriorPath();
    const bool staticGeometry = playerMotor->OnExteriorStaticGeometry();

    // The pair is chosen anew only when something here changes. Doing it every step would
    // overwrite the dungeon water pair set further down and drop its clips each time.
    if (!surroundingsKnown || season != currentSeason || climate != currentClimateIndex || inside != isInside ||
        inBuilding != isInBuilding || outsideWater != isInOutsideWater || path != isInOutsidePath ||
        staticGeometry != isOnStaticGeometry)
    {
        surroundingsKnown = true;
        currentSeason = season;
        currentClimateIndex = climate;
        isInside = inside;
        isInBuilding = inBuilding;
        isInOutsideWater = outsideWater;
        isInOutsidePath = path;
        isOnStaticGeometry = staticGeometry;
        if (inside || staticGeometry)
        {
            // Outdoors on static geometry inBuilding is false, so such ground sounds like a
            // dungeon's stone.
            if (inBuilding)
                SetPair(FootstepSoundBuilding1, FootstepSoundBuilding2);
            else
                SetPair(FootstepSoundDungeon1, FootstepSoundDungeon2);
        }
        else if (season == KorvanmereDateTime::Seasons::Winter && !WeatherManager::IsSnowFreeClimate(climate))
            SetPair(FootstepSoundSnow1, FootstepSoundSnow2);
        else
            SetPair(FootstepSoundOutside1, FootstepSoundOutside2);
        clip1.reset();
        clip2.reset();
    }

    // Water wins over a path. Leaving either changes the surroundings, and the block above then
    // restores the ordinary pair.
    if (outsideWater)
        SetPair(FootstepSoundSubmerged, FootstepSoundSubmerged);
    else if (path)
        SetPair(FootstepSoundDungeon1, FootstepSoundDungeon2);

    const float y = transform().position().y;
    const bool swimming = playerMotor->IsSwimming();
    if (place.insideDungeon && place.blockWaterLevel != PlayerPlace::noWaterLevel)
    {
        const float surface = WaterSurface(place.blockWaterLevel);
        // Swimming and wading exclude each other, and each is tested against the current pair so
        // that a pair already in use is kept.
        if (currentFootstepSound1 != FootstepSoundSubmerged && swimming)
            SetPair(FootstepSoundSubmerged, FootstepSoundSubmerged);
        else if (currentFootstepSound1 != FootstepSoundShallow && !swimming && y - shallowDepth < surface)
            SetPair(FootstepSoundShallow, FootstepSoundShallow);
    }
    // Returns from a water pair to stone. The test for outside water protects the submerged pair
    // set above, and noWaterLevel is checked first so that it is never turned into a height.
    if (!outsideWater &&
        (currentFootstepSound1 == FootstepSoundSubmerged || currentFootstepSound1 == FootstepSoundShallow) &&
        (place.blockWaterLevel == PlayerPlace::noWaterLevel || y - dryHeight >= WaterSurface(place.blockWaterLevel)))
        SetPair(FootstepSoundDungeon1, FootstepSoundDungeon2);

    // Clips come from the content root's sound reader; without a root there are none.
    if (kmAudioSource && (!clip1 || !clip2) && KorvanmereCore::HasInstance())
    {
        // A clip that comes back null is asked for again on the next step.
        clip1 = kmAudioSource->GetAudioClip(currentFootstepSound1);
        clip2 = kmAudioSource->GetAudioClip(currentFootstepSound2);
    }

    const bool onFoot = transportManager ? transportManager->IsOnFoot() : playerMotor->IsOnFoot();
    // Levitating or mounted players make no steps, except that a mount in exterior water still
    // does.
    if (playerMotor->IsLevitating() || (!onFoot && !outsideWater))
    {
        distance = 0.0f;
        return;
    }

    // A swimmer needs no ground underfoot, so strokes skip the landing logic and are paced by
    // distance alone.
    if (!swimming)
    {
        if (!playerMotor->IsGrounded())
        {
            distance = 0.0f;
            lostGrounding = true;
            return;
        }
        // First step back on the ground. Measuring restarts at the landing spot, so distance
        // covered in the air does not count, and the landing itself sounds one step.
        if (lostGrounding)
        {
            distance = 0.0f;
            lastPosition = HorizontalPosition();
            lostGrounding = false;
            // The flag starts out true and is cleared only here, so the first landing after the
            // start or a load is the silent one.
            if (ignoreLostGrounding)
            {
                ignoreLostGrounding = false;
                return;
            }
            PlayStep(FootstepVolumeScale);
            return;
        }
    }

    if (playerMotor->IsStandingStill())
        return;
    const Vector3 position = HorizontalPosition();
    distance += Vector3::Distance(lastPosition, position);
    lastPosition = position;
    const float interval = playerMotor->IsRunning() ? RunStepInterval : WalkStepInterval;
    // At 0.3 units a step and an interval of 2.5, eight steps make 2.4 and the ninth, at 2.7,
    // sounds; the extra 0.2 is dropped. While clips are missing the distance keeps growing, so a
    // step sounds as soon as they arrive.
    if (distance > interval && customAudioSource && clip1 && clip2)
    {
        // Slow movement halves the volume, from 0.7 to 0.35 with the default scale.
        PlayStep(playerMotor->IsMovingLessThanHalfSpeed() ? FootstepVolumeScale * 0.5f : FootstepVolumeScale);
        distance = 0.0f;
    }
}

// Looks up the companions itself, so a message does not depend on Start having run.
void PlayerFootsteps::PlayOneShot(int32_t sound, float volume)
{
    FindCompanions();
    if (kmAudioSource && KorvanmereCore::HasInstance())
        kmAudioSource->PlayOneShot(sound, 0.0f, volume);
}

void PlayerFootsteps::ApplyPlayerFallDamage(float) { PlayOneShot(FallDamageSound, FootstepVolumeScale); }

void PlayerFootsteps::HardFallAlert(float) { PlayOneShot(FallHardSound, FootstepVolumeScale); }

void PlayerFootsteps::PlayLargeSplash() { PlayOneShot(SplashLargeSound, FootstepVolumeScale); }

void PlayerFootsteps::PlayWeaponHitSound() { PlayOneShot(hitSoundFirst + Random::Range(0, 5), 1.0f); }

// Begins two above the first hit sound and picks one of 110 and 111.
void PlayerFootsteps::PlayWeaponlessHitSound() { PlayOneShot(hitSoundFirst + 2 + Random::Range(0, 2), 1.0f); }

void PlayerFootsteps::PlayArrowSound() { PlayOneShot(arrowHitSound, 1.0f); }

// Only voices the loss; no health is changed here. The roll comes last in the condition, so it is
// made only when a cry is otherwise possible.
void PlayerFootsteps::RemoveHealth(int32_t amount)
{
    FindCompanions();
    const IPlayerEntity* entity = MotorContext::Entity();
    if (!entity || entity->SuppressesCombatVoices() || !kmAudioSource || !KorvanmereCore::HasInstance() ||
        !KorvanmereCore::Settings().CombatVoices() || Dice100::FailedRoll(painCryChance))
        return;
    // A quarter of the maximum or more is heavy. With a maximum of 50 the limit is 12.5, so 12 is
    // light and 13 heavy; integer division would already count 12.
    const bool heavy = static_cast<float>(amount) >= static_cast<float>(entity->MaxHealth()) / 4.0f;
    const int32_t sound = entity->PainSound(heavy);
    AudioSource* source = kmAudioSource->AudioSource();
    // A negative sound number means there is no cry to play.
    if (sound < 0 || !source)
        return;
    // The raised pitch is this voice's only: a one-shot keeps the pitch it
    // started with.
    const float pitch = source->pitch();
    source->SetPitch(pitch + Random::Range(0.0f, painPitchRise));
    kmAudioSource->PlayOneShot(sound, 0.0f, 1.0f);
    source->SetPitch(pitch);
}

bool PlayerFootsteps::ReceiveMessage(const std::string& message, const std::any& argument)
{
    // any_cast matches the exact type, so only float and int32_t are read. A double, or no
    // argument at all, counts as 0.
    const auto number = [&argument]() -> float {
        if (const float* f = std::any_cast<float>(&argument))
            return *f;
        if (const int32_t* i = std::any_cast<int32_t>(&argument))
            return static_cast<float>(*i);
        return 0.0f;
    };
    // AcrobatMotor sends this name and the next with the fall distance, so the spelling must stay
    // the same on both sides. An unknown name returns false.
    if (message == "ApplyPlayerFallDamage")
        ApplyPlayerFallDamage(number());
    else if (message == "HardFallAlert")
        HardFallAlert(number());
    else if (message == "PlayLargeSplash")
        PlayLargeSplash();
    else if (message == "PlayWeaponHitSound")
        PlayWeaponHitSound();
    else if (message == "PlayWeaponlessHitSound")
        PlayWeaponlessHitSound();
    else if (message == "PlayArrowSound")
        PlayArrowSound();
    else if (message == "RemoveHealth")
        RemoveHealth(static_cast<int32_t>(number()));
    else
        return false;
    return true;
}

} // namespace km

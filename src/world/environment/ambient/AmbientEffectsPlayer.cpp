/*
 * Gives the player's surroundings their sound: a steady loop of rain or crickets, and single
 * effects that come after random waits, close by or from the horizon. Update drives this by adding
 * frame time to counters, and notices a changed Presets by comparing it with lastPreset. One audio
 * source carries the loop and another the single effects, so random effects, cemetery calls and
 * water noises compete for the second. Storm lightning runs as a routine that flashes a light
 * before its sound is played. Until Start has finished, Update does nothing.
 */
#include "world/environment/ambient/AmbientEffectsPlayer.h"

#include "classic_data/world/KMLocation.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "utility/KMRandom.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/routine/WaitForEndOfFrame.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "world/music/MusicServices.h"
#include "sound/AudioSourceExtensionMethods.h"
#include "sound/KorvanmereAudioSource.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorldServices.h"

#include <array>
#include <cmath>

namespace km {

namespace {

using SoundPresets = AmbientEffectsPlayer::AmbientSoundPresets;

// An index is drawn evenly from the list, so each entry has the same chance and listing a clip
// twice would double it.
constexpr std::array dungeonSounds{
    SoundClips::AmbientDripShort,   SoundClips::AmbientDripLong,    SoundClips::AmbientWindMoan,
    SoundClips::AmbientWindMoanDeep, SoundClips::AmbientDoorOpen,   SoundClips::AmbientGrind,
    SoundClips::AmbientStrumming,   SoundClips::AmbientWindBlow1,   SoundClips::AmbientWindBlow1a,
    SoundClips::AmbientWindBlow1b,  SoundClips::AmbientMonsterRoar, SoundClips::AmbientGoldPieces,
    SoundClips::AmbientBirdCall,    SoundClips::AmbientDoorClose,
};
constexpr std::array stormSounds{SoundClips::StormLightningShort, SoundClips::StormLightningThunder,
                                 SoundClips::StormThunderRoll};
constexpr std::array sunnyDaySounds{SoundClips::BirdCall1, SoundClips::BirdCall2};
// The creepy bird call twice: it comes twice as often as the howl.
constexpr std::array cemeteryAmbientSounds{SoundClips::AmbientDistantHowl, SoundClips::AmbientCreepyBirdCall,
                                           SoundClips::AmbientCreepyBirdCall};

// PlayOneShot makes the maximum distance eight times these values, so 13 reaches to 104 and 8 to
// 64.
constexpr float aroundMinDistance = 13.0f;
constexpr float horizonMinDistance = 3000.0f;
constexpr float waterMinDistance = 8.0f;
// An intensity set outright, not a factor on the light's own.
constexpr float lightningIntensity = 2.0f;
constexpr float lightningChance = 0.6f;
constexpr float thunderRollDelay = 1.7f;
// Classic draws (0 to 32767) at or below these play a water noise.
constexpr uint32_t waterGentleThreshold = 49;
// Counting 0, this is 100 of 32,768 draws, about 0.3 percent a check; the gentle noise gets 50,
// about 0.15 percent.
constexpr uint32_t waterBubblesThreshold = 99;

float SoundVolume() { return KorvanmereCore::Settings().SoundVolume(); }

} // namespace

AmbientEffectsPlayer::AmbientEffectsPlayer() = default;
AmbientEffectsPlayer::~AmbientEffectsPlayer() = default;

Event<const AmbientEffectsPlayer::AmbientEffectsEventArgs&>& AmbientEffectsPlayer::OnPlayEffect()
{
    static Event<const AmbientEffectsEventArgs&> event;
    return event;
}

void AmbientEffectsPlayer::RaiseOnPlayEffectEvent(SoundClips clip)
{
    // The arguments are a temporary that ends with this statement, so a handler that needs them
    // later has to copy them.
    OnPlayEffect().Raise(AmbientEffectsEventArgs(clip));
}

// ------------------------------------------------------------------ lifecycle

void AmbientEffectsPlayer::Start()
{
    // The low 32 bits of the clock in milliseconds vary the sequence from one run to the next.
    random.Seed(static_cast<uint32_t>(StreamingWorldServices::CurrentWallClockMilliseconds()));
    korvanmereAudioSource = GetComponent<KorvanmereAudioSource>();
    const auto addSource = [this] {
        auto* source = sceneObject().AddComponent<km::AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetLoop(false);
        source->SetDopplerLevel(0.0f);
        source->SetSpatialBlend(0.0f);
        source->SetVolume(SoundVolume());
        source->SetOutputAudioMixerGroup(KorvanmereAudioSource::DefaultMixerGroup());
        return source;
    };
    // Two sources, because the spatial settings and the busy test of the single effects must not
    // touch the loop.
    loopSource = addSource();
    oneShotSource = addSource();

    // Set before the first Update, which would otherwise take the initial preset for a change and
    // set everything up again.
    lastPreset = Presets;
    ApplyPresets();
    StartWaiting();
    player = SceneObject::FindWithTag("Player");

    // The handlers capture this object, so their connections are kept and dropped in OnDestroy.
    connections.push_back(PlayerGPS::OnEnterLocationRect().Add([this](const KMLocation& location) {
        OnEnterLocationRect(static_cast<int32_t>(location.MapTableData.LocationType));
    }));
    connections.push_back(PlayerGPS::OnExitLocationRect().Add([this] { isCemeteryNearby = false; }));
    // The loop is forgotten as well as stopped, so that StartLoops starts it afresh once the video
    // has ended and the mute is lifted.
    connections.push_back(MusicServices::OnVideoStart().Add([this] {
        ForgetLoops();
        StopLoop();
        IsMuted = true;
    }));
    connections.push_back(MusicServices::OnVideoEnd().Add([this] { IsMuted = false; }));
    started = true;
}

// An empty loop handle is what makes StartLoops act, so after being switched off and on the
// component starts its loop again.
void AmbientEffectsPlayer::OnEnable() { ForgetLoops(); }

void AmbientEffectsPlayer::OnDisable() { ForgetLoops(); }

void AmbientEffectsPlayer::OnDestroy() { connections.clear(); }

void AmbientEffectsPlayer::OnEnterLocationRect(int32_t locationType)
{
    // Decided at the moment of entry: a player who is inside a building then gets no cemetery
    // sounds until the next entry event.
    isCemeteryNearby = !GameServices::Place().inside &&
                       locationType == static_cast<int32_t>(KMRegion::LocationTypes::Graveyard);
    if (isCemeteryNearby)
        StartCemeteryWaiting();
}

// ------------------------------------------------------------------ each frame

void AmbientEffectsPlayer::Update()
{
    // Returning here also freezes the counters, so waits go on after a mute from where they stood.
    if (IsMuted || !started)
        return;

    // The old loop must be forgotten and stopped before StartLoops runs below, which then starts
    // the new preset's loop in the same frame. A change from Rain to Storm restarts the rain too.
    if (Presets != lastPreset)
    {
        lastPreset = Presets;
        ForgetLoops();
        StopLoop();
        ApplyPresets();
        StartWaiting();
    }
    StartLoops();

    const float delta = Time::deltaTime();
    waitCounter += delta;
    waterWaitCounter += delta;
    if (waitCounter > waitTime)
    {
        PlayEffects();
        // A new wait begins even when PlayEffects played nothing, so a dropped effect is not tried
        // again on the next frame.
        StartWaiting();
    }

    if (isCemeteryNearby && !GameServices::Place().inside)
    {
        // Going inside pauses this count without resetting it; it continues when the player comes
        // out.
        cemeteryWaitCounter += delta;
        if (cemeteryWaitCounter > cemeteryWaitTime)
        {
            const auto index = static_cast<size_t>(random.Range(0, static_cast<int32_t>(cemeteryAmbientSounds.size())));
            PlaySomewhereAround(cemeteryAmbientSounds[index], 1.0f);
            StartCemeteryWaiting();
        }
    }

    if (waterWaitCounter > waterCheckInterval)
    {
        // Reset whether or not a noise follows, which keeps the checks at a steady interval.
        waterWaitCounter = 0.0f;
        PlayWaterSounds();
    }

    // Set every frame so that a change of the volume setting is heard in a loop that is already
    // running.
    if (km::AudioSource* loop = loopSource.Get(); loop && loop->isPlaying())
        loop->SetVolume(loopVolumeScale * SoundVolume());
}

void AmbientEffectsPlayer::ApplyPresets()
{
    // The random effects of the preset and the stereo spread of its one-shots.
    float spread = 0.0f;
    switch (Presets)
    {
    case SoundPresets::Dungeon:
        ambientSounds = dungeonSounds;
        spread = 45.0f;
        break;
    case SoundPresets::Storm:
        ambientSounds = stormSounds;
        spread = 15.0f;
        break;
    case SoundPresets::SunnyDay:
        ambientSounds = sunnyDaySounds;
        spread = 15.0f;
        break;
    case SoundPresets::None:
    case SoundPresets::Rain:
    case SoundPresets::ClearNight:
        // No random effects; the spread stays as it was.
        ambientSounds = {};
        return;
    }
    if (km::AudioSource* source = oneShotSource.Get())
        source->SetSpread(spread);
}

void AmbientEffectsPlayer::StartWaiting()
{
    // Length and count are renewed together; a count left over from the last wait would cut the
    // new one short.
    waitTime = static_cast<float>(random.Range(MinWaitTime, MaxWaitTime));
    waitCounter = 0.0f;
}

void AmbientEffectsPlayer::StartCemeteryWaiting()
{
    cemeteryWaitTime = static_cast<float>(random.Range(CemeteryMinWaitTime, CemeteryMaxWaitTime));
    cemeteryWaitCounter = 0.0f;
}

void AmbientEffectsPlayer::ForgetLoops()
{
    // Clears the record alone and leaves the sound running; callers that want silence call
    // StopLoop too.
    rainLoop.reset();
    cricketLoop.reset();
}

void AmbientEffectsPlayer::StopLoop()
{
    km::AudioSource* loop = loopSource.Get();
    if (!loop || !loop->isPlaying())
        return;
    loop->Stop();
    loop->SetClip(nullptr);
    loop->SetLoop(false);
}

void AmbientEffectsPlayer::StartLoops()
{
    if ((Presets == SoundPresets::Rain || Presets == SoundPresets::Storm) && !rainLoop)
    {
        // PlayLoop returns false without a clip or a source. rainLoop then stays empty and the
        // next frame tries again.
        if (AudioClipPtr clip = Clip(SoundClips::AmbientRaining); PlayLoop(clip, 1.0f))
            rainLoop = clip;
    }
    else if (Presets == SoundPresets::ClearNight && !cricketLoop)
    {
        if (AudioClipPtr clip = Clip(SoundClips::AmbientCrickets); PlayLoop(clip, 1.0f))
            cricketLoop = clip;
    }
}

void AmbientEffectsPlayer::PlayWaterSounds()
{
    const PlayerPlace place = GameServices::Place();
    if (place.blockWaterLevel == PlayerPlace::noWaterLevel)
        return;
    if (KMRandom::rand() <= waterGentleThreshold)
    {
        const Vector3 at = PlayerPosition();
        // Level 100 puts the sound at height -2.5, up to 3 units from the player along x and z.
        const Vector3 position(at.x + random.Range(-3.0f, 3.0f), static_cast<float>(-place.blockWaterLevel) * 0.025f,
                               at.z + random.Range(-3.0f, 3.0f));
        PlayOneShotAt(SoundClips::WaterGentle, position, waterMinDistance, 1.0f);
    }
    // The draw is skipped above water, so a check takes one number from KMRandom there and two
    // when submerged.
    if (place.submerged && KMRandom::rand() <= waterBubblesThreshold)
        PlayOneShotFlat(SoundClips::AmbientWaterBubbles, 1.0f);
}

// ------------------------------------------------------------------ random effects

void AmbientEffectsPlayer::PlayEffects()
{
    if (!oneShotSource || ambientSounds.empty())
        return;
    const auto index = static_cast<size_t>(random.Range(0, static_cast<int32_t>(ambientSounds.size())));
    const SoundClips clip = ambientSounds[index];
    if (Presets == SoundPresets::Storm)
    {
        if (PlayLightningEffect)
        {
            // The routine raises the event itself once its sound is due; without the return it
            // would be raised twice.
            StartRoutine(PlayLightningEffects(clip));
            return;
        }
        PlaySomewhereOnHorizon(clip, 1.0f);
    }
    else
    {
        // In a castle the effect is skipped along with its event, and the next one comes after a
        // full wait.
        if (doNotPlayInCastle && GameServices::Place().insideCastle)
            return;
        PlaySomewhereAround(clip, 1.0f);
    }
    // Tells which clip was chosen; PlayOneShot may still have dropped it because the source was
    // busy.
    RaiseOnPlayEffectEvent(clip);
}

void AmbientEffectsPlayer::SetLightIntensity(float intensity)
{
    if (Light* light = LightForEffects.Get())
        light->SetIntensity(intensity);
}

Routine AmbientEffectsPlayer::PlayLightningEffects(SoundClips clip)
{
    float soundDelay = 0.0f;
    // Read before the first flash, so that the light can be put back between flashes and at the
    // end. Without a light the 1 has no effect, as SetLightIntensity then does nothing.
    const float startIntensity = LightForEffects ? LightForEffects->intensity() : 1.0f;
    int32_t steps = 0;
    switch (clip)
    {
    case SoundClips::StormLightningShort:
        // The upper bound is excluded: 4 to 7 steps here, 5 to 9 for the next clip and 20 to 29
        // for the roll.
        steps = random.Range(4, 8);
        break;
    case SoundClips::StormLightningThunder:
        steps = random.Range(5, 10);
        break;
    case SoundClips::StormThunderRoll:
        steps = random.Range(20, 30);
        soundDelay = thunderRollDelay;
        break;
    default:
        // A clip with no flash pattern is played at once and without a position.
        PlayOneShotFlat(clip, 1.0f);
        RaiseOnPlayEffectEvent(clip);
        co_return;
    }

    for (int32_t step = 0; step < steps; ++step)
    {
        // About six steps in ten flash. A flash takes two frames, one bright and one back at the
        // start intensity, and a dark step takes one, so 4 steps last 4 to 8 frames.
        if (random.NextFloat() < lightningChance)
        {
            SetLightIntensity(lightningIntensity);
            co_await WaitForEndOfFrame();
            SetLightIntensity(startIntensity);
            co_await WaitForEndOfFrame();
        }
        else
        {
            SetLightIntensity(startIntensity);
            co_await WaitForEndOfFrame();
        }
    }
    SetLightIntensity(startIntensity);

    // The thunder of a roll comes after its flashes.
    if (soundDelay > 0.0f)
        co_await WaitForSeconds(soundDelay);
    PlaySomewhereOnHorizon(clip, 1.0f);
    RaiseOnPlayEffectEvent(clip);
}

// ------------------------------------------------------------------ placing sounds

Vector3 AmbientEffectsPlayer::PlayerPosition() const
{
    const SceneObject* object = player.Get();
    return object ? object->transform().position() : transform().position();
}

AudioClipPtr AmbientEffectsPlayer::Clip(SoundClips clip) const
{
    KorvanmereAudioSource* sounds = korvanmereAudioSource.Get();
    return sounds ? sounds->GetAudioClip(static_cast<int32_t>(clip)) : nullptr;
}

void AmbientEffectsPlayer::PlaySomewhereAround(SoundClips clip, float volumeScale)
{
    // 10 to 20 units away in any direction.
    const Vector3 offset = random.OnUnitSphere() * std::sqrt(random.Range(100.0f, 400.0f));
    // The root of an even draw from 100 to 400 leans towards the far end: the middle value 250
    // gives 15.8 units, not 15.
    PlayOneShotAt(clip, PlayerPosition() + offset, aroundMinDistance, volumeScale);
}

void AmbientEffectsPlayer::PlaySomewhereOnHorizon(SoundClips clip, float volumeScale)
{
    // The root runs from 0 to 10,000 degrees, nearly 28 full turns, so it can give any heading.
    const float degrees = std::sqrt(random.Range(0.0f, 1e8f));
    // A vector of length about 1, raised some 20 degrees; turning it about the vertical axis keeps
    // that height. The sound is thus placed close to the player, and the large minimum distance
    // keeps it from fading.
    const Vector3 direction = Quaternion::Euler(0.0f, degrees, 0.0f) * Vector3(0.94f, 0.34f, 0.0f);
    PlayOneShotAt(clip, PlayerPosition() + direction, horizonMinDistance, volumeScale);
}

void AmbientEffectsPlayer::PlayOneShotAt(SoundClips clip, const Vector3& position, float minDistance,
                                         float volumeScale)
{
    // The pointer is used during the call alone; a null one, as PlayOneShotFlat passes, means a
    // sound without a place.
    PlayOneShot(clip, &position, minDistance, volumeScale);
}

void AmbientEffectsPlayer::PlayOneShotFlat(SoundClips clip, float volumeScale)
{
    PlayOneShot(clip, nullptr, 0.0f, volumeScale);
}

void AmbientEffectsPlayer::PlayOneShot(SoundClips clip, const Vector3* position, float minDistance, float volumeScale)
{
    // One effect at a time: a request while the source still plays is dropped.
    km::AudioSource* source = oneShotSource.Get();
    if (!source || source->isPlaying())
        return;
    AudioClipPtr audioClip = Clip(clip);
    if (!audioClip)
        return;
    if (position)
    {
        // The source plays from this component's object, so the object itself is moved, and
        // whatever else hangs on it moves along. The loop is not affected, since its spatial blend
        // is 0.
        transform().SetPosition(*position);
        source->SetSpatialBlend(1.0f);
        source->SetMinDistance(minDistance);
        source->SetMaxDistance(minDistance * 8.0f);
    }
    else
        source->SetSpatialBlend(0.0f);
    AudioSourceExtensionMethods::PlayOneShotWhenReady(source, audioClip, volumeScale);
}

bool AmbientEffectsPlayer::PlayLoop(const AudioClipPtr& clip, float volumeScale)
{
    km::AudioSource* loop = loopSource.Get();
    if (!clip || !loop)
        return false;
    loop->SetLoop(true);
    loop->SetSpatialBlend(0.0f);
    // Remembered for Update, which multiplies it by the current volume setting.
    loopVolumeScale = volumeScale;
    AudioSourceExtensionMethods::PlayWhenReady(loop, clip, volumeScale);
    return true;
}

} // namespace km

/*
 * Tests the component that picks a clip by sound index or classic id and plays it through the
 * engine source on the same object. SetSound stores the index and preset, asks the clip source for
 * the clip and sets up the engine source; later frames retry missing clips, route the output and
 * switch the source by the player's distance. FakeClips records each request and the AudioEventLog
 * each play, so a test can tell a sound that was never asked for from one that was asked for and
 * not found. Both records grow through a test, so several counts below include earlier steps.
 */
#include "SoundSourceFixture.h"

#include "utility/KMRandom.h"
#include "engine/audio/MixerGroup.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Kind = AudioEventLog::Kind;

class KorvanmereAudioSourceTest : public fixtures::SoundSourceFixture
{
protected:
    // Counts log entries that contain the text; an entry counts once even if the text occurs in it
    // twice.
    static size_t Count(const fixtures::LogCapture& log, std::string_view text)
    {
        size_t count = 0;
        for (const auto& entry : log.Entries())
            if (entry.message.find(text) != std::string::npos)
                ++count;
        return count;
    }
};

TEST_F(KorvanmereAudioSourceTest, PresetsSetTheSourceAndThoseThatPlayOnAwakeStartAtTheSoundVolume)
{
    clips.clips[420] = Clip("burning");
    SetSoundVolume(0.5f);
    const struct
    {
        AudioPresets preset;
        bool playOnAwake, loop;
    } cases[] = {
        {AudioPresets::OnDemand, false, false},
        {AudioPresets::LoopOnAwake, true, true},
        {AudioPresets::LoopOnDemand, false, true},
        {AudioPresets::LoopIfPlayerNear, true, true},
        {AudioPresets::PlayRandomlyIfPlayerNear, false, false},
    };
    for (const auto& c : cases)
    {
        AudioEventLog::Clear();
        KorvanmereAudioSource* sound = MakeSource();
        AudioSource* source = sound->AudioSource();
        sound->SetSound(SoundClips::Burning, c.preset, 0.25f);
        const int preset = static_cast<int>(c.preset);
        EXPECT_EQ(sound->SoundIndex, 420) << preset;
        EXPECT_EQ(sound->Preset, c.preset) << preset;
        EXPECT_EQ(source->clip(), clips.clips[420]) << preset;
        EXPECT_EQ(source->playOnAwake(), c.playOnAwake) << preset;
        EXPECT_EQ(source->loop(), c.loop) << preset;
        EXPECT_FLOAT_EQ(source->spatialBlend(), 0.25f) << preset;
        const auto plays = Events(Kind::Play, "burning");
        // No frame has run since SetSound, so the presets that play on awake start within that
        // call. The assertion stops the test before plays[0] is read from an empty list.
        ASSERT_EQ(plays.size(), c.playOnAwake ? 1u : 0u) << preset;
        if (c.playOnAwake)
        {
            EXPECT_FLOAT_EQ(static_cast<float>(plays[0].value), 0.5f);
        }
    }

    // None leaves the source's own settings alone.
    KorvanmereAudioSource* sound = MakeSource();
    AudioSource* source = sound->AudioSource();
    source->SetPlayOnAwake(false);
    source->SetLoop(true);
    sound->SetSound(420, AudioPresets::None, 1.0f);
    EXPECT_FALSE(source->playOnAwake());
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->clip(), clips.clips[420]);
}

TEST_F(KorvanmereAudioSourceTest, AnIndexOutsideTheArchiveIsStoredButLoadsAndPlaysNothing)
{
    // Clips are registered under both bad indices on purpose: without a range check SetSound would
    // find and play them.
    clips.clips[458] = Clip("beyond");
    clips.clips[-1] = Clip("none");
    for (const int32_t index : {458, -1})
    {
        KorvanmereAudioSource* sound = MakeSource();
        sound->SetSound(index, AudioPresets::LoopOnAwake, 1.0f);
        EXPECT_EQ(sound->SoundIndex, index);
        EXPECT_EQ(sound->Preset, AudioPresets::LoopOnAwake);
        EXPECT_EQ(sound->AudioSource()->clip(), nullptr);
    }
    Engine::RunFrames(5, 0.02f);
    // The empty list shows that the index is refused before the clip source is asked, and that the
    // later frames do not retry it as they do a missing clip.
    EXPECT_TRUE(clips.requests.empty());
    EXPECT_TRUE(AudioEventLog::Find(Kind::Play).empty());
}

TEST_F(KorvanmereAudioSourceTest, AMissingClipIsLoggedOnceAndTriedAgainEachFixedStep)
{
    fixtures::LogCapture log;
    KorvanmereAudioSource* sound = MakeSource();
    sound->SetSound(99, AudioPresets::LoopOnAwake, 0.0f);
    Engine::RunFrames(10, 0.02f);
    // Ten frames bring at least ten requests but one message, so the message belongs to the failed
    // sound and not to each attempt.
    EXPECT_EQ(Count(log, "Failed to load Korvanmere audio clip."), 1u);
    EXPECT_GE(clips.requests.size(), 10u);

    // Once the clip comes, the next step loads it, fully positional.
    clips.clips[99] = Clip("horse");
    Engine::RunFrame(0.02f);
    EXPECT_EQ(sound->AudioSource()->clip(), clips.clips[99]);
    // SetSound was given a blend of 0, but a clip loaded by the retry ends up at 1.
    EXPECT_FLOAT_EQ(sound->AudioSource()->spatialBlend(), 1.0f);
    EXPECT_EQ(Events(Kind::Play, "horse").size(), 1u);
    const size_t asked = clips.requests.size();
    Engine::RunFrames(5, 0.02f);
    // The retry stops once a clip is set; otherwise five more frames would add requests.
    EXPECT_EQ(clips.requests.size(), asked);

    // Another sound that fails is said again.
    sound->SetSound(98, AudioPresets::LoopOnAwake, 0.0f);
    // The log still holds the first message, so 2 means one new one, written by SetSound itself as
    // no frame has run since.
    EXPECT_EQ(Count(log, "Failed to load Korvanmere audio clip."), 2u);
}

TEST_F(KorvanmereAudioSourceTest, WithoutAnEngineSourceNothingPlaysAndThatIsSaidOnce)
{
    clips.clips[7] = Clip("bash");
    fixtures::LogCapture log;
    KorvanmereAudioSource* sound = MakeSource({}, false);
    sound->SetSound(7, AudioPresets::LoopOnAwake, 1.0f);
    sound->PlayOneShot(7, 1.0f);
    Engine::RunFrames(5, 0.02f);
    EXPECT_FALSE(sound->IsReady());
    EXPECT_FALSE(sound->IsPlaying());
    // Clip 7 is registered, yet the lookup gives null, because without an engine source the
    // component is not ready.
    EXPECT_EQ(sound->GetAudioClip(7), nullptr);
    // SetSound, PlayOneShot, five frames and three queries all meet the missing source, and
    // together they log it once.
    EXPECT_EQ(Count(log, "KMKIT 1.9.2: KorvanmereAudioSource: Could not find AudioSource component."), 1u);
    EXPECT_TRUE(AudioEventLog::Entries().empty());
}

TEST_F(KorvanmereAudioSourceTest, WithoutAClipSourceNothingPlays)
{
    // Drops the clip source that the fixture's constructor installed, so the component has an
    // engine source but nowhere to get clips.
    SoundServices::Reset();
    KorvanmereAudioSource* sound = MakeSource();
    sound->SetSound(7, AudioPresets::LoopOnAwake, 1.0f);
    sound->PlayOneShot(7, 1.0f);
    Engine::RunFrames(3, 0.02f);
    EXPECT_EQ(sound->AudioSource()->clip(), nullptr);
    EXPECT_TRUE(AudioEventLog::Find(Kind::Play).empty());
    EXPECT_TRUE(AudioEventLog::Find(Kind::PlayOneShot).empty());
}

TEST_F(KorvanmereAudioSourceTest, AnUnroutedSourceGoesToTheMasterGroupOnItsFirstFrame)
{
    KorvanmereAudioSource* plain = MakeSource();
    KorvanmereAudioSource* music = MakeSource();
    // Set before the first frame, when the routing is decided: a group that is already there is
    // kept, and only an empty one becomes the master group.
    music->AudioSource()->SetOutputAudioMixerGroup(MixerGroup::Music());
    Engine::RunFrame(0.02f);
    EXPECT_EQ(plain->AudioSource()->outputAudioMixerGroup(), MixerGroup::Master());
    EXPECT_EQ(music->AudioSource()->outputAudioMixerGroup(), MixerGroup::Music());
    EXPECT_EQ(KorvanmereAudioSource::DefaultMixerGroup(), MixerGroup::Master());
}

TEST_F(KorvanmereAudioSourceTest, ClassicIdsAreLookedUpAndUnknownOnesPlayNothing)
{
    clips.clips[25] = Clip("dungeon door");
    clips.ids[6025] = 25;
    KorvanmereAudioSource* sound = MakeSource();
    // The u suffix matters: an unsigned argument is a classic id that goes through the id table
    // (6025 gives 25), while a signed one is taken as the index itself.
    sound->SetSound(6025u, AudioPresets::OnDemand, 1.0f);
    EXPECT_EQ(sound->SoundIndex, 25);
    EXPECT_EQ(sound->AudioSource()->clip(), clips.clips[25]);

    sound->PlayOneShot(6025u, 0.0f);
    EXPECT_EQ(Events(Kind::PlayOneShot, "dungeon door").size(), 1u);
    sound->PlayOneShot(1234u, 0.0f);
    // An unknown id becomes index -1. PlayOneShot still passes that to the clip source, unlike
    // SetSound, and plays nothing when no clip comes back.
    EXPECT_EQ(clips.requests.back(), -1);
    EXPECT_EQ(AudioEventLog::Find(Kind::PlayOneShot).size(), 1u);
}

TEST_F(KorvanmereAudioSourceTest, OneShotsAndPointPlaysUseTheScaledSoundVolume)
{
    clips.clips[94] = Clip("door open");
    SetSoundVolume(0.5f);
    KorvanmereAudioSource* sound = MakeSource();
    sound->AudioSource()->SetSpatialBlend(0.3f);

    sound->PlayOneShot(SoundClips::NormalDoorOpen, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(sound->AudioSource()->spatialBlend(), 0.0f);
    // The scale of 0.5 times the sound volume of 0.5, written to the source itself.
    EXPECT_FLOAT_EQ(sound->AudioSource()->volume(), 0.25f);
    EXPECT_EQ(Events(Kind::PlayOneShot, "door open").size(), 1u);

    sound->AudioSource()->SetSpatialBlend(0.3f);
    sound->PlayClipAtPoint(SoundClips::NormalDoorOpen, {1.0f, 2.0f, 3.0f}, 0.8f);
    const auto atPoint = Events(Kind::PlayClipAtPoint, "door open");
    ASSERT_EQ(atPoint.size(), 1u);
    // 0.8 times 0.5. The blend checked next stays at 0.3, since a play at a point leaves the
    // component's own source alone, whereas the one-shot above overwrote it.
    EXPECT_FLOAT_EQ(static_cast<float>(atPoint[0].value), 0.4f);
    EXPECT_FLOAT_EQ(sound->AudioSource()->spatialBlend(), 0.3f);

    // A disabled component plays nothing.
    sound->SetEnabled(false);
    sound->PlayOneShot(94, 1.0f);
    sound->PlayClipAtPoint(94, {}, 1.0f);
    // Still the single plays from before the component was disabled, as the log was not cleared.
    EXPECT_EQ(AudioEventLog::Find(Kind::PlayOneShot).size(), 1u);
    EXPECT_EQ(AudioEventLog::Find(Kind::PlayClipAtPoint).size(), 1u);
}

TEST_F(KorvanmereAudioSourceTest, APlayerCheckSwitchesTheSourceByDistanceAndFollowsTheSoundVolume)
{
    clips.clips[420] = Clip("burning");
    SceneObject* player = MakePlayer({10.0f, 0.0f, 0.0f});
    KorvanmereAudioSource* torch = MakeSource();
    AudioSource* source = torch->AudioSource();
    source->SetMaxDistance(5.0f);
    torch->SetSound(420, AudioPresets::LoopIfPlayerNear, 1.0f);
    Engine::RunFrame(0.02f);
    EXPECT_FALSE(source->enabled());
    EXPECT_FALSE(source->isPlaying());

    // Exactly the maximum distance of 5 from the source at the origin, so the limit itself counts
    // as near.
    player->transform().SetPosition({5.0f, 0.0f, 0.0f});
    SetSoundVolume(0.6f);
    // SetSound may already have logged a play for this preset; clearing leaves only the one caused
    // by switching the source back on.
    AudioEventLog::Clear();
    Engine::RunFrame(0.02f);
    EXPECT_TRUE(source->enabled());
    EXPECT_EQ(Events(Kind::Play, "burning").size(), 1u);
    EXPECT_FLOAT_EQ(source->volume(), 0.6f);

    // The source is already playing here, so the volume is followed while it runs and not just
    // when it starts.
    SetSoundVolume(0.2f);
    Engine::RunFrame(0.02f);
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);
}

TEST_F(KorvanmereAudioSourceTest, ARandomSourceRollsOnEachClassicTickOnlyWhileThePlayerIsNear)
{
    clips.clips[99] = Clip("horse");
    // A seed whose first draw is at most 100: the near source plays at its first tick.
    uint32_t seed = 0;
    for (;; ++seed)
    {
        KMRandom::srand(seed);
        if (KMRandom::rand() <= 100)
            break;
    }
    SceneObject* player = MakePlayer({100.0f, 0.0f, 0.0f});
    KorvanmereAudioSource* horse = MakeSource();
    horse->AudioSource()->SetMaxDistance(10.0f);
    horse->SetSound(SoundClips::AnimalHorse, AudioPresets::PlayRandomlyIfPlayerNear, 1.0f);
    PlayingManager();

    // The search above used up a draw, so the generator is seeded again to make the next draw the
    // known low one. Anything that draws between here and the first tick near the player would
    // break the test.
    KMRandom::srand(seed);
    Engine::RunFrames(40, 0.02f);
    EXPECT_FALSE(horse->AudioSource()->enabled());
    EXPECT_EQ(KMRandom::Seed(), seed); // never rolled
    EXPECT_TRUE(Events(Kind::Play, "horse").empty());

    player->transform().SetPosition({3.0f, 0.0f, 0.0f});
    // Four frames, 0.08 s, are enough for a classic tick, whose first draw of at most 100 starts
    // the sound.
    Engine::RunFrames(4, 0.02f);
    EXPECT_EQ(Events(Kind::Play, "horse").size(), 1u);
    EXPECT_NE(KMRandom::Seed(), seed);
}

} // namespace
} // namespace km

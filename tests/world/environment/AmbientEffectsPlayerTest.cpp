/*
 * Runs an ambient sound player through simulated frames and checks which clips start, where they
 * are placed and when. The fixture hangs the component on a child of a tagged player object, feeds
 * it fake clips through SoundServices and collects the clips its event reports in raised, while
 * AudioEventLog holds the audio calls by clip name. A test chooses a preset or a place, moves time
 * on with Frame or Run, and then compares the two records. Both records keep growing, so a test
 * that counts exactly has to clear them just before the stretch it measures.
 */
#include "sound/SoundSourceFixture.h"
#include "EnvironmentFixture.h"

#include "utility/KMRandom.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "world/environment/ambient/AmbientEffectsPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace km {
namespace {

using Kind = AudioEventLog::Kind;
using Presets = AmbientEffectsPlayer::AmbientSoundPresets;

// Records a light's intensity after each frame's updates, before the
// routines that wait for the end of the frame resume.
class IntensityProbe : public Component
{
public:
    // Must be set before the first LateUpdate, which reads through it without a check.
    Handle<Light> light;
    std::vector<float> seen;

protected:
    void LateUpdate() override { seen.push_back(light->intensity()); }
};

class AmbientEffectsPlayerTest : public fixtures::EnvironmentFixture
{
protected:
    AmbientEffectsPlayerTest()
    {
        SoundServices::Reset();
        SoundServices::ClipSource = [this](KorvanmereCore&) -> ISoundClipSource* { return &clips; };
        for (const auto& [clip, name] : names)
            clips.clips[static_cast<int32_t>(clip)] = Clip(name, 1100); // 0.1 s
        // The loops last 11025 / 11025 = 1 s, against just under 0.1 s for the one-shots above, so
        // a loop and a one-shot differ clearly in length.
        clips.clips[static_cast<int32_t>(SoundClips::AmbientRaining)] = Clip("raining", 11025);
        clips.clips[static_cast<int32_t>(SoundClips::AmbientCrickets)] = Clip("crickets", 11025);
        // A fixed reading keeps anything taken from the wall clock the same on every run.
        StreamingWorldServices::WallClockMilliseconds = [] { return 7; };

        player = Tagged("Player", "Player");
        player->transform().SetPosition(Vector3(100.0f, 2.0f, 50.0f));
        SceneObject* object = SceneObject::Create("AmbientEffects", &player->transform());
        object->AddComponent<KorvanmereAudioSource>();
        effects = object->AddComponent<AmbientEffectsPlayer>();
        // Equal bounds leave one possible wait, 1 s, so the tests can place a frame just before or
        // just after its end.
        effects->MinWaitTime = 1;
        effects->MaxWaitTime = 1;
        effects->CemeteryMinWaitTime = 1;
        effects->CemeteryMaxWaitTime = 1;
        played = AmbientEffectsPlayer::OnPlayEffect().Add(
            [this](const AmbientEffectsPlayer::AmbientEffectsEventArgs& args) { raised.push_back(args.Clip()); });
    }
    // The clip source set in the constructor is a lambda over this fixture's clips, held in a
    // static. This body runs while the members still exist, so the static is reset before clips
    // goes away.
    ~AmbientEffectsPlayerTest() override { SoundServices::Reset(); }

    static AudioClipPtr Clip(const std::string& name, int32_t samples)
    {
        // One channel at 11025 samples a second, so the length in seconds is samples / 11025;
        // 11025 * 30 samples make a clip of 30 s.
        return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(samples), 0.25f), 1, 11025);
    }

    // The one-shots played, by clip name.
    static std::vector<std::string> OneShots()
    {
        std::vector<std::string> shots;
        for (const AudioEventLog::Entry& entry : AudioEventLog::Find(Kind::PlayOneShot))
            shots.push_back(entry.name);
        return shots;
    }

    static size_t CountOf(Kind kind, const std::string& name)
    {
        // Matches by clip name alone, so plays of one clip on different sources are added
        // together.
        const auto entries = AudioEventLog::Find(kind);
        return static_cast<size_t>(
            std::count_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == name; }));
    }

    void Run(float seconds, float step = 0.05f)
    {
        // The margin absorbs the rounding of repeated additions. Run(0.3f) is meant to be six
        // frames of 0.05 s; if their sum came out a hair under 0.3, a seventh would run without
        // it. A duration that is not a multiple of the step is rounded up to a whole frame.
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
            Frame(step);
    }

    static KMLocation Location(KMRegion::LocationTypes type)
    {
        KMLocation location;
        location.MapTableData.LocationType = type;
        return location;
    }

    // Member initialisers run before the constructor body, which makes one clip for each entry
    // here. The looped clips "raining" and "crickets" are not listed, so names.at throws for them.
    const std::map<SoundClips, std::string> names{
        {SoundClips::StormLightningShort, "lightning"}, {SoundClips::StormLightningThunder, "thunder"},
        {SoundClips::StormThunderRoll, "roll"},         {SoundClips::BirdCall1, "bird1"},
        {SoundClips::BirdCall2, "bird2"},               {SoundClips::AmbientDistantHowl, "howl"},
        {SoundClips::AmbientCreepyBirdCall, "creepy"},  {SoundClips::WaterGentle, "water"},
        {SoundClips::AmbientWaterBubbles, "bubbles"},   {SoundClips::AmbientDripShort, "drip"},
    };
    fixtures::FakeClips clips;
    SceneObject* player = nullptr;
    AmbientEffectsPlayer* effects = nullptr;
    std::vector<SoundClips> raised;
    // Declared after raised, so it is destroyed before the vector its handler writes to.
    Connection played;
};

TEST_F(AmbientEffectsPlayerTest, RainTurningToStormRestartsTheRainInOneFrameAndWaitsAfresh)
{
    effects->Presets = Presets::Rain;
    Frame(0.1f);
    AudioSource* loop = effects->LoopSource();
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(loop->loop());
    EXPECT_EQ(loop->clip()->name(), "raining");
    EXPECT_EQ(loop->spatialBlend(), 0.0f);
    Frame(0.8f);

    // By now 0.1 + 0.8 = 0.9 s of the 1 s wait has passed, so the next frame of 0.2 s would carry
    // the old wait to 1.1 s.
    AudioEventLog::Clear();
    effects->Presets = Presets::Storm;
    Frame(0.2f);
    EXPECT_EQ(CountOf(Kind::Stop, "raining"), 1u);
    EXPECT_EQ(CountOf(Kind::Play, "raining"), 1u);
    EXPECT_TRUE(loop->isPlaying());
    // The old wait would have run out in this frame: a fresh one has begun.
    EXPECT_TRUE(raised.empty());
    // The frame of the switch counts towards the new wait: 0.2 + 0.9 = 1.1 s, while 0.9 s alone
    // would fall short of the 1 s needed.
    Frame(0.9f);
    ASSERT_EQ(raised.size(), 1u);
    const std::vector<std::string> shots = OneShots();
    ASSERT_EQ(shots.size(), 1u) << "without lightning the thunder plays on the horizon";
    EXPECT_EQ(shots[0], names.at(raised[0]));
    AudioSource* oneShot = effects->OneShotSource();
    EXPECT_EQ(oneShot->minDistance(), 3000.0f);
    EXPECT_EQ(oneShot->spread(), 15.0f);
    // A distance of 1 with a height of 0.34 leaves about 0.94 for the horizontal part. Its compass
    // direction is not checked.
    const Vector3 offset = effects->transform().position() - player->transform().position();
    EXPECT_NEAR(offset.magnitude(), 1.0f, 0.01f);
    EXPECT_NEAR(offset.y, 0.34f, 1e-4f);

    // The loop's volume follows the sound volume while it plays.
    Settings().SetSoundVolume(0.5f);
    Frame();
    EXPECT_FLOAT_EQ(loop->volume(), 0.5f);
}

TEST_F(AmbientEffectsPlayerTest, AStormEffectOnABusySourceFlashesDropsTheThunderAndStillTellsOfIt)
{
    auto* flash = SceneObject::Create("Flash")->AddComponent<Light>();
    flash->SetIntensity(0.5f);
    auto* probe = SceneObject::Create("Probe")->AddComponent<IntensityProbe>();
    probe->light = flash;
    effects->PlayLightningEffect = true;
    effects->LightForEffects = flash;
    effects->Presets = Presets::Storm;
    Frame();
    // Something long already plays on the one-shot source.
    effects->OneShotSource()->PlayOneShot(Clip("long", 11025 * 30));
    // The clip lasts 30 s, longer than the 4 s the loop below can take plus the 3 s of the final
    // run, so the source stays busy to the end of the test.
    AudioEventLog::Clear();

    // Stops at the first event, or after 200 frames of 0.02 s, which is 4 s. If no effect starts,
    // the assertion below fails instead of the loop running for ever.
    for (int i = 0; i < 200 && raised.empty(); ++i)
        Frame(0.02f);
    ASSERT_FALSE(raised.empty());
    // With the preset gone the run gives the flashes already under way time to end, so the light
    // can be checked for its return to 0.5.
    effects->Presets = Presets::None;
    Run(3.0f);

    EXPECT_NE(std::find(probe->seen.begin(), probe->seen.end(), 2.0f), probe->seen.end()) << "no flash";
    // Exact comparison is intended: the light may hold the flash value or its own value, and a
    // fade between the two would fail here.
    for (float intensity : probe->seen)
        EXPECT_TRUE(intensity == 2.0f || intensity == 0.5f) << intensity;
    EXPECT_EQ(flash->intensity(), 0.5f);
    for (SoundClips clip : raised)
    {
        EXPECT_TRUE(clip == SoundClips::StormLightningShort || clip == SoundClips::StormLightningThunder ||
                    clip == SoundClips::StormThunderRoll);
        EXPECT_EQ(CountOf(Kind::PlayOneShot, names.at(clip)), 0u) << names.at(clip);
    }
}

TEST_F(AmbientEffectsPlayerTest, ARollOfThunderComesAfterItsFlashes)
{
    auto* flash = SceneObject::Create("Flash")->AddComponent<Light>();
    flash->SetIntensity(0.5f);
    effects->PlayLightningEffect = true;
    effects->LightForEffects = flash;
    // Only rolls: the other storm clips play nothing.
    clips.clips.erase(static_cast<int32_t>(SoundClips::StormLightningShort));
    clips.clips.erase(static_cast<int32_t>(SoundClips::StormLightningThunder));
    effects->Presets = Presets::Storm;
    // The wait drawn in the next frame is 1000 s, so no effect can start before the loop below
    // begins. The bounds go back to 1 s for the waits drawn there.
    effects->MinWaitTime = effects->MaxWaitTime = 1000;
    Frame();
    effects->MinWaitTime = effects->MaxWaitTime = 1;
    // Each wait of 1 s starts an effect until a roll comes up.
    SoundClips started = SoundClips::None;
    for (int i = 0; i < 40 && started != SoundClips::StormThunderRoll; ++i)
    {
        // Both records are emptied for each try, so after the loop they describe just the try that
        // brought the roll.
        raised.clear();
        AudioEventLog::Clear();
        // Leaving the preset for one frame and coming back begins a new wait. The two frames of
        // 0.5 s and 0.6 s then reach 1.1 s, so the effect starts in the second.
        effects->Presets = Presets::None;
        Frame();
        effects->Presets = Presets::Storm;
        Frame(0.5f);
        Frame(0.6f); // the effect starts here
        // Taking the preset away keeps a second effect from starting while this one plays out. At
        // its longest it needs 29 steps of two 0.05 s frames, 2.9 s, plus 1.7 s, which is 4.6 s of
        // the 6 s run.
        effects->Presets = Presets::None;
        Run(6.0f, 0.05f);
        if (!raised.empty())
            started = raised.front();
    }
    ASSERT_EQ(started, SoundClips::StormThunderRoll);
    const auto shots = AudioEventLog::Find(Kind::PlayOneShot);
    ASSERT_EQ(shots.size(), 1u);
    // 20 to 29 steps of one or two frames, then 1.7 s of game time.
    const int32_t frames = shots[0].frame - AudioEventLog::Entries().front().frame;
    // The bound is 20 + 34 - 2 = 52 frames: the fewest flash steps at one frame each, 1.7 s at
    // 0.05 s a frame, and two frames of slack. Frames are counted from the first audio event
    // logged in the try.
    EXPECT_GT(frames, 20 + 1.7f / 0.05f - 2) << frames;
}

TEST_F(AmbientEffectsPlayerTest, RandomEffectsPlayAroundThePlayerButNotInCastlesExceptStorms)
{
    struct Case
    {
        Presets preset;
        bool castle;
        bool plays;
    };
    // The second and fourth rows show that the castle silences by preset: a sunny day falls silent
    // inside, a storm does not.
    const Case cases[] = {
        {Presets::SunnyDay, false, true},
        {Presets::SunnyDay, true, false},
        {Presets::Dungeon, true, false},
        {Presets::Storm, true, true},
    };
    for (const Case& c : cases)
    {
        game.place.insideCastle = c.castle;
        effects->Presets = c.preset;
        Frame(0.1f);
        // Cleared after the first frame of the case, so nothing left from the case before is
        // counted. The wait then ends in the next frame, at 0.1 + 0.95 = 1.05 s.
        raised.clear();
        AudioEventLog::Clear();
        Frame(0.95f);
        const std::string label = fmt::format("preset {0}{1}", static_cast<int>(c.preset), c.castle ? " castle" : "");
        EXPECT_EQ(raised.size(), c.plays ? 1u : 0u) << label;
        EXPECT_EQ(OneShots().size(), c.plays ? 1u : 0u) << label;
        Run(0.3f); // let the short one-shot end
    }

    // Birds sing 10 to 20 units away, heard in full within 13.
    game.place = {};
    effects->Presets = Presets::SunnyDay;
    for (int i = 0; i < 10; ++i)
    {
        raised.clear();
        // The last event is the one checked below, because 1.1 s of frames against a 1 s wait can
        // hold two effects, and the position belongs to the later one.
        Run(1.1f);
        ASSERT_FALSE(raised.empty()) << i;
        EXPECT_TRUE(raised.back() == SoundClips::BirdCall1 || raised.back() == SoundClips::BirdCall2);
        const float distance = Vector3::Distance(effects->transform().position(), player->transform().position());
        EXPECT_GE(distance, 10.0f - 1e-3f);
        EXPECT_LE(distance, 20.0f + 1e-3f);
        AudioSource* source = effects->OneShotSource();
        EXPECT_EQ(source->spatialBlend(), 1.0f);
        EXPECT_EQ(source->minDistance(), 13.0f);
        EXPECT_EQ(source->maxDistance(), 104.0f);
    }
}

TEST_F(AmbientEffectsPlayerTest, GraveyardSoundsNeverPlayIndoors)
{
    Frame();
    PlayerGPS::OnEnterLocationRect().Raise(Location(KMRegion::LocationTypes::Graveyard));
    EXPECT_TRUE(effects->IsCemeteryNearby());
    Run(1.1f);
    // Either of the two graveyard clips may be picked, so their plays are added up.
    const auto creepy = [&] { return CountOf(Kind::PlayOneShot, "howl") + CountOf(Kind::PlayOneShot, "creepy"); };
    EXPECT_EQ(creepy(), 1u);

    // Entered outdoors, then inside: silence.
    game.place = Building();
    AudioEventLog::Clear();
    // Long enough for several 1 s waits to run out, so silence here is not just a wait still in
    // progress.
    Run(5.0f);
    EXPECT_EQ(creepy(), 0u);
    game.place = {};
    Run(1.2f);
    EXPECT_GE(creepy(), 1u);

    // Entered indoors, or another kind of place, or left: none.
    for (const auto& [place, type] : {std::pair{Building(), KMRegion::LocationTypes::Graveyard},
                                      std::pair{PlayerPlace{}, KMRegion::LocationTypes::TownCity}})
    {
        game.place = place;
        PlayerGPS::OnEnterLocationRect().Raise(Location(type));
        // No frame runs between the event and this check, so the answer has to be right as soon as
        // the event has been handled. The place is therefore set before Raise.
        EXPECT_FALSE(effects->IsCemeteryNearby());
    }
    game.place = {};
    PlayerGPS::OnEnterLocationRect().Raise(Location(KMRegion::LocationTypes::Graveyard));
    PlayerGPS::OnExitLocationRect().Raise();
    EXPECT_FALSE(effects->IsCemeteryNearby());
    EXPECT_TRUE(raised.empty()) << "graveyard sounds raise no event";
}

TEST_F(AmbientEffectsPlayerTest, DungeonWaterGurglesAtItsLevelAndBubblesWhileSubmerged)
{
    // Seeds whose classic draws let the gentle water play (at most 49), or
    // not, followed by a bubbling draw (at most 99).
    const auto seedFor = [](bool gentle) {
        // Tries seeds from 1 upwards until the first two draws fit. The second draw suits the
        // bubbles in every case, so whether they sound depends on being submerged and not on
        // chance.
        for (uint32_t seed = 1;; ++seed)
        {
            KMRandom::SetSeed(seed);
            const bool first = KMRandom::rand() <= 49;
            if (first == gentle && KMRandom::rand() <= 99)
                return seed;
        }
    };
    Frame(0.01f);
    struct Case
    {
        bool gentle, submerged;
        std::vector<std::string> shots;
    };
    const Case cases[] = {
        {true, false, {"water"}},
        {false, true, {"bubbles"}},
        {false, false, {}},
    };
    for (const Case& c : cases)
    {
        game.place = {.inside = true, .insideDungeon = true, .submerged = c.submerged, .blockWaterLevel = 200};
        // Seeded right before the frame, so the first numbers drawn in it are the two that seedFor
        // looked at. An extra draw in between would shift them.
        KMRandom::SetSeed(seedFor(c.gentle));
        AudioEventLog::Clear();
        Frame(0.07f);
        EXPECT_EQ(OneShots(), c.shots) << c.gentle << c.submerged;
        if (c.gentle)
        {
            // The height belongs to the water level of 200 and not to the player, who stands at 2.
            // Sideways the sound stays within 3 of the player's x of 100 and z of 50 on each axis.
            const Vector3 at = effects->transform().position();
            EXPECT_FLOAT_EQ(at.y, -5.0f);
            EXPECT_LE(std::abs(at.x - 100.0f), 3.0f);
            EXPECT_LE(std::abs(at.z - 50.0f), 3.0f);
            EXPECT_EQ(effects->OneShotSource()->minDistance(), 8.0f);
        }
        else if (c.submerged)
        {
            EXPECT_EQ(effects->OneShotSource()->spatialBlend(), 0.0f);
        }
        // Lets the 0.1 s one-shot end, so the source is free for the next case.
        Run(0.3f, 0.01f);
    }

    // Without water no classic number is drawn.
    game.place = Dungeon();
    KMRandom::SetSeed(5);
    Run(1.0f);
    EXPECT_EQ(KMRandom::Seed(), 5u);
}

TEST_F(AmbientEffectsPlayerTest, AMovieSilencesTheLoopUntilItEnds)
{
    effects->Presets = Presets::ClearNight;
    Frame();
    AudioSource* loop = effects->LoopSource();
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(loop->clip()->name(), "crickets");

    MusicServices::OnVideoStart().Raise();
    // Checked without a frame in between: the event itself has to stop the loop.
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_TRUE(effects->IsMuted);
    AudioEventLog::Clear();
    Run(2.0f);
    EXPECT_TRUE(AudioEventLog::Find(Kind::Play).empty());

    MusicServices::OnVideoEnd().Raise();
    EXPECT_FALSE(effects->IsMuted);
    // Unmuting takes effect at once, but the loop is checked after a further frame, in which it
    // must start exactly once.
    Frame();
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(CountOf(Kind::Play, "crickets"), 1u);
    EXPECT_TRUE(raised.empty()) << "loops raise no event";
}

} // namespace
} // namespace km

// The player's footsteps and own sounds, heard through the audio event log:
// steps paced by distance on the ground of the place, landings, falls and
// the cry of pain.
#include "../motor/MotorFixture.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEventLog.h"
#include "player/footsteps/PlayerFootsteps.h"
#include "sound/ISoundClipSource.h"
#include "sound/SoundServices.h"
#include "time/WorldTime.h"
#include "utility/Dice100.h"

#include <map>
#include <string>
#include <vector>

namespace km {

namespace {

// Every index has a short clip named by its number.
struct NumberedClips final : ISoundClipSource
{
    // Clips stay in the map once made, so two requests for the same index get the same clip
    // object.
    std::map<int32_t, AudioClipPtr> clips;
    AudioClipPtr GetAudioClip(int32_t index) override
    {
        // operator[] adds an empty pointer for a new index, and the reference lets the assignment
        // below fill that map slot in place. An index seen before skips the creation.
        AudioClipPtr& clip = clips[index];
        // 1100 mono samples at 11025 a second last about a tenth of a second. The clip's name is
        // its index in digits, which is why the tests can compare logged names with texts such as
        // "309".
        if (!clip)
            clip = AudioClip::Create(std::to_string(index), std::vector<float>(1100, 0.25f), 1, 11025);
        return clip;
    }
    int32_t GetSoundIndex(uint32_t) override { return -1; }
};

class PlayerFootstepsTest : public fixtures::MotorFixture
{
protected:
    NumberedClips clips;
    PlayerFootsteps* footsteps = nullptr;

    void SetUp() override
    {
        // The hook captures this fixture, so TearDown has to reset the services before the fixture
        // goes away. It is set before the player is built, so that a component asking for a clip
        // while it starts already gets a numbered one.
        SoundServices::ClipSource = [this](KorvanmereCore&) -> ISoundClipSource* { return &clips; };
        CreateRoot();
        AddFloor();
        BuildPlayer();
        footsteps = player->GetComponent<PlayerFootsteps>();
        // Settling drops the player onto the floor, which may itself log sounds. The log is
        // cleared afterwards so that the counts in a test begin at zero.
        ASSERT_TRUE(Settle());
        AudioEventLog::Clear();
    }
    void TearDown() override
    {
        SoundServices::Reset();
        // An empty function takes away the fixed roll of the pain test, so that it does not reach
        // the next test.
        Dice100::SetSource({});
    }

    // The values are captured by copy, so the same place is reported until the next call. The
    // building flag follows from the other two: (true, false) is a building, (true, true) a
    // dungeon and (false, false) the open air.
    static void SetPlace(bool inside, bool dungeon, int16_t waterLevel = PlayerPlace::noWaterLevel)
    {
        GameServices::PlayerPlace = [=] {
            PlayerPlace place;
            place.inside = inside;
            place.insideDungeon = dungeon;
            place.insideBuilding = inside && !dungeon;
            place.blockWaterLevel = waterLevel;
            return place;
        };
    }
    // Shots of all sources are returned here; a test that cares which source played uses
    // OneShotVolumes with a source id.
    static std::vector<AudioEventLog::Entry> OneShots() { return AudioEventLog::Find(AudioEventLog::Kind::PlayOneShot); }
    // The volume each one-shot of the source played at (the source's volume
    // when it started: the sound helpers set it just before).
    static std::vector<double> OneShotVolumes(int32_t source)
    {
        std::vector<double> volumes;
        // A source with no volume event since the last Clear counts as playing at 1.0.
        double volume = 1.0;
        // The entries are read in logged order, so a volume holds for the shots after it until the
        // next volume event: 0.7, shot, shot, 0.35, shot gives 0.7, 0.7, 0.35.
        for (const AudioEventLog::Entry& entry : AudioEventLog::Entries())
        {
            if (entry.source != source)
                continue;
            if (entry.kind == AudioEventLog::Kind::Volume)
                volume = entry.value;
            else if (entry.kind == AudioEventLog::Kind::PlayOneShot)
                volumes.push_back(volume);
        }
        return volumes;
    }
    // Steps are looked up on the custom source of the footsteps component, while the falls and
    // hits are looked up on the player's own source below. The two ids keep their volumes apart.
    int32_t StepSource() const { return footsteps->CustomAudioSource()->GetInstanceID(); }
    int32_t PlayerSource() const
    {
        return player->GetComponent<KorvanmereAudioSource>()->AudioSource()->GetInstanceID();
    }
};

} // namespace

TEST_F(PlayerFootstepsTest, WalkingStepsAlternateThePairEvery29FixedSteps)
{
    SetPlace(true, true);
    Hold(KeyCode::W);
    std::vector<int32_t> stepsAt;
    size_t heard = 0;
    // 150 fixed steps hold at most six footfalls 29 apart, and the assertion below asks for at
    // least four, enough to see both sounds of the pair twice.
    for (int32_t step = 0; step < 150; ++step)
    {
        Step();
        // The log is not cleared in the loop, so a count above the last one seen means that a
        // footfall sounded in this very step.
        if (OneShots().size() > heard)
        {
            heard = OneShots().size();
            stepsAt.push_back(step);
        }
    }
    Release(KeyCode::W);
    const std::vector<AudioEventLog::Entry> shots = OneShots();
    ASSERT_GE(shots.size(), 4u);
    // Just the gaps are compared, since the first footfall depends on the distance already covered
    // when walking starts.
    for (size_t i = 1; i < stepsAt.size(); ++i)
        EXPECT_EQ(stepsAt[i] - stepsAt[i - 1], 29) << "step " << i;
    // The order within the pair matters too: even shots are the first sound and odd ones the
    // second, so a swapped start would fail.
    for (size_t i = 0; i < shots.size(); ++i)
        EXPECT_EQ(shots[i].name, i % 2 == 0 ? "309" : "330") << "the stone pair, alternating";
    for (const double volume : OneShotVolumes(StepSource()))
        EXPECT_NEAR(volume, 0.7, 1e-6);
}

TEST_F(PlayerFootstepsTest, ThePairFollowsTheGroundAndTheSeason)
{
    struct Case
    {
        const char* name;
        bool inside, dungeon;
        int32_t month;
        int32_t tile; // -1: no streaming world
        int32_t first, second;
    };
    // Tile and month count only outdoors here: the two indoor cases share month 5 with the summer
    // street yet expect other pairs. The path tile expects the dungeon's stone pair, 309 and 330,
    // in place of the street's.
    const Case cases[] = {
        {"a tavern", true, false, 5, -1, 313, 333},
        {"a dungeon", true, true, 5, -1, 309, 330},
        {"a street in summer", false, false, 5, -1, 310, 331},
        {"a street in winter", false, false, 0, -1, 311, 332},
        {"a path tile", false, false, 5, 46, 309, 330},
    };
    MakeTerrain(*SceneObject::Find("floor")->GetComponent<BoxCollider>());
    for (const Case& c : cases)
    {
        SetPlace(c.inside, c.dungeon);
        // The clock belongs to the shared core, so each case sets its own month and does not
        // inherit the winter of the case before.
        KorvanmereCore::Instance()->WorldTime().Now().Month = c.month;
        StreamingWorld* world = c.tile >= 0 ? AddWorld(c.tile) : nullptr;
        Frame();
        Step();
        EXPECT_EQ(footsteps->CurrentFootstepSound1(), c.first) << c.name;
        EXPECT_EQ(footsteps->CurrentFootstepSound2(), c.second) << c.name;
        // The world goes with its case; a later case with tile -1 would otherwise still find it.
        if (world)
            SceneObject::DestroyImmediate(&world->sceneObject());
        Frame();
    }
}

// With the centre at 0.92 and a margin of 0.57 the change lies at a surface of 0.35. The two
// levels put the surface at 1.0 and at -1.0, far to either side of it.
TEST_F(PlayerFootstepsTest, DungeonWaterSplashesUntilThePlayerStandsClearOfIt)
{
    // The player's centre is at 0.92; the surface is at -(level) x 0.025.
    SetPlace(true, true, -40); // surface 1.0: deeper than 0.57 below the centre
    Step();
    EXPECT_EQ(footsteps->CurrentFootstepSound1(), footsteps->FootstepSoundShallow);
    SetPlace(true, true, 40); // surface -1.0: the player stands well clear
    Step();
    EXPECT_EQ(footsteps->CurrentFootstepSound1(), footsteps->FootstepSoundDungeon1);
}

TEST_F(PlayerFootstepsTest, SneakingStepsPlayAtHalfVolume)
{
    SetPlace(true, true);
    Hold(KeyCode::W);
    Hold(KeyCode::LeftAlt);
    for (int32_t step = 0; step < 150; ++step)
        Step();
    Release(KeyCode::LeftAlt);
    Release(KeyCode::W);
    // Without a single shot the loop below would pass having checked nothing.
    ASSERT_FALSE(OneShots().empty());
    // 0.35 is half of the 0.7 that walking steps play at.
    for (const double volume : OneShotVolumes(StepSource()))
        EXPECT_NEAR(volume, 0.35, 1e-6);
}

TEST_F(PlayerFootstepsTest, TheFirstLandingAfterARepositionIsSilentLaterOnesStep)
{
    SetPlace(true, true);
    // One step with a load in progress stands for the reposition. The flag is lowered again before
    // the first drop, so the silence of that landing has to be remembered by the player's
    // components.
    GameServices::LoadInProgress = [] { return true; };
    Step();
    GameServices::LoadInProgress = [] { return false; };
    for (int32_t drop = 0; drop < 2; ++drop)
    {
        // Clearing for each drop makes the count below that of one landing alone.
        AudioEventLog::Clear();
        player->transform().SetPosition(Vector3(0.0f, StandingY + 1.0f, 0.0f));
        for (int32_t step = 0; step < 10; ++step)
            Step();
        // A player still in the air would also give zero shots, so the silent case means something
        // only once the ten steps have brought it down.
        ASSERT_TRUE(motor->IsGrounded());
        EXPECT_EQ(OneShots().size(), drop == 0 ? 0u : 1u) << "landing " << drop + 1;
    }
}

TEST_F(PlayerFootstepsTest, FallsSplashesAndHitsPlayTheirSounds)
{
    struct Case
    {
        const char* message;
        std::string sound;
        double volume;
    };
    // The sounds are reached by message name, as other components would ask for them. The arrow's
    // 1.0 is also what the volume helper reports when no volume was logged.
    const Case cases[] = {
        {"HardFallAlert", "92", 0.7},
        {"ApplyPlayerFallDamage", "91", 0.7},
        {"PlayLargeSplash", "342", 0.7},
        {"PlayArrowSound", "4", 1.0},
    };
    for (const Case& c : cases)
    {
        AudioEventLog::Clear();
        player->SendMessage(c.message, 6.0f);
        Frame();
        const std::vector<AudioEventLog::Entry> shots = OneShots();
        ASSERT_EQ(shots.size(), 1u) << c.message;
        EXPECT_EQ(shots[0].name, c.sound) << c.message;
        // Asking for the player's source shows that the shot came from there and not from the
        // source of the steps.
        const std::vector<double> volumes = OneShotVolumes(PlayerSource());
        ASSERT_EQ(volumes.size(), 1u) << c.message;
        EXPECT_NEAR(volumes[0], c.volume, 1e-6) << c.message;
    }
}

TEST_F(PlayerFootstepsTest, ThePainCryComesAtFortyPercentHeavyFromAQuarterOfHealthAtItsOwnPitch)
{
    entity.painSound = 60;
    entity.heavyPainSound = 61;
    struct Case
    {
        const char* name;
        int32_t dice;
        int32_t amount;
        bool voices;
        bool suppressed;
        std::string sound; // empty: no cry
    };
    // The first two cases lie on the edges: a roll of 39 still cries and 40 does not, while 24 is
    // light and 25, a quarter of 100 health, is heavy. The last two have a roll and a blow that
    // would cry, so the silence comes from the one thing changed.
    const Case cases[] = {
        {"a light blow", 39, 24, true, false, "60"},
        {"a heavy blow", 0, 25, true, false, "61"},
        {"the roll fails", 40, 25, true, false, ""},
        {"combat voices off", 0, 25, false, false, ""},
        {"a silent racial form", 0, 25, true, true, ""},
    };
    AudioSource* source = player->GetComponent<KorvanmereAudioSource>()->AudioSource();
    ASSERT_NE(source, nullptr);
    for (const Case& c : cases)
    {
        const int32_t dice = c.dice;
        // The fixed roll ignores the range asked for. It is held by value, so it stays valid after
        // this pass of the loop.
        Dice100::SetSource([dice](int32_t, int32_t) { return dice; });
        KorvanmereCore::Settings().SetCombatVoices(c.voices);
        entity.suppressesCombatVoices = c.suppressed;
        // This also drops the pitch events of the case before, which would upset the count of two
        // below.
        AudioEventLog::Clear();
        footsteps->RemoveHealth(c.amount);
        Frame();
        const std::vector<AudioEventLog::Entry> shots = OneShots();
        if (c.sound.empty())
        {
            EXPECT_TRUE(shots.empty()) << c.name;
            // A silent case has no pitch change to look for.
            continue;
        }
        ASSERT_EQ(shots.size(), 1u) << c.name;
        EXPECT_EQ(shots[0].name, c.sound) << c.name;
        const std::vector<AudioEventLog::Entry> pitches = AudioEventLog::Find(AudioEventLog::Kind::Pitch);
        // The pitch is raised for the cry and put back after it, because the source is shared with
        // the player's other sounds. The first event must lie from 1.0 to 1.3, and the source must
        // read 1.0 at the end.
        ASSERT_EQ(pitches.size(), 2u) << c.name << ": raised, then restored";
        EXPECT_GE(pitches[0].value, 1.0);
        EXPECT_LE(pitches[0].value, 1.3 + 1e-6);
        EXPECT_FLOAT_EQ(source->pitch(), 1.0f) << c.name;
    }
    // The setting lives in the shared core and the last cases may leave it changed, so it is
    // switched on again for the tests that follow.
    KorvanmereCore::Settings().SetCombatVoices(true);
}

} // namespace km

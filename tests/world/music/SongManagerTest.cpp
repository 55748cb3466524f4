/*
 * Drives the song manager through places, weather, hours and days, and checks which playlist and
 * song it settles on and what the song player then does. The fixture builds the scene and installs
 * service hooks that read its own members; a test sets those members, runs a frame so that the
 * manager sees the new context, and compares. The constructor leaves the manager out: a test calls
 * CreateManager() itself, after changing any setting the manager has to read at start. Picks
 * depend on the game day, the region or chance, so an expected song belongs to the day and place
 * set before it.
 */
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/Resources.h"
#include "fixtures/LogCapture.h"
#include "scene/ContentReader.h"
#include "fixtures/audio/MidiWriter.h"
#include "fixtures/audio/Sf2Writer.h"
#include "fixtures/SharedDemoData.h"
#include "world/environment/weather/PlayerWeather.h"
#include "world/music/KorvanmereSongPlayer.h"
#include "world/music/MusicServices.h"
#include "world/music/SongManager.h"
#include "world/streaming/TrackerTestWorld.h"
#include "time/WorldTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace km {
namespace {

using enum SongFiles;
using Id = SongPlaylistId;
using BuildingTypes = KMLocation::BuildingTypes;

// The song manager beside a song player on the "SongPlayer" object, over the
// tracker's demo-shaped world (Harrowgate, a shrine and a barrow in region
// 17; Millbrook in region 18). Every song is a short note on the sine bank;
// nothing renders by itself, so a started song plays until the test pulls
// its sound. The place inside, the building, the arrest flag, the weather
// and the clock are the test's to set.
class SongManagerTest : public fixtures::TrackerTestWorld
{
protected:
    // Resets the static services before installing anything, so that nothing from an earlier test
    // is left in them. Sounds and hooks are in place before the scene objects are built.
    SongManagerTest()
    {
        AudioSystem::SetOutputMode(AudioOutputMode::Manual);
        MusicServices::Reset();
        GameServices::Reset();
        GameManager::ResetStatics();
        Resources::Register(KorvanmereSongPlayer::defaultSoundFontFilename, fixtures::Sf2Writer::SineSoundFont());
        // At 480 ticks per quarter and 500000 microseconds per quarter, the note-off after 240
        // ticks comes at 240 / 480 * 0.5 s = 0.25 s, and the track ends with it.
        const std::vector<uint8_t> note = fixtures::MidiWriter(480)
                                              .Track()
                                              .Tempo(0, 500000)
                                              .ProgramChange(0, 0, 0)
                                              .NoteOn(0, 0, 69, 100)
                                              .NoteOff(240, 0, 69)
                                              .EndOfTrack(0)
                                              .Bytes();
        // The same bytes go under each song's own file name, song_02 as "Songs/02.mid", because a
        // pick can land on any song of a list.
        for (SongFiles song : SongNames::All())
            Resources::Register("Songs/" + KorvanmereSongPlayer::EnumToFilename(song), note);
        // The hooks capture the fixture and read its members when they are called, so a test
        // changes the player's surroundings by plain assignment.
        GameServices::PlayerPlace = [this] { return place; };
        MusicServices::PlayerBuilding = [this] { return building; };
        MusicServices::PlayerArrested = [this] { return arrested; };

        gps = CreateTracker();
        weather = player->AddComponent<PlayerWeather>();
        SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
        SceneObject* music = SceneObject::Create("SongPlayer");
        music->AddComponent<AudioSource>();
        songPlayer = music->AddComponent<KorvanmereSongPlayer>();
        // Kept so that CreateManager() can add the manager to the object that already holds the
        // source and the player.
        musicObject = music;
        // A test that doesn't call At() runs at noon on day 100, and its expected songs, such as
        // song_22 for sunny weather, rest on that day.
        At(100, 12);
    }

    // The hooks hold a pointer to this fixture, so they have to be dropped before it is gone.
    ~SongManagerTest() override
    {
        MusicServices::Reset();
        GameServices::Reset();
        GameManager::ResetStatics();
    }

    // The manager, which finds the tracker through the game manager.
    SongManager* CreateManager()
    {
        manager = musicObject->AddComponent<SongManager>();
        return manager;
    }

public:
    // Takes whole days and hours and turns them into classic minutes: day 100 at 12 is 100 * 1440
    // + 720 = 144720. It is public, like the three movers below, because a test body is a class
    // derived from the fixture and could not call a protected member through the plain
    // SongManagerTest reference that the table's lambdas receive.
    void At(uint32_t day, uint32_t hour) { root->WorldTime().Now().FromClassicKorvanmereTime(day * 1440 + hour * 60); }

    // Outside at the middle of a map pixel.
    void Outside(int32_t pixelX, int32_t pixelY)
    {
        // Clears the inside flags left by an earlier place; building keeps its last value.
        place = {};
        MoveTo(*gps, WorldOf(pixelX, pixelY));
    }
    // Does not move the tracker, so the map location of the last Outside() still lies behind the
    // building. The default faction 0 stands for a building whose faction does not matter to the
    // row.
    void InBuilding(BuildingTypes type, uint32_t faction = 0)
    {
        place = {};
        place.inside = place.insideBuilding = true;
        building = {type, faction};
    }
    // Sets flags alone. The region that seeds a dungeon's song comes from the tracker, so a test
    // first goes Outside() at the dungeon's map pixel. A castle keeps the dungeon flags and adds
    // one more.
    void InDungeon(bool castle = false)
    {
        place = {};
        place.inside = place.insideDungeon = true;
        place.insideCastle = castle;
    }

protected:
    // The playlist in use, the song chosen and the player's song.
    void ExpectPlaying(Id playlist, std::optional<SongFiles> song)
    {
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // its next step.
        ASSERT_EQ(manager->CurrentPlaylistId(), playlist);
        const std::vector<SongFiles>& list = manager->Playlist(playlist);
        // Checked even when a song is given; with std::nullopt it is the one limit on the pick, as
        // for the mages guild, which chooses at random.
        EXPECT_NE(std::find(list.begin(), list.end(), manager->CurrentSong()), list.end());
        if (song)
        {
            EXPECT_EQ(manager->CurrentSong(), *song);
        }
        // Holds just while playing is enabled: with the music stopped the manager can choose a
        // song that the player has not been given, so tests of silence check the members
        // themselves.
        EXPECT_EQ(songPlayer->Song, manager->CurrentSong());
        EXPECT_TRUE(songPlayer->IsPlaying);
    }

    PlayerGPS* gps = nullptr;
    PlayerWeather* weather = nullptr;
    SceneObject* musicObject = nullptr;
    KorvanmereSongPlayer* songPlayer = nullptr;
    // Null until CreateManager() runs; a second call points it at the newer manager.
    SongManager* manager = nullptr;
    // The hooks return these three members, so a change reaches the manager when it next asks for
    // them.
    PlayerPlace place;
    MusicServices::Building building;
    bool arrested = false;
};

// The picks of game day 100 (the classic generator seeded with 100), of the
// tavern on day 100 (100 mod 5) and of the barrow's dungeon (seeded with
// region 17 << 8).
TEST_F(SongManagerTest, EachPlaceWeatherAndTimeGetsItsPlaylistAndTheDaysPick)
{
    struct Case
    {
        const char* name;
        // Puts the player in the row's place. It gets the fixture as an argument, so the rows need
        // not capture the running test.
        std::function<void(SongManagerTest&)> go;
        WeatherType weather;
        uint32_t hour;
        bool arrested;
        Id playlist;
        std::optional<SongFiles> song; // none: any song of the list
    };
    // The coordinates are captured by value, because the returned lambda is called long after this
    // one has returned.
    const auto outside = [](int32_t x, int32_t y) { return [x, y](SongManagerTest& t) { t.Outside(x, y); }; };
    const auto in = [](BuildingTypes type, uint32_t faction = 0) {
        return [type, faction](SongManagerTest& t) { t.InBuilding(type, faction); };
    };
    const auto town = outside(kHarrowgateX, kHarrowgateY);
    // Goes outside at the barrow first, so that the tracker stands in region 17 when the dungeon's
    // song is picked.
    const auto dungeon = [](bool castle) {
        return [castle](SongManagerTest& t) {
            t.Outside(210, 170);
            t.InDungeon(castle);
        };
    };
    using enum WeatherType;
    // The rows also show which condition wins: at 22 and at 5 o'clock the night list beats the
    // rain and the sun, the barrow's surroundings get the night list even at noon, and an arrest
    // beats both the town and the tavern. A temple building of faction 41 gets the knight list
    // instead of a temple list.
    const std::vector<Case> cases = {
        {"town, sunny", town, Sunny, 12, false, Id::SunnySongs, song_22},
        {"town, cloudy", town, Cloudy, 12, false, Id::CloudySongs, song_12},
        {"town, overcast", town, Overcast, 12, false, Id::OvercastSongs, song_13},
        {"town, fog", town, Fog, 12, false, Id::OvercastSongs, song_13},
        {"town, rain", town, Rain, 12, false, Id::RainSongs, song_08},
        {"town, thunder", town, Thunder, 12, false, Id::RainSongs, song_08},
        {"town, snow", town, Snow, 12, false, Id::SnowSongs, song_oversnow},
        {"town, night", town, Rain, 22, false, Id::NightSongs, song_21},
        {"town, before dawn", town, Sunny, 5, false, Id::NightSongs, song_21},
        {"wilderness, rain", outside(kHarrowgateX + 1, kHarrowgateY), Rain, 12, false, Id::RainSongs, song_08},
        {"shrine outside", outside(200, 140), Sunny, 12, false, Id::SunnySongs, song_22},
        {"barrow outside, by day", outside(210, 170), Sunny, 12, false, Id::NightSongs, song_21},
        {"barrow's dungeon", dungeon(false), Sunny, 12, false, Id::DungeonInteriorSongs, song_gdngn10},
        {"castle", dungeon(true), Sunny, 12, false, Id::CastleSongs, song_gpalac},
        {"tavern", in(BuildingTypes::Tavern), Sunny, 12, false, Id::TavernSongs, song_square_2},
        {"palace", in(BuildingTypes::Palace), Sunny, 12, false, Id::PalaceSongs, song_06},
        {"mages guild", in(BuildingTypes::GuildHall, 40), Sunny, 12, false, Id::MagesGuildSongs, std::nullopt},
        {"other guild hall", in(BuildingTypes::GuildHall, 30), Sunny, 12, false, Id::InteriorSongs, song_23},
        {"fighters guild", in(BuildingTypes::Temple, 41), Sunny, 12, false, Id::KnightSongs, song_17},
        {"good temple", in(BuildingTypes::Temple, 82), Sunny, 12, false, Id::TempleGoodSongs, song_ggood},
        {"bad temple", in(BuildingTypes::Temple, 84), Sunny, 12, false, Id::TempleBadSongs, song_gbad},
        {"temple of a neutral god", in(BuildingTypes::Temple, 26), Sunny, 12, false, Id::TempleNeutralSongs,
         song_gneut},
        {"last temple", in(BuildingTypes::Temple, 36), Sunny, 12, false, Id::TempleNeutralSongs, song_gneut},
        {"armorer", in(BuildingTypes::Armorer), Sunny, 12, false, Id::ShopSongs, song_gshop},
        {"library", in(BuildingTypes::Library), Sunny, 12, false, Id::ShopSongs, song_gshop},
        {"house", in(BuildingTypes::House3), Sunny, 12, false, Id::InteriorSongs, song_23},
        {"house for sale", in(BuildingTypes::HouseForSale), Sunny, 12, false, Id::InteriorSongs, song_23},
        {"town hall", in(BuildingTypes::Town4), Sunny, 12, false, Id::InteriorSongs, song_23},
        {"ship", in(BuildingTypes::Ship), Sunny, 12, false, Id::InteriorSongs, song_23},
        {"unknown building", in(BuildingTypes::None), Sunny, 12, false, Id::InteriorSongs, song_23},
        {"arrested in town", town, Sunny, 12, true, Id::CourtSongs, song_11},
        {"arrested in a tavern", in(BuildingTypes::Tavern), Sunny, 12, true, Id::CourtSongs, song_11},
    };
    // One manager goes through all the rows, so each row is also a change from the place and
    // weather of the row before it.
    CreateManager();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Place, weather, arrest and clock are all set before the single frame, so the manager
        // never sees a mix of two rows.
        c.go(*this);
        weather->WeatherType = c.weather;
        arrested = c.arrested;
        At(100, c.hour);
        Frame();
        // The hour must not shift the day: day 100 at 22 is 145320 minutes, and 145320 / 1440
        // still gives 100. The picks depend on that number.
        ASSERT_EQ(manager->CurrentContext().gameDays, 100u);
        ExpectPlaying(c.playlist, c.song);
    }
}

// Leaving the list and coming back on the same day has to give the same pick, since it follows the
// day number and not the count of visits. The tavern shows the change of day in numbers: 100 mod 5
// = 0 is song_square_2, 101 mod 5 = 1 is song_tavern.
TEST_F(SongManagerTest, ATownKeepsItsSongAllDayAndTheNextDayPicksAgain)
{
    fixtures::LogCapture log;
    CreateManager();
    Outside(kHarrowgateX, kHarrowgateY);
    Frame();
    ExpectPlaying(Id::SunnySongs, song_22);
    EXPECT_TRUE(log.Contains("Music: song_22 of SunnySongs, SoundFont 'BaseGM6mb.sf2'"));

    // Into a tavern and out, out of town and back, later in the day: the same song.
    InBuilding(BuildingTypes::Tavern);
    Frame();
    ExpectPlaying(Id::TavernSongs, song_square_2);
    Outside(kHarrowgateX, kHarrowgateY);
    At(100, 15);
    Frame();
    ExpectPlaying(Id::SunnySongs, song_22);
    Outside(kHarrowgateX + 1, kHarrowgateY);
    // This frame lets the manager see the player out of town; without it the move there and back
    // would look like no move at all.
    Frame();
    Outside(kHarrowgateX, kHarrowgateY);
    Frame();
    ExpectPlaying(Id::SunnySongs, song_22);

    // The next day: a new pick, in town and in the tavern.
    At(101, 9);
    Frame();
    ExpectPlaying(Id::SunnySongs, song_sunnyday);
    InBuilding(BuildingTypes::Tavern);
    Frame();
    ExpectPlaying(Id::TavernSongs, song_tavern);
}

// A faction that maps to no temple index must not leave the manager without a playlist, so the
// list in use stays, whatever it was.
TEST_F(SongManagerTest, ATempleOfNoKnownFactionKeepsThePreviousPlaylist)
{
    CreateManager();
    InBuilding(BuildingTypes::Temple, 82);
    Frame();
    ExpectPlaying(Id::TempleGoodSongs, song_ggood);
    // Faction 40 picks the mages guild list when the building is a guild hall, as in the table
    // above; in a temple building it counts as unknown.
    for (uint32_t faction : {0u, 40u, 200u})
    {
        SCOPED_TRACE(faction);
        InBuilding(BuildingTypes::Temple, faction);
        Frame();
        ExpectPlaying(Id::TempleGoodSongs, song_ggood);
    }

    // From the town, such a temple keeps the town's weather list.
    Outside(kHarrowgateX, kHarrowgateY);
    weather->WeatherType = WeatherType::Snow;
    Frame();
    InBuilding(BuildingTypes::Temple, 200);
    Frame();
    ExpectPlaying(Id::SnowSongs, song_oversnow);
}

TEST_F(SongManagerTest, TheTavernSongFollowsTheDayNumberAndTheAlternateTavernHasOneSong)
{
    struct Case
    {
        bool alternate;
        uint32_t day;
        SongFiles song;
    };
    // The standard list has 5 songs and the index is the day modulo 5: day 5 gives 0, day 6 gives
    // 1, day 9 gives 4 and day 12 gives 2. The alternate list has one song, so each day leads to
    // index 0.
    const Case cases[] = {
        {false, 5, song_square_2}, {false, 6, song_tavern}, {false, 9, song_folk3}, {false, 12, song_folk1},
        {true, 5, song_fm_sqr_2},  {true, 6, song_fm_sqr_2}, {true, 9, song_fm_sqr_2}, {true, 100, song_fm_sqr_2},
    };
    for (bool alternate : {false, true})
    {
        SCOPED_TRACE(alternate ? "alternate" : "standard");
        // Has to come before CreateManager(), because a running manager does not look at this
        // setting again.
        KorvanmereCore::Settings().SetAlternateMusic(alternate);
        // There is no manager yet on the first pass. On the second the old one is removed at once,
        // so that two managers never steer the same player.
        if (manager)
            Object::DestroyImmediate(manager);
        CreateManager();
        InBuilding(BuildingTypes::Tavern);
        for (const Case& c : cases)
        {
            if (c.alternate != alternate)
                continue;
            SCOPED_TRACE(c.day);
            At(c.day, 12);
            Frame();
            ExpectPlaying(Id::TavernSongs, c.song);
        }
    }
    // Every list became its alternate list, each its own array.
    for (const SongPlaylist& list : SongPlaylists::All())
    {
        SCOPED_TRACE(list.name);
        // The manager here is the one from the second pass, which started with the alternate music
        // on.
        EXPECT_TRUE(std::ranges::equal(manager->Playlist(list.id), list.alternate));
    }
    // Both lists hold the same single song by now, so comparing their contents could not tell them
    // apart; the addresses can.
    EXPECT_NE(&manager->Playlist(Id::TavernSongs), &manager->Playlist(Id::ShopSongs));
}

// Day 6 makes the two settings tell apart: the standard tavern list gives song_tavern, the
// alternate one would give song_fm_sqr_2.
TEST_F(SongManagerTest, TheSettingIsReadOnlyAtStart)
{
    CreateManager();
    // Lets the manager start with the standard music before the setting changes.
    Frame();
    KorvanmereCore::Settings().SetAlternateMusic(true);
    InBuilding(BuildingTypes::Tavern);
    At(6, 12);
    Frame();
    ExpectPlaying(Id::TavernSongs, song_tavern);
}

TEST_F(SongManagerTest, MovingFromTheTavernToTheShopChangesPlaylistEvenWithTheSameSong)
{
    // The alternate tavern and shop lists hold the same song; the shop is
    // another list, so the song is chosen again (and goes on playing).
    KorvanmereCore::Settings().SetAlternateMusic(true);
    CreateManager();
    InBuilding(BuildingTypes::Tavern);
    Frame();
    InBuilding(BuildingTypes::GeneralStore);
    Frame();
    // The song is the same in both places, so the playlist id is what shows that the change was
    // noticed.
    ExpectPlaying(Id::ShopSongs, song_fm_sqr_2);
}

TEST_F(SongManagerTest, NextAndPreviousSongWrapAroundThePlaylist)
{
    CreateManager();
    Outside(kHarrowgateX, kHarrowgateY);
    Frame();
    ExpectPlaying(Id::SunnySongs, song_22);
    // The sunny list has 7 songs, so index 6 is its last and the next step has to wrap.
    ASSERT_EQ(manager->CurrentSongIndex(), 6);

    // Steps act at once, without a frame. The indexes go from 6 to 0, back to 6 and then to 5,
    // which is song_03.
    manager->PlayNextSong();
    EXPECT_EQ(manager->CurrentSongIndex(), 0);
    EXPECT_EQ(songPlayer->Song, song_gday___d);
    manager->PlayPreviousSong();
    EXPECT_EQ(manager->CurrentSongIndex(), 6);
    EXPECT_EQ(songPlayer->Song, song_22);
    manager->PlayPreviousSong();
    EXPECT_EQ(songPlayer->Song, song_03);
    // The frames after keep the stepped song.
    Frame();
    Frame();
    ExpectPlaying(Id::SunnySongs, song_03);

    // A list of one song steps onto itself.
    InBuilding(BuildingTypes::Palace);
    Frame();
    manager->PlayNextSong();
    manager->PlayPreviousSong();
    ExpectPlaying(Id::PalaceSongs, song_06);
}

TEST_F(SongManagerTest, StoppedMusicStaysSilentThroughAContextChangeUntilStarted)
{
    CreateManager();
    Outside(kHarrowgateX, kHarrowgateY);
    Frame();
    ExpectPlaying(Id::SunnySongs, song_22);

    // Silences the player at once and stays in force: the frames below go on choosing lists and
    // songs without starting one.
    manager->StopPlaying();
    EXPECT_FALSE(manager->IsPlayingEnabled());
    EXPECT_FALSE(songPlayer->IsPlaying);
    Frame();
    InBuilding(BuildingTypes::Tavern);
    Frame();
    Frame();
    // Assigned and selected, not played.
    EXPECT_EQ(manager->CurrentPlaylistId(), Id::TavernSongs);
    EXPECT_EQ(manager->CurrentSong(), song_square_2);
    EXPECT_FALSE(songPlayer->IsPlaying);
    // The player keeps the last song it was told to play. The manager's choice, song_square_2, is
    // not handed over while the music is stopped.
    EXPECT_EQ(songPlayer->Song, song_22);
    // Stepping while stopped changes the song, not the silence.
    manager->PlayNextSong();
    Frame();
    EXPECT_FALSE(songPlayer->IsPlaying);

    // Plays the song chosen during the silence: the step moved the tavern list from index 0 to
    // index 1, song_tavern. It starts without waiting for a frame.
    manager->StartPlaying();
    ExpectPlaying(Id::TavernSongs, song_tavern);
    // The frame after the start must not pick again, or the day's song_square_2 would replace the
    // stepped one.
    Frame();
    ExpectPlaying(Id::TavernSongs, song_tavern);

    manager->TogglePlay();
    EXPECT_FALSE(songPlayer->IsPlaying);
    manager->TogglePlay();
    ExpectPlaying(Id::TavernSongs, song_tavern);
}

TEST_F(SongManagerTest, TheSameDungeonAlwaysGetsTheSameSong)
{
    struct Case
    {
        const char* name;
        int32_t x, y;
        // The seeds come to 17 * 256 = 4352 and 18 * 256 = 4608.
        SongFiles song; // seeded by the region: 17 << 8, 18 << 8
    };
    const Case cases[] = {
        {"the barrow in region 17", 210, 170, song_gdngn10},
        {"Millbrook's dungeon in region 18", kMillbrookX, kMillbrookY, song_dungeon8},
    };
    CreateManager();
    uint32_t day = 100;
    for (int visit = 0; visit < 2; ++visit)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            // The day moves on with each visit, from 100 to 103, so a pick that depended on the
            // day would not be sure to repeat.
            At(day++, 12);
            Outside(c.x, c.y);
            // Lets the tracker and the manager take in the new map pixel before the player goes
            // inside.
            Frame();
            InDungeon();
            Frame();
            ExpectPlaying(Id::DungeonInteriorSongs, c.song);
            Outside(kHarrowgateX, kHarrowgateY);
            Frame();
        }
}

TEST_F(SongManagerTest, TwoDemoDungeonsOfOneRegionPlayTheirOwnSongs)
{
    // The demo's two dungeons of region 17: their 17-byte dungeon headers
    // are alike, their record headers' Unknown2 differ.
    const std::filesystem::path demo = fixtures::SharedDemoData(KM_MAKE_DEMO_DATA);
    ASSERT_FALSE(demo.empty()) << "the demo tool failed";
    const std::string folder = (demo / "VESSA2").string();
    // The factory ignores the path it is given and opens the demo folder. It has to be installed
    // before the readers are set up in the lines below.
    ContentServices::CreateContentReader = [folder](const std::string&) {
        return std::make_unique<ContentReader>(folder);
    };
    root->SetupContentReaders(true);
    CreateManager();

    struct Visit
    {
        const char* name;
        int32_t x, y;
        // The loop fills in this field and the two after it; the table gives just the name and the
        // map pixel.
        uint32_t recordUnknown2 = 0;
        uint32_t headerUnknown2 = 0;
        SongFiles song = song_none;
    };
    Visit visits[] = {{"Blackfen Barrow", 210, 170}, {"Wraithmoor Cairn", 230, 160}};
    uint32_t day = 100;
    for (Visit& v : visits)
    {
        SCOPED_TRACE(v.name);
        At(day++, 12);
        Outside(v.x, v.y);
        Frame();
        // Asserted before the headers are read, so that the values compared later do come from the
        // dungeon named in the row.
        ASSERT_TRUE(gps->HasCurrentLocation());
        const KMLocation& location = gps->CurrentLocation();
        ASSERT_EQ(location.Name, v.name);
        EXPECT_EQ(location.RegionIndex, 17);
        v.recordUnknown2 = location.Dungeon.RecordElement.Header.Unknown2;
        v.headerUnknown2 = location.Dungeon.Header.Unknown2;
        InDungeon();
        Frame();
        // No song is predicted for the demo data; it is enough that one from the dungeon list
        // plays, and the loop keeps it for the comparison below.
        ExpectPlaying(Id::DungeonInteriorSongs, std::nullopt);
        v.song = manager->CurrentSong();
    }
    // The shared header field is alike, so it cannot be what sets the two songs apart.
    EXPECT_EQ(visits[0].headerUnknown2, visits[1].headerUnknown2);
    // The mask makes sure that the record fields differ in their low 16 bits, not just somewhere
    // above them.
    EXPECT_NE(visits[0].recordUnknown2 & 0xFFFFu, visits[1].recordUnknown2 & 0xFFFFu);
    EXPECT_NE(visits[0].song, visits[1].song) << SongNames::Name(visits[0].song);

    // Back in the first, its own song again.
    Outside(kHarrowgateX, kHarrowgateY);
    Frame();
    Outside(visits[0].x, visits[0].y);
    Frame();
    InDungeon();
    Frame();
    // The clock still stands on day 101, while this song was first picked on day 100, so the day
    // has no part in the choice.
    EXPECT_EQ(manager->CurrentSong(), visits[0].song);
}

TEST_F(SongManagerTest, TheMagesGuildPicksAtRandomEachVisit)
{
    CreateManager();
    std::set<SongFiles> heard;
    // With even and independent picks, 40 visits would miss one of the two songs once in 2^39
    // runs, so the test can ask for both.
    for (int visit = 0; visit < 40; ++visit)
    {
        InBuilding(BuildingTypes::GuildHall, SongManager::magesGuildFaction);
        Frame();
        ExpectPlaying(Id::MagesGuildSongs, std::nullopt);
        heard.insert(manager->CurrentSong());
        // Going into a house changes the playlist, which makes the next guild visit a new one with
        // a new pick.
        InBuilding(BuildingTypes::House1);
        Frame();
    }
    EXPECT_EQ(heard, (std::set<SongFiles>{song_gmage_3, song_magic_2}));
}

TEST_F(SongManagerTest, ASongThatEndsStartsAgainUntilTheContextChanges)
{
    CreateManager();
    InBuilding(BuildingTypes::Palace);
    Frame();
    ExpectPlaying(Id::PalaceSongs, song_06);

    // The note lasts a quarter second; a second of sound ends it.
    std::vector<float> buffer(2 * 1024);
    // Each buffer holds 1024 stereo frames, so 48 of them are 49152 frames, about a second at 48
    // kHz and well past the quarter-second note.
    for (int i = 0; i < 48; ++i)
        songPlayer->OnAudioFilterRead(buffer, 2);
    // The manager finds the song over and starts it again within this one frame.
    Frame();
    ExpectPlaying(Id::PalaceSongs, song_06);
    Frame();
    // A song left at its end would have the two times equal; being below the end shows that it
    // began anew.
    EXPECT_LT(songPlayer->CurrentTime, songPlayer->EndTime);
}

TEST_F(SongManagerTest, WithoutATrackerThePlaceIsTheWilderness)
{
    // The scene gives the manager a tracker of its own: none found.
    gps->sceneObject().SetActive(false);
    fixtures::LogCapture quiet;
    CreateManager();
    Frame();
    // Without a location the weather list still applies, and day 100 gives the same song_22 as in
    // town.
    ExpectPlaying(Id::SunnySongs, song_22);
    EXPECT_EQ(manager->CurrentContext().locationIndex, -1);
    EXPECT_EQ(manager->CurrentContext().environment, SongManager::PlayerMusicEnvironment::Wilderness);
}

TEST(SongManagerTemples, TempleIndexOfTemplesAndGods)
{
    // Two factions can share an index: 82 and 21 both give 0, 36 and 35 both give 7. The index is
    // not a plain offset, as 21 and 29 lie eight apart but give 0 and 5. Factions that belong to
    // no temple give -1.
    const std::pair<uint32_t, int32_t> cases[] = {{82, 0}, {36, 7}, {21, 0}, {35, 7}, {29, 5}, {0, -1}, {40, -1},
                                                  {338, -1}};
    for (const auto& [faction, index] : cases)
        EXPECT_EQ(SongManager::GetTempleIndex(faction), index) << faction;
}

} // namespace
} // namespace km

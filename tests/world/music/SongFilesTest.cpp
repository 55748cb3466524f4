/*
 * Pins down the fixed tables behind the music: the song values with their names and MIDI file
 * names, the General MIDI list, the playlists and the moods of songs. Each test walks rows of
 * expected results and compares them with what the static lookups of SongNames,
 * KorvanmereSongPlayer and SongPlaylists return. The lookups are called without any scene or
 * player, and the tests share no state. Reordering songs or lists shifts the expected values, ends
 * and lengths, so the rows here have to change with them.
 */
#include "world/music/KorvanmereSongPlayer.h"
#include "world/music/SongFiles.h"
#include "world/music/SongPlaylists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace km {
namespace {

using enum SongFiles;

TEST(SongFilesTest, ValuesNamesAndFileNamesFollowTheListedOrder)
{
    struct Case
    {
        SongFiles song;
        int32_t value;
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {song_02, 0, "song_02", "02.mid"},
        {song_5strong, 8, "song_5strong", "5strong.mid"},
        {song_28, 42, "song_28", "28.mid"},
        {song_d1, 47, "song_d1", "d1.mid"},
        {song_dungeon, 67, "song_dungeon", "dungeon.mid"},
        {song_fm_sqr_2, 89, "song_fm_sqr_2", "fm_sqr_2.mid"},
        {song_gday___d, 105, "song_gday___d", "gday___d.mid"},
        {song_tavern, 131, "song_tavern", "tavern.mid"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(static_cast<int32_t>(c.song), c.value) << c.name;
        EXPECT_EQ(SongNames::Name(c.song), c.name);
        EXPECT_EQ(KorvanmereSongPlayer::EnumToFilename(c.song), c.file);
        EXPECT_EQ(SongNames::FromName(c.name), c.song);
    }
    EXPECT_EQ(static_cast<int32_t>(song_none), -1);
    EXPECT_EQ(SongNames::Name(song_none), "song_none");
    // Song values run from 0 to 131, song_tavern being the last, so 132 is one past the end. Its
    // name is empty, while song_none at -1 has a name of its own.
    EXPECT_EQ(SongNames::Name(static_cast<SongFiles>(132)), "");
    // A well-formed but unknown name gives an empty result, not song_none.
    EXPECT_FALSE(SongNames::FromName("song_99"));

    // Every name is distinct, begins with "song_" and gives its own file.
    std::set<std::string> files;
    for (SongFiles song : SongNames::All())
    {
        EXPECT_TRUE(SongNames::Name(song).starts_with("song_"));
        EXPECT_EQ(SongNames::FromName(SongNames::Name(song)), song);
        files.insert(KorvanmereSongPlayer::EnumToFilename(song));
    }
    // The set drops repeats, so a size of 132 needs that many different file names, as many as
    // there are values from 0 to 131.
    EXPECT_EQ(files.size(), 132u);
}

TEST(SongFilesTest, GeneralMidiSongsLeaveOutTheFmVersionsAndFiveStrong)
{
    const auto& gm = KorvanmereSongPlayer::Songs_GM();
    // Asserted before the list is read, because front() and back() are undefined on an empty list.
    ASSERT_EQ(gm.size(), 72u);
    // Pins the list to the order of the enum values; equal neighbours would still pass this check.
    EXPECT_TRUE(std::is_sorted(gm.begin(), gm.end()));
    EXPECT_EQ(gm.front(), song_02);
    EXPECT_EQ(gm.back(), song_tavern);
    const auto has = [&](SongFiles song) { return std::find(gm.begin(), gm.end(), song) != gm.end(); };
    for (SongFiles in : {song_folk1, song_folk3, song_d10, song_gday___d, song_28})
        EXPECT_TRUE(has(in)) << SongNames::Name(in);
    for (SongFiles out : {song_5strong, song_02fm, song_d10fm, song_fgood, song_fm_dngn1, song_fmover_c})
        EXPECT_FALSE(has(out)) << SongNames::Name(out);
}

TEST(SongPlaylistsTest, ListsHoldTheirSongsInOrder)
{
    struct Case
    {
        SongPlaylistId id;
        // Lengths of the two lists. They need not match: the tavern has 5 standard songs and 1
        // alternate.
        size_t standard, alternate;
        SongFiles firstStandard, lastStandard, firstAlternate, lastAlternate;
    };
    using Id = SongPlaylistId;
    const Case cases[] = {
        {Id::DungeonInteriorSongs, 15, 15, song_dungeon, song_28, song_fm_dngn1, song_15fm},
        {Id::SunnySongs, 7, 6, song_gday___d, song_22, song_fday___d, song_22fm},
        {Id::CloudySongs, 9, 8, song_gday___d, song_12, song_fday___d, song_12fm},
        {Id::OvercastSongs, 5, 5, song_29, song_overcast, song_29fm, song_fmover_c},
        {Id::RainSongs, 3, 3, song_overlong, song_08, song_fmover_c, song_08fm},
        {Id::SnowSongs, 4, 3, song_20, song_snowing, song_20fm, song_fmover_s},
        {Id::TempleGoodSongs, 1, 1, song_ggood, song_ggood, song_fgood, song_fgood},
        {Id::TempleNeutralSongs, 1, 1, song_gneut, song_gneut, song_fneut, song_fneut},
        {Id::TempleBadSongs, 1, 1, song_gbad, song_gbad, song_fbad, song_fbad},
        {Id::KnightSongs, 1, 1, song_17, song_17, song_17fm, song_17fm},
        {Id::TavernSongs, 5, 1, song_square_2, song_folk3, song_fm_sqr_2, song_fm_sqr_2},
        {Id::NightSongs, 7, 6, song_10, song_21, song_11fm, song_21fm},
        {Id::ShopSongs, 1, 1, song_gshop, song_gshop, song_fm_sqr_2, song_fm_sqr_2},
        {Id::MagesGuildSongs, 2, 1, song_gmage_3, song_magic_2, song_fm_nite3, song_fm_nite3},
        {Id::InteriorSongs, 1, 1, song_23, song_23, song_23fm, song_23fm},
        {Id::PalaceSongs, 1, 1, song_06, song_06, song_06fm, song_06fm},
        {Id::CastleSongs, 1, 1, song_gpalac, song_gpalac, song_fpalac, song_fpalac},
        {Id::CourtSongs, 1, 1, song_11, song_11, song_11fm, song_11fm},
        {Id::SneakingSongs, 7, 7, song_gsneak2, song_30, song_fsneak2, song_30fm},
    };
    // Guards against a playlist without a row: the 19 rows have to equal Count, or the test stops
    // before looking at a list.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(SongPlaylists::Count));
    // Holds the address of each list's first element. With 19 playlists of two lists each, 38
    // different addresses are expected.
    std::set<const SongFiles*> arrays;
    for (const Case& c : cases)
    {
        const SongPlaylist& list = SongPlaylists::Get(c.id);
        SCOPED_TRACE(std::string(list.name));
        EXPECT_EQ(list.id, c.id);
        // The lengths are asserted because front() and back() below are undefined on an empty
        // list.
        ASSERT_EQ(list.standard.size(), c.standard);
        ASSERT_EQ(list.alternate.size(), c.alternate);
        EXPECT_EQ(list.standard.front(), c.firstStandard);
        EXPECT_EQ(list.standard.back(), c.lastStandard);
        EXPECT_EQ(list.alternate.front(), c.firstAlternate);
        EXPECT_EQ(list.alternate.back(), c.lastAlternate);
        arrays.insert(list.standard.data());
        arrays.insert(list.alternate.data());
    }
    // Every list is an array of its own, also where two hold the same songs.
    EXPECT_EQ(arrays.size(), 2u * SongPlaylists::Count);
    // A list may hold a song more than once: song_fm_dngn1 stands at index 0, as its row says, and
    // again at index 1. Dropping the repeat would shorten the list and move the songs behind it.
    EXPECT_EQ(SongPlaylists::Get(Id::DungeonInteriorSongs).alternate[1], song_fm_dngn1);
    // The same holds here for song_fsneak2, at indexes 0 and 2.
    EXPECT_EQ(SongPlaylists::Get(Id::SneakingSongs).alternate[2], song_fsneak2);
}

TEST(SongPlaylistsTest, SongsTakeTheMoodOfTheirFirstPlaylist)
{
    struct Case
    {
        SongFiles song;
        SongMood mood;
    };
    // Some of these songs sit in several lists and still have one mood: song_gday___d opens both
    // the sunny and the cloudy standard list, and song_fm_sqr_2 is in both the tavern's and the
    // shop's alternate list.
    const Case cases[] = {
        {song_dungeon, SongMood::Dungeon}, {song_fdungn4, SongMood::Dungeon}, {song_gday___d, SongMood::Day},
        {song_29, SongMood::Day},          {song_gpalac, SongMood::Weather},  {song_fmover_c, SongMood::Weather},
        {song_snowing, SongMood::Weather}, {song_ggood, SongMood::Temple},    {song_06, SongMood::Temple},
        {song_folk2, SongMood::Tavern},    {song_gshop, SongMood::Tavern},    {song_fm_sqr_2, SongMood::Tavern},
        {song_11, SongMood::Night},        {song_gsneak2, SongMood::Night},   {song_17, SongMood::Day},
        // In no playlist.
        {song_d4, SongMood::Dungeon},      {song_d9fm, SongMood::Dungeon},    {song_5strong, SongMood::Day},
    };
    // Songs outside the playlists get a mood too, and not one fixed value: song_d4 and song_d9fm
    // give Dungeon, song_5strong gives Day.
    for (const Case& c : cases)
        EXPECT_EQ(SongPlaylists::MoodOf(c.song), c.mood) << SongNames::Name(c.song);
    EXPECT_EQ(SongPlaylists::MoodName(SongMood::Weather), "weather");
}

} // namespace
} // namespace km

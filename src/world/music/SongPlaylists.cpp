/*
 * Holds a compile-time table that ties each playlist id to a printed name, a mood and two song
 * lists, and answers mood lookups from it. The rows keep only spans over the arrays above them,
 * which have static storage, so a row can be copied or kept without copying songs. MoodOf walks
 * the rows from the top and searches both lists of a row through Holds, so the order of the rows
 * decides the mood of a song that stands in several playlists. The table never changes at run
 * time, and no call has to come before another.
 */
#include "world/music/SongPlaylists.h"

namespace km {

namespace {

using enum SongFiles;

constexpr SongFiles dungeonInterior[] = {song_dungeon,  song_dungeon5, song_dungeon6, song_dungeon7, song_dungeon8,
                                         song_dungeon9, song_gdngn10,  song_gdngn11,  song_gdungn4,  song_gdungn9,
                                         song_04,       song_05,       song_07,       song_15,       song_28};
// Two songs stand here twice, song_fm_dngn1 and song_15fm, which gives this list 15 entries like
// the standard one. Repeats make no difference to Holds.
constexpr SongFiles dungeonInteriorFm[] = {song_fm_dngn1, song_fm_dngn1, song_fm_dngn2, song_fm_dngn3, song_fm_dngn4,
                                           song_fm_dngn5, song_fdngn10,  song_fdngn11,  song_fdungn4,  song_fdungn9,
                                           song_04fm,     song_05fm,     song_07fm,     song_15fm,     song_15fm};
// Seven songs here against six in the FM list: an index into one list must not be used on the
// other, as the two lengths often differ.
constexpr SongFiles sunny[] = {song_gday___d, song_swimming, song_gsunny2, song_sunnyday, song_02, song_03, song_22};
constexpr SongFiles sunnyFm[] = {song_fday___d, song_fm_swim2, song_fm_sunny, song_02fm, song_03fm, song_22fm};
// The seven sunny songs plus song_29 and song_12, which also stand in the overcast list. The
// cloudy row comes first in the table, so MoodOf gives these two Day and not Weather.
constexpr SongFiles cloudy[] = {song_gday___d, song_swimming, song_gsunny2, song_sunnyday, song_02,
                                song_03,       song_22,       song_29,      song_12};
constexpr SongFiles cloudyFm[] = {song_fday___d, song_fm_swim2, song_fm_sunny, song_02fm,
                                  song_03fm,     song_22fm,     song_29fm,     song_12fm};
// song_gpalac is also the only castle song. The overcast row comes before the castle row, so its
// mood is Weather; song_fpalac in the FM list goes the same way.
constexpr SongFiles overcast[] = {song_29, song_12, song_13, song_gpalac, song_overcast};
constexpr SongFiles overcastFm[] = {song_29fm, song_12fm, song_13fm, song_fpalac, song_fmover_c};
constexpr SongFiles rain[] = {song_overlong, song_raining, song_08};
constexpr SongFiles rainFm[] = {song_fmover_c, song_fm_rain, song_08fm};
constexpr SongFiles snow[] = {song_20, song_gsnow__b, song_oversnow, song_snowing};
constexpr SongFiles snowFm[] = {song_20fm, song_fsnow__b, song_fmover_s};
constexpr SongFiles templeGood[] = {song_ggood};
constexpr SongFiles templeGoodFm[] = {song_fgood};
constexpr SongFiles templeNeutral[] = {song_gneut};
constexpr SongFiles templeNeutralFm[] = {song_fneut};
constexpr SongFiles templeBad[] = {song_gbad};
constexpr SongFiles templeBadFm[] = {song_fbad};
constexpr SongFiles knight[] = {song_17};
constexpr SongFiles knightFm[] = {song_17fm};
constexpr SongFiles tavern[] = {song_square_2, song_tavern, song_folk1, song_folk2, song_folk3};
// A single song against five in the standard list. The shop's FM list holds the same one, with no
// effect on its mood, since both rows are Tavern.
constexpr SongFiles tavernFm[] = {song_fm_sqr_2};
constexpr SongFiles night[] = {song_10, song_11, song_gcurse, song_geerie, song_gruins, song_18, song_21};
constexpr SongFiles nightFm[] = {song_11fm, song_fcurse, song_feerie, song_fruins, song_18fm, song_21fm};
constexpr SongFiles shop[] = {song_gshop};
constexpr SongFiles shopFm[] = {song_fm_sqr_2};
constexpr SongFiles magesGuild[] = {song_gmage_3, song_magic_2};
constexpr SongFiles magesGuildFm[] = {song_fm_nite3};
constexpr SongFiles interior[] = {song_23};
constexpr SongFiles interiorFm[] = {song_23fm};
constexpr SongFiles palace[] = {song_06};
constexpr SongFiles palaceFm[] = {song_06fm};
constexpr SongFiles castle[] = {song_gpalac};
constexpr SongFiles castleFm[] = {song_fpalac};
// Shared with the night list, whose row comes earlier, so MoodOf answers Night for song_11 and
// song_11fm although the court row says Temple.
constexpr SongFiles court[] = {song_11};
constexpr SongFiles courtFm[] = {song_11fm};
constexpr SongFiles sneaking[] = {song_gsneak2, song_sneaking, song_sneakng2, song_16, song_09, song_25, song_30};
// song_fsneak2 is entered twice, at index 0 and 2, so both sneaking lists have seven entries.
constexpr SongFiles sneakingFm[] = {song_fsneak2, song_fmsneak2, song_fsneak2, song_16fm,
                                    song_09fm,    song_25fm,     song_30fm};

using Id = SongPlaylistId;
using Mood = SongMood;

// The halls of power (palace, castle, court) share the temples' solemn
// mood; shops sound like taverns; the guild of mages and sneaking sound
// like the night; knights and plain interiors like the day.
constexpr std::array<SongPlaylist, SongPlaylists::Count> playlists = {{
    {Id::DungeonInteriorSongs, "DungeonInteriorSongs", Mood::Dungeon, dungeonInterior, dungeonInteriorFm},
    {Id::SunnySongs, "SunnySongs", Mood::Day, sunny, sunnyFm},
    {Id::CloudySongs, "CloudySongs", Mood::Day, cloudy, cloudyFm},
    {Id::OvercastSongs, "OvercastSongs", Mood::Weather, overcast, overcastFm},
    {Id::RainSongs, "RainSongs", Mood::Weather, rain, rainFm},
    {Id::SnowSongs, "SnowSongs", Mood::Weather, snow, snowFm},
    {Id::TempleGoodSongs, "TempleGoodSongs", Mood::Temple, templeGood, templeGoodFm},
    {Id::TempleNeutralSongs, "TempleNeutralSongs", Mood::Temple, templeNeutral, templeNeutralFm},
    {Id::TempleBadSongs, "TempleBadSongs", Mood::Temple, templeBad, templeBadFm},
    {Id::KnightSongs, "KnightSongs", Mood::Day, knight, knightFm},
    {Id::TavernSongs, "TavernSongs", Mood::Tavern, tavern, tavernFm},
    {Id::NightSongs, "NightSongs", Mood::Night, night, nightFm},
    {Id::ShopSongs, "ShopSongs", Mood::Tavern, shop, shopFm},
    {Id::MagesGuildSongs, "MagesGuildSongs", Mood::Night, magesGuild, magesGuildFm},
    {Id::InteriorSongs, "InteriorSongs", Mood::Day, interior, interiorFm},
    {Id::PalaceSongs, "PalaceSongs", Mood::Temple, palace, palaceFm},
    {Id::CastleSongs, "CastleSongs", Mood::Temple, castle, castleFm},
    {Id::CourtSongs, "CourtSongs", Mood::Temple, court, courtFm},
    {Id::SneakingSongs, "SneakingSongs", Mood::Night, sneaking, sneakingFm},
}};

// A linear search that stops at the first match; an empty list gives false.
bool Holds(std::span<const SongFiles> list, SongFiles song)
{
    for (SongFiles entry : list)
        if (entry == song)
            return true;
    return false;
}

} // namespace

// Get indexes this array with the id's number and checks nothing, so each row must stand at the
// position of its id in SongPlaylistId. A new playlist needs its enumerator, its row and a higher
// Count together: too many rows do not compile, but too few leave rows with empty lists at the
// end.
const std::array<SongPlaylist, SongPlaylists::Count>& SongPlaylists::All() { return playlists; }

SongMood SongPlaylists::MoodOf(SongFiles song)
{
    // The first matching row ends the search. For song_29 that is CloudySongs at index 2, before
    // OvercastSongs at index 3, so the result is Day. Moving rows can therefore change moods.
    for (const SongPlaylist& playlist : playlists)
        if (Holds(playlist.standard, song) || Holds(playlist.alternate, song))
            return playlist.mood;
    return SongNames::Name(song).starts_with("song_d") ? SongMood::Dungeon : SongMood::Day;
}

std::string_view SongPlaylists::MoodName(SongMood mood)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a mood is added.
    switch (mood)
    {
    case SongMood::Dungeon: return "dungeon";
    case SongMood::Day: return "day";
    case SongMood::Night: return "night";
    case SongMood::Weather: return "weather";
    case SongMood::Tavern: return "tavern";
    case SongMood::Temple: return "temple";
    }
    // Reached only by a value that is none of the enumerators, such as one cast from a number; the
    // caller then gets an empty view.
    return {};
}

} // namespace km

#pragma once

#include "world/music/SongFiles.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace km {

// The character of the music a playlist stands for; the game's own songs
// are written to fit the mood of their playlist.
enum class SongMood : uint8_t
{
    Dungeon,
    Day,
    Night,
    Weather,
    Tavern,
    Temple,
};

// The fixed playlists of the music selection, in the order of its fields.
enum class SongPlaylistId : int32_t
{
    DungeonInteriorSongs,
    SunnySongs,
    CloudySongs,
    OvercastSongs,
    RainSongs,
    SnowSongs,
    TempleGoodSongs,
    TempleNeutralSongs,
    TempleBadSongs,
    KnightSongs,
    TavernSongs,
    NightSongs,
    ShopSongs,
    MagesGuildSongs,
    InteriorSongs,
    PalaceSongs,
    CastleSongs,
    CourtSongs,
    SneakingSongs,
};

// One playlist: the standard list, and the alternate one (the FM versions)
// used instead when the setting AlternateMusic is on.
struct SongPlaylist
{
    SongPlaylistId id;
    std::string_view name;
    SongMood mood;
    std::span<const SongFiles> standard;
    std::span<const SongFiles> alternate;
};

struct SongPlaylists
{
    static constexpr int32_t Count = 19;

    // Every playlist, in SongPlaylistId order.
    static const std::array<SongPlaylist, Count>& All();
    static const SongPlaylist& Get(SongPlaylistId id) { return All()[static_cast<size_t>(id)]; }

    // The mood of the first playlist (in SongPlaylistId order) that holds
    // the song in either of its lists. A song of no playlist is a dungeon
    // song when its name begins with "song_d", else a day song.
    static SongMood MoodOf(SongFiles song);
    static std::string_view MoodName(SongMood mood);
};

} // namespace km

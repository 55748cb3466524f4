#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "world/music/SongFiles.h"
#include "world/music/SongPlaylists.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace km {

class KorvanmereCore;
class KorvanmereSongPlayer;
class PlayerGPS;
class PlayerWeather;

// Chooses the music of play. Each frame it describes where the player is,
// the weather, day or night, the game day, the location and whether the
// player is under arrest, maps that to a playlist, picks a song of it (most
// picks hold for a whole game day) and hands it to the song player on the
// same object. A song that ends starts again until the situation changes.
class SongManager : public Component
{
public:
    enum class PlayerMusicEnvironment : int32_t
    {
        Castle = 0,
        City = 1,
        DungeonExterior = 2,
        DungeonInterior = 3,
        Graveyard = 4,
        MagesGuild = 5,
        FighterTrainers = 6,
        Interior = 7,
        Palace = 8,
        Shop = 9,
        Tavern = 10,
        TempleGood = 11,
        TempleNeutral = 12,
        TempleBad = 13,
        Wilderness = 14,
    };

    enum class PlayerMusicWeather : int32_t
    {
        Sunny = 0,
        Cloudy = 1,
        Overcast = 2,
        Rain = 3,
        Snow = 4,
    };

    enum class PlayerMusicTime : int32_t
    {
        Day = 0,
        Night = 1,
    };

    enum class SongManagerGodAlignement : int32_t
    {
        Good = 0,
        Neutral = 1,
        Bad = 2,
    };

    // The player's situation as far as the music is concerned. Until the
    // player's place is known it is the wilderness, outside any location.
    struct PlayerMusicContext
    {
        PlayerMusicEnvironment environment = PlayerMusicEnvironment::Wilderness;
        PlayerMusicWeather weather = PlayerMusicWeather::Sunny;
        PlayerMusicTime time = PlayerMusicTime::Day;
        // Whole game days since the classic epoch.
        uint32_t gameDays = 0;
        // The current location's index in its region; -1 outside any.
        int32_t locationIndex = -1;
        bool arrested = false;

        bool Equals(const PlayerMusicContext& other) const { return *this == other; }
        bool operator==(const PlayerMusicContext&) const = default;
    };

    // The temples' faction ids, their gods' faction ids in the same order,
    // and each temple's alignment.
    static constexpr std::array<uint8_t, 8> templeFactions = {82, 84, 88, 92, 94, 98, 106, 36};
    static constexpr std::array<uint8_t, 8> godFactions = {21, 22, 24, 26, 27, 29, 33, 35};
    static constexpr std::array<SongManagerGodAlignement, 8> templeAlignments = {
        SongManagerGodAlignement::Good, SongManagerGodAlignement::Bad,     SongManagerGodAlignement::Good,
        SongManagerGodAlignement::Neutral, SongManagerGodAlignement::Bad,  SongManagerGodAlignement::Good,
        SongManagerGodAlignement::Bad,  SongManagerGodAlignement::Neutral};
    static constexpr uint32_t magesGuildFaction = 40;
    static constexpr uint32_t fightersGuildFaction = 41;

    // The player's position tracker; taken from the game manager at start
    // when the scene leaves it unset.
    Handle<PlayerGPS> LocalPlayerGPS;

    // The playlists: the standard lists, or the alternate ones when the
    // setting AlternateMusic is on at start.
    std::vector<SongFiles> DungeonInteriorSongs;
    std::vector<SongFiles> SunnySongs;
    std::vector<SongFiles> CloudySongs;
    std::vector<SongFiles> OvercastSongs;
    std::vector<SongFiles> RainSongs;
    std::vector<SongFiles> SnowSongs;
    std::vector<SongFiles> TempleGoodSongs;
    std::vector<SongFiles> TempleNeutralSongs;
    std::vector<SongFiles> TempleBadSongs;
    std::vector<SongFiles> KnightSongs;
    std::vector<SongFiles> TavernSongs;
    std::vector<SongFiles> NightSongs;
    std::vector<SongFiles> ShopSongs;
    std::vector<SongFiles> MagesGuildSongs;
    std::vector<SongFiles> InteriorSongs;
    std::vector<SongFiles> PalaceSongs;
    std::vector<SongFiles> CastleSongs;
    std::vector<SongFiles> CourtSongs;
    std::vector<SongFiles> SneakingSongs;

    SongManager();

    // The song player on this object; null until the first frame found it.
    KorvanmereSongPlayer* SongPlayer() const;

    // Turns playing on and plays the current song again from its start.
    void StartPlaying();
    // Turns playing off and stops the song.
    void StopPlaying();
    void TogglePlay();
    // The next (after the last, the first) or previous (before the first,
    // the last) song of the current playlist.
    void PlayNextSong();
    void PlayPreviousSong();

    // The position of a faction among the temples, else among their gods,
    // else -1.
    static int32_t GetTempleIndex(uint32_t factionId);

    // The playlist field of an id.
    std::vector<SongFiles>& Playlist(SongPlaylistId id);
    const std::vector<SongFiles>& Playlist(SongPlaylistId id) const;

    // --- what the selection holds (debug text and tests) ---
    const PlayerMusicContext& CurrentContext() const { return currentContext; }
    // The id of the playlist in use; none before the first assignment.
    std::optional<SongPlaylistId> CurrentPlaylistId() const;
    SongFiles CurrentSong() const { return currentSong; }
    int32_t CurrentSongIndex() const { return currentSongIndex; }
    bool IsPlayingEnabled() const { return playSong; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void UpdateSong();
    void PlayerMusicUpdateContext();
    void UpdatePlayerMusicEnvironment();
    void UpdatePlayerMusicWeather();
    void UpdatePlayerMusicTime();
    void UpdatePlayerMusicArrested();
    void AssignPlaylist();
    void SelectCurrentSong();
    void PlayCurrentSong(bool forcePlay);
    void PlayAnotherSong();
    void StepSong(int32_t step);
    void UseAlternateLists();

    Handle<KorvanmereCore> kmCore;
    Handle<KorvanmereSongPlayer> songPlayer;
    Handle<PlayerWeather> playerWeather;

    PlayerMusicContext currentContext;
    PlayerMusicContext lastContext;
    // One of the playlist fields; null before the first assignment.
    const std::vector<SongFiles>* currentPlaylist = nullptr;
    SongFiles currentSong = SongFiles::song_none;
    int32_t currentSongIndex = 0;
    bool playSong = true;
    // The song last announced in the log.
    SongFiles announcedSong = SongFiles::song_none;
};

} // namespace km

/*
 * Turns the player's situation into a playing song. The frame update refreshes currentContext and,
 * on a change, points currentPlaylist at one of the list fields, picks an index in it and hands
 * the song to the player component. The previous context and playlist pointer decide whether a new
 * pick is due. Manual stepping writes the same currentSong and index, so its choice lasts until
 * the next pick. Start must have found the song player first, as UpdateSong does nothing without
 * it.
 */
#include "world/music/SongManager.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "utility/KMRandom.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/scene/UpdateOrder.h"
#include "world/environment/weather/PlayerWeather.h"
#include "world/music/KorvanmereSongPlayer.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

#include <exception>

namespace km {

namespace {

using Playlists = std::array<std::vector<SongFiles> SongManager::*, SongPlaylists::Count>;

// The playlist fields in SongPlaylistId order.
constexpr Playlists playlistFields = {
    &SongManager::DungeonInteriorSongs, &SongManager::SunnySongs,         &SongManager::CloudySongs,
    &SongManager::OvercastSongs,        &SongManager::RainSongs,          &SongManager::SnowSongs,
    &SongManager::TempleGoodSongs,      &SongManager::TempleNeutralSongs, &SongManager::TempleBadSongs,
    &SongManager::KnightSongs,          &SongManager::TavernSongs,        &SongManager::NightSongs,
    &SongManager::ShopSongs,            &SongManager::MagesGuildSongs,    &SongManager::InteriorSongs,
    &SongManager::PalaceSongs,          &SongManager::CastleSongs,        &SongManager::CourtSongs,
    &SongManager::SneakingSongs,
};

} // namespace

SongManager::SongManager()
{
    for (const SongPlaylist& list : SongPlaylists::All())
        Playlist(list.id).assign(list.standard.begin(), list.standard.end());
}

std::vector<SongFiles>& SongManager::Playlist(SongPlaylistId id)
{
    // The id is used as a plain index with no range check, so playlistFields must keep the order
    // of SongPlaylistId and the id must be below SongPlaylists::Count.
    return this->*playlistFields[static_cast<size_t>(id)];
}

const std::vector<SongFiles>& SongManager::Playlist(SongPlaylistId id) const
{
    return this->*playlistFields[static_cast<size_t>(id)];
}

std::optional<SongPlaylistId> SongManager::CurrentPlaylistId() const
{
    // Compares the addresses of the fields, not their contents, so two playlists holding the same
    // songs still give different ids.
    for (const SongPlaylist& list : SongPlaylists::All())
        if (&Playlist(list.id) == currentPlaylist)
            return list.id;
    return std::nullopt;
}

KorvanmereSongPlayer* SongManager::SongPlayer() const
{
    return songPlayer.Get();
}

void SongManager::Awake()
{
    // After the position tracker, so the music follows this frame's place.
    UpdateOrder::Set<SongManager>(PlayerGPS::updateOrder + 1);
}

void SongManager::Start()
{
    kmCore = Handle<KorvanmereCore>(KorvanmereCore::Instance());
    songPlayer = Handle<KorvanmereSongPlayer>(GetComponent<KorvanmereSongPlayer>());
    if (!LocalPlayerGPS && GameManager::HasInstance())
    {
        try
        {
            LocalPlayerGPS = Handle<PlayerGPS>(GameManager::Instance()->PlayerGPS());
        }
        catch (const std::exception&)
        {
            // No player or no tracker (said by the game manager): the place
            // stays the wilderness.
        }
    }
    // The weather component sits on the tracker's object. Without a tracker the handle stays empty
    // and the context keeps its initial sunny weather.
    if (PlayerGPS* gps = LocalPlayerGPS.Get())
        playerWeather = Handle<PlayerWeather>(gps->GetComponent<PlayerWeather>());
    if (KorvanmereCore::Settings().AlternateMusic())
        UseAlternateLists();
}

void SongManager::UseAlternateLists()
{
    // Replaces the contents of the vectors but not the vectors themselves, so a currentPlaylist
    // pointer would stay valid. currentSongIndex is not adjusted here.
    for (const SongPlaylist& list : SongPlaylists::All())
        Playlist(list.id).assign(list.alternate.begin(), list.alternate.end());
}

void SongManager::Update()
{
    UpdateSong();
}

void SongManager::UpdateSong()
{
    KorvanmereSongPlayer* player = songPlayer.Get();
    if (!player)
        return;

    PlayerMusicUpdateContext();
    // The second condition also covers the first frame: even if the context still equals its
    // defaults, nothing is playing yet, so a playlist gets assigned.
    const bool changed = currentContext != lastContext || (!player->IsPlaying && playSong);
    if (changed)
    {
        // The old values are saved before lastContext is overwritten; otherwise the comparison
        // below would find no difference.
        const uint32_t lastGameDays = lastContext.gameDays;
        const int32_t lastLocationIndex = lastContext.locationIndex;
        const std::vector<SongFiles>* lastPlaylist = currentPlaylist;
        lastContext = currentContext;
        AssignPlaylist();
        // A context change alone does not call for a new pick. Sunny turning cloudy at night in a
        // city keeps NightSongs and the song plays on, while nightfall on a sunny day moves from
        // SunnySongs to NightSongs and picks again.
        if (lastContext.locationIndex != lastLocationIndex || lastContext.gameDays != lastGameDays ||
            currentPlaylist != lastPlaylist)
        {
            SelectCurrentSong();
            PlayCurrentSong(false);
            return;
        }
    }
    // A song that ended starts again.
    if (!player->IsPlaying)
        PlayCurrentSong(false);
}

void SongManager::AssignPlaylist()
{
    // Arrest is tested first, so it overrides place, time and weather.
    if (currentContext.arrested)
    {
        currentPlaylist = &CourtSongs;
        return;
    }
    using enum PlayerMusicEnvironment;
    switch (currentContext.environment)
    {
    case Castle:
        currentPlaylist = &CastleSongs;
        break;
    case City:
    case Wilderness:
        // Night is tested before the weather, which therefore matters only by day. Cities and the
        // wilderness share these lists.
        if (currentContext.time == PlayerMusicTime::Night)
        {
            currentPlaylist = &NightSongs;
            break;
        }
        switch (currentContext.weather)
        {
        case PlayerMusicWeather::Sunny:
            currentPlaylist = &SunnySongs;
            break;
        case PlayerMusicWeather::Cloudy:
            currentPlaylist = &CloudySongs;
            break;
        case PlayerMusicWeather::Overcast:
            currentPlaylist = &OvercastSongs;
            break;
        case PlayerMusicWeather::Rain:
            currentPlaylist = &RainSongs;
            break;
        case PlayerMusicWeather::Snow:
            currentPlaylist = &SnowSongs;
            break;
        }
        break;
    case DungeonExterior:
    // These places use the night list by day as well.
    case Graveyard:
        currentPlaylist = &NightSongs;
        break;
    case DungeonInterior:
        currentPlaylist = &DungeonInteriorSongs;
        break;
    case MagesGuild:
        currentPlaylist = &MagesGuildSongs;
        break;
    case FighterTrainers:
        currentPlaylist = &KnightSongs;
        break;
    case Interior:
        currentPlaylist = &InteriorSongs;
        break;
    case Palace:
        currentPlaylist = &PalaceSongs;
        break;
    case Shop:
        currentPlaylist = &ShopSongs;
        break;
    case Tavern:
        currentPlaylist = &TavernSongs;
        break;
    case TempleGood:
        currentPlaylist = &TempleGoodSongs;
        break;
    case TempleNeutral:
        currentPlaylist = &TempleNeutralSongs;
        break;
    case TempleBad:
        currentPlaylist = &TempleBadSongs;
        break;
    }
}

void SongManager::SelectCurrentSong()
{
    // An empty list keeps the former song and index, and the return also protects the modulo
    // operations below from a zero count.
    if (!currentPlaylist || currentPlaylist->empty())
        return;
    const auto count = static_cast<uint32_t>(currentPlaylist->size());
    uint32_t index = 0;
    // With 3 songs, day 10 gives index 1 and day 11 gives index 2, so the tavern runs through its
    // list in order.
    if (currentPlaylist == &TavernSongs)
    {
        // The tavern song follows the day number itself.
        index = currentContext.gameDays % count;
    }
    else if (currentPlaylist == &DungeonInteriorSongs)
    {
        // Seeded by the dungeon's record header, so the same dungeon always
        // gets the same song and each dungeon of a region its own.
        uint32_t seed = 0;
        // The region's low byte is mixed into bits 8 to 15 of the header value: 0x1234 in region
        // 17 gives 0x1234 ^ 0x1100 = 0x0334. Without a tracker or a current location the seed
        // stays 0.
        if (const PlayerGPS* gps = LocalPlayerGPS.Get(); gps && gps->HasCurrentLocation())
            seed = (gps->CurrentLocation().Dungeon.RecordElement.Header.Unknown2 & 0xFFFFu) ^
                   ((static_cast<uint32_t>(gps->CurrentRegionIndex()) & 0xFFu) << 8);
        // Reseeding right before the draw makes the result depend on the seed alone, not on
        // earlier draws.
        KMRandom::srand(seed);
        index = KMRandom::rand() % count;
    }
    else if (currentPlaylist == &SneakingSongs || currentPlaylist == &MagesGuildSongs)
    {
        // This draw is not seeded here, so picking again on the same day may give another song.
        index = static_cast<uint32_t>(Random::Range(0, static_cast<int32_t>(count)));
    }
    else if (count > 1)
    {
        // One pick for the whole game day.
        KMRandom::srand(currentContext.gameDays);
        // The same list on the same day gives the same index, so a pick caused by a mere change of
        // location does not interrupt the song. A list of one song skips the draw and keeps index
        // 0.
        index = KMRandom::rand() % count;
    }
    // Kept so that StepSong can move on from this position.
    currentSongIndex = static_cast<int32_t>(index);
    currentSong = (*currentPlaylist)[index];
}

void SongManager::PlayCurrentSong(bool forcePlay)
{
    KorvanmereSongPlayer* player = songPlayer.Get();
    if (!player)
        return;
    // Unless forced, this returns when playing is turned off or the wanted song is already
    // running, which is why UpdateSong may call it repeatedly without restarting the music.
    if (!forcePlay && !(playSong && (player->Song != currentSong || !player->IsPlaying)))
        return;
    player->Song = currentSong;
    player->Play();
    // Repeats of the same song are not logged again.
    if (currentSong != announcedSong && currentSong != SongFiles::song_none)
    {
        announcedSong = currentSong;
        const std::optional<SongPlaylistId> id = CurrentPlaylistId();
        Log::Message(fmt::format("Music: {0} of {1}, SoundFont '{2}'", SongNames::Name(currentSong),
                                 id ? SongPlaylists::Get(*id).name : "no playlist", player->SoundFontName()));
    }
}

void SongManager::PlayAnotherSong()
{
    SelectCurrentSong();
    PlayCurrentSong(false);
}

void SongManager::StartPlaying()
{
    // Set before the forced play, so later frames also restart the song when it ends.
    playSong = true;
    PlayCurrentSong(true);
}

void SongManager::StopPlaying()
{
    // Without clearing this flag, the next UpdateSong would see a stopped player and start the
    // song again.
    playSong = false;
    if (KorvanmereSongPlayer* player = songPlayer.Get())
        player->Stop();
}

void SongManager::TogglePlay()
{
    if (playSong)
        StopPlaying();
    else
        StartPlaying();
}

void SongManager::PlayNextSong()
{
    StepSong(1);
}

void SongManager::PlayPreviousSong()
{
    StepSong(-1);
}

void SongManager::StepSong(int32_t step)
{
    if (!currentPlaylist || currentPlaylist->empty())
        return;
    const auto count = static_cast<int32_t>(currentPlaylist->size());
    // The remainder of a negative number is negative in C++, hence the added count. With 5 songs,
    // stepping back from 0 gives -1, then 4; stepping on from 4 gives 5 % 5 = 0.
    currentSongIndex = ((currentSongIndex + step) % count + count) % count;
    currentSong = (*currentPlaylist)[static_cast<size_t>(currentSongIndex)];
    // In a list of one song the step lands on the same song, and the unforced call lets it play
    // on.
    PlayCurrentSong(false);
}

} // namespace km

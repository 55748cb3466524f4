/*
 * Keeps the optional callbacks that answer the music code's questions, and wraps each in a call
 * that falls back to a default when the callback is empty.
 */
#include "world/music/MusicServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<bool(SongFiles, AudioClipPtr&)> MusicServices::TryImportSong;
std::function<bool(const std::string&, std::vector<uint8_t>&)> MusicServices::TryImportMidiSong;
std::function<MusicServices::Building()> MusicServices::PlayerBuilding;
std::function<bool()> MusicServices::PlayerArrested;

Event<>& MusicServices::OnVideoStart()
{
    // Built on the first call, so another file's static initialiser can already subscribe.
    static Event<> event;
    return event;
}

Event<>& MusicServices::OnVideoEnd()
{
    static Event<> event;
    return event;
}

bool MusicServices::ImportSong(SongFiles song, AudioClipPtr& clip)
{
    // Cleared first, so a missing or failed import leaves the caller with null and not an earlier
    // clip. The last test turns a callback that reports success without a clip into false.
    clip.reset();
    return TryImportSong && TryImportSong(song, clip) && clip;
}

bool MusicServices::ImportMidiSong(const std::string& filename, std::vector<uint8_t>& bytes)
{
    return TryImportMidiSong && TryImportMidiSong(filename, bytes);
}

MusicServices::Building MusicServices::CurrentBuilding()
{
    return PlayerBuilding ? PlayerBuilding() : Building{};
}

bool MusicServices::IsPlayerArrested()
{
    return PlayerArrested && PlayerArrested();
}

void MusicServices::Reset()
{
    TryImportSong = {};
    TryImportMidiSong = {};
    PlayerBuilding = {};
    PlayerArrested = {};
    OnVideoStart().Clear();
    OnVideoEnd().Clear();
}

void MusicServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("TryImportSong", TryImportSong);
    ledger.Add("TryImportMidiSong", TryImportMidiSong);
    ledger.Add("PlayerBuilding", PlayerBuilding);
    ledger.Add("PlayerArrested", PlayerArrested);
}

} // namespace km

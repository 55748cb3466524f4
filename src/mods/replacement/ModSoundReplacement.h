#pragma once

#include "engine/audio/AudioClip.h"
#include "world/music/SongFiles.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace km {

// Replacement sounds and songs: loose files in "Sound" first, then the
// mods' assets of that name (last mod first). Only while the setting
// AssetInjection is on.
class ModSoundReplacement
{
public:
    static std::filesystem::path SoundPath();

    // "<name>.wav" (name: the SoundClips member of the index, else the
    // index in decimal), decoded whole before answering.
    static bool TryImportSound(int32_t soundIndex, AudioClipPtr& clip);
    // "<song name>.ogg", streamed: answered once the file is there; the
    // clip reports its decoding in loadState().
    static bool TryImportSong(SongFiles song, AudioClipPtr& clip);
    // The bytes of "song_" + `filename` ("02.mid" asks for "song_02.mid").
    static bool TryImportMidiSong(const std::string& filename, std::vector<uint8_t>& bytes);
};

} // namespace km

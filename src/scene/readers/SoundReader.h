#pragma once

#include "classic_data/media/SndFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "sound/ISoundClipSource.h"
#include "sound/SoundClips.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace km {

class KorvanmereCore;

// Turns the classic sounds of "KORVAN.SND" into audio clips (8-bit
// unsigned mono at 11,025 Hz) and keeps each clip it made by sound index. A
// replacement sound comes before the classic one. A component of the
// content root's object (KorvanmereCore::SoundReader()); the archive is
// opened over the data folder by the first ready check that can open it.
// Main thread only.
class SoundReader final : public Component, public ISoundClipSource
{
public:
    static constexpr const char* notReadyMessage =
        "SoundReader: KorvanmereCore component is not ready. Have you set your Vessa2 path?";

    // Makes the sound sources take their clips from the root's sound reader
    // (call once at start-up).
    static void Register();

    // The content root is ready; opens the archive when it is not open yet.
    bool IsReady();

    // The clip of an index (cached), a replacement first; nullptr for an
    // index the archive lacks or a sound that cannot be read.
    AudioClipPtr GetAudioClip(int32_t soundIndex) override;
    AudioClipPtr GetAudioClip(SoundClips soundClip);
    AudioClipPtr GetAudioClip(uint32_t soundID);

    // The record id of an index; 0 when not ready or for a bad index.
    uint32_t GetSoundID(int32_t soundIndex);
    // The index of a record id; -1 when not ready or the archive lacks it.
    int32_t GetSoundIndex(uint32_t soundID) override;

    AudioClipPtr GetCachedClip(int32_t key) const;
    // Keeps the first clip stored under a key.
    void CacheClip(int32_t key, AudioClipPtr clip);

    // "KorvanmereClip [Index={0}, ID={1}]".
    static std::string ClipName(int32_t soundIndex, uint32_t soundID);

private:
    Handle<KorvanmereCore> kmCore;
    SndFile soundFile;
    bool soundFileOpen = false;
    // The folder whose archive could not be opened (said once per folder).
    std::string failedFolder;
    std::unordered_map<int32_t, AudioClipPtr> clipDict;
};

} // namespace km

/*
 * Serves audio clips by sound index, taking a cached clip first, then a replacement, then the
 * classic record. The overloads for a named sound or a record id reduce to an index and end in the
 * same lookup. Requests for clips, ids and indices pass the ready check, which finds the content
 * root and opens the archive on demand, so no separate opening call is needed.
 */
#include "scene/readers/SoundReader.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "scene/readers/SoundReplacement.h"
#include "sound/SoundServices.h"

#include <fmt/format.h>

#include <filesystem>
#include <span>

namespace km {

// Adds the component on first use, so later calls find and return the same reader.
km::SoundReader& KorvanmereCore::SoundReader()
{
    if (auto* reader = sceneObject().GetComponent<km::SoundReader>())
        return *reader;
    return *sceneObject().AddComponent<km::SoundReader>();
}

void SoundReader::Register()
{
    SoundServices::ClipSource = [](KorvanmereCore& root) -> ISoundClipSource* { return &root.SoundReader(); };
}

bool SoundReader::IsReady()
{
    if (!kmCore)
        kmCore = KorvanmereCore::Instance();
    if (!kmCore->IsReady())
    {
        KorvanmereCore::LogMessage(notReadyMessage);
        return false;
    }
    if (!soundFileOpen)
    {
        // Without a data folder the bare name finds a built-in resource of that name.
        const std::string& folder = kmCore->Vessa2Path();
        const std::string path = folder.empty() ? std::string(SndFile::Filename())
                                                : (std::filesystem::path(folder) / SndFile::Filename()).string();
        soundFileOpen = soundFile.Load(path, FileUsage::UseMemory, true);
        // A missing or damaged archive leaves every sound missing; it is
        // tried again only over another folder.
        if (!soundFileOpen && failedFolder != folder)
        {
            failedFolder = folder;
            Log::Warning(fmt::format("SoundReader: could not open sound archive '{0}'.", path));
        }
    }
    // True speaks for the content root alone, so a caller may get here with the archive still
    // closed and has to expect missing sounds.
    return true;
}

std::string SoundReader::ClipName(int32_t soundIndex, uint32_t soundID)
{
    return fmt::format("KorvanmereClip [Index={0}, ID={1}]", soundIndex, soundID);
}

AudioClipPtr SoundReader::GetAudioClip(int32_t soundIndex)
{
    if (!IsReady())
        return nullptr;
    if (AudioClipPtr cached = GetCachedClip(soundIndex))
        return cached;

    const std::string name = ClipName(soundIndex, soundFile.BsaFile().GetRecordId(soundIndex));
    AudioClipPtr clip;
    if (SoundReplacement::TryImportSound(soundIndex, clip))
    {
        clip->SetName(name);
    }
    else
    {
        KMSound sound;
        // Nothing is cached on failure, so a sound that cannot be read is tried again at the next
        // request.
        if (!soundFile.IsValidIndex(soundIndex) || !soundFile.GetSound(soundIndex, sound) || !sound.WaveData)
            return nullptr;
        clip = AudioClip::FromPcm8(name, std::span<const uint8_t>(*sound.WaveData), 1, SndFile::SampleRate);
        if (!clip)
            return nullptr;
    }
    CacheClip(soundIndex, clip);
    return clip;
}

AudioClipPtr SoundReader::GetAudioClip(SoundClips soundClip)
{
    if (!IsReady())
        return nullptr;
    return GetAudioClip(static_cast<int32_t>(soundClip));
}

AudioClipPtr SoundReader::GetAudioClip(uint32_t soundID)
{
    if (!IsReady())
        return nullptr;
    // An id the archive lacks becomes index -1 and goes through the same lookup as other indices.
    return GetAudioClip(GetSoundIndex(soundID));
}

uint32_t SoundReader::GetSoundID(int32_t soundIndex)
{
    if (!IsReady())
        return 0;
    return soundFile.BsaFile().GetRecordId(soundIndex);
}

int32_t SoundReader::GetSoundIndex(uint32_t soundID)
{
    if (!IsReady())
        return -1;
    return soundFile.GetRecordIndex(soundID);
}

AudioClipPtr SoundReader::GetCachedClip(int32_t key) const
{
    const auto found = clipDict.find(key);
    return found != clipDict.end() ? found->second : nullptr;
}

void SoundReader::CacheClip(int32_t key, AudioClipPtr clip)
{
    // try_emplace leaves an existing entry alone, so the clip first handed out for a key stays the
    // one later callers get.
    clipDict.try_emplace(key, std::move(clip));
}

} // namespace km

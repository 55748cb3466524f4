/*
 * Finds replacement audio by name and hands back either a clip or raw bytes. Sounds and songs
 * share one path, which tries a loose file first and then the mods' assets; sounds are decoded at
 * once, while songs are streamed. A loose file that is present but cannot be used ends the search,
 * so the mods are not asked in its place. MIDI songs take a path of their own, with a name check,
 * and come back as bytes. The AssetInjection setting is read again on each request, so switching
 * it needs no reset here.
 */
#include "mods/replacement/ModSoundReplacement.h"

#include "core/app/AppPaths.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/audio/AudioFileDecoder.h"
#include "mods/core/ModManager.h"
#include "mods/core/TextAsset.h"
#include "mods/replacement/LooseReplacementFiles.h"
#include "sound/SoundClips.h"

#include <fmt/format.h>

#include <system_error>

namespace km {
namespace {

namespace fs = std::filesystem;

bool AssetInjection() { return KorvanmereCore::Settings().AssetInjection(); }

bool IsLooseFile(const fs::path& path)
{
    // The error_code overload makes a file system error count as "no such file" instead of
    // throwing.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool TryImportAudioClip(const std::string& name, const std::string& extension, bool streaming, AudioClipPtr& clip)
{
    clip = nullptr;
    if (!AssetInjection())
        return false;
    const fs::path path = ModSoundReplacement::SoundPath() / (name + extension);
    if (IsLooseFile(path))
    {
        if (streaming)
        {
            // Nothing is decoded yet, so damaged data does not show in this answer.
            clip = AudioClip::Stream(name, path, true);
            return clip != nullptr;
        }
        // Decoded before answering, so a damaged file falls back to the classic sound.
        DecodedSound sound = AudioFileDecoder::Decode(path);
        if (!sound.ok)
        {
            Log::Error(fmt::format("Failed to load audioclip: {0}", sound.error));
            return false;
        }
        clip = AudioClip::Create(name, sound.samples, sound.channels, sound.frequency);
        return clip != nullptr;
    }
    ModManager* manager = ModManager::Instance();
    if (manager && manager->TryGetAsset(name, false, clip))
    {
        // Finding the asset is not enough: its audio data must load as well, or the request counts
        // as failed.
        if (clip->loadState() != AudioDataLoadState::Failed && clip->LoadAudioData())
            return true;
        Log::Error(fmt::format("Failed to load audiodata for audioclip {0}", name));
    }
    // Drops a mod clip whose data did not load, so false comes with a null clip.
    clip = nullptr;
    return false;
}

} // namespace

fs::path ModSoundReplacement::SoundPath() { return AppPaths::StreamingAssetsPath() / "Sound"; }

bool ModSoundReplacement::TryImportSound(int32_t soundIndex, AudioClipPtr& clip)
{
    return TryImportAudioClip(SoundClipNameOrNumber(soundIndex), ".wav", false, clip);
}

bool ModSoundReplacement::TryImportSong(SongFiles song, AudioClipPtr& clip)
{
    const std::string name(SongNames::Name(song));
    if (name.empty())
    {
        // The shared path, which would clear the clip, is not reached from here.
        clip = nullptr;
        return false;
    }
    return TryImportAudioClip(name, ".ogg", true, clip);
}

bool ModSoundReplacement::TryImportMidiSong(const std::string& filename, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (!AssetInjection())
        return false;
    const std::string name = "song_" + filename;
    // Checked with the prefix on and before the name is joined to the folder; a refused name does
    // not reach the mods either.
    if (!LooseReplacementFiles::IsPlainName(name))
        return false;
    std::optional<std::string> text = LooseReplacementFiles::ReadText(SoundPath() / name);
    std::shared_ptr<TextAsset> asset;
    // Mods are asked only when no text came back. Text that is present but empty counts as found
    // and gives true with no bytes.
    if (!text)
        if (ModManager* manager = ModManager::Instance(); manager && manager->TryGetAsset(name, false, asset))
            text = asset->text();
    if (!text)
        return false;
    // The text serves as a plain byte container here: characters are copied one by one, with no
    // conversion.
    bytes.assign(text->begin(), text->end());
    return true;
}

} // namespace km

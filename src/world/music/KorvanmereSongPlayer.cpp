/*
 * Plays a song either as a replacement clip on the audio source or as MIDI rendered by the stream
 * that the source's callback calls. Play and Stop both go through InitSynth, which builds the
 * synthesizer, SoundFont and sequencer on demand, in that order, and does nothing more for those
 * that stand. Play stops the current song, then tries a replacement and falls back to the MIDI
 * file. Update polls a loading clip, publishes position and length, applies the volume and
 * restarts looping songs. isImported decides which of the two paths Update, Stop and the debug
 * text follow.
 */
#include "world/music/KorvanmereSongPlayer.h"

#include "core/app/AppPaths.h"
#include "core/content/AudioMixer.h"
#include "core/content/EngineAudioMixer.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerGroup.h"
#include "engine/render/GuiLabel.h"
#include "world/music/MusicServices.h"
#include "world/music/SongSynthStream.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

namespace km {

namespace fs = std::filesystem;

namespace {

// Limits sample positions to the range of the public 32-bit fields: 3000000000 becomes 2147483647
// instead of wrapping to a negative number.
int32_t ToInt32(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Why a SoundFont setting cannot name a file of the SoundFonts folder, or
// empty when it is a bare file name.
std::string BareNameProblem(const std::string& name)
{
    // Both separators are refused on every platform, although a backslash is an ordinary file name
    // character on some: "sub/a.sf2" and "sub\a.sf2" are treated alike.
    if (name.find_first_of("/\\") != std::string::npos)
        return "it is not a bare file name";
    if (name.find("..") != std::string::npos)
        return "it holds \"..\"";
    // A root name catches drive prefixes such as "C:a.sf2" on Windows, which hold no separator and
    // are not absolute, yet would replace the folder when joined to it.
    if (name.find('\0') != std::string::npos || fs::path(name).is_absolute() || fs::path(name).has_root_name())
        return "it is not a bare file name";
    return {};
}

// Why the existing file `path` may not be read as a SoundFont of `folder`,
// or empty when it may.
std::string FileProblem(const fs::path& folder, const fs::path& path)
{
    std::error_code error;
    // Both paths are resolved through symbolic links before they are compared, so a link is judged
    // by its target and not by where it lies.
    const fs::path canonicalFolder = fs::canonical(folder, error);
    if (error)
        return "the SoundFonts folder cannot be resolved";
    const fs::path canonicalPath = fs::canonical(path, error);
    if (error)
        return "it cannot be resolved";
    // The target must lie directly in the folder: "a.sf2" passes, while "../a.sf2" and "sub/a.sf2"
    // are refused. A setting of "." resolves to the folder itself, gives "." here and is turned
    // down by the regular file test.
    const fs::path relative = canonicalPath.lexically_relative(canonicalFolder);
    if (relative.empty() || *relative.begin() == ".." || relative.has_parent_path())
        return "it leads outside the SoundFonts folder";
    if (!fs::is_regular_file(canonicalPath, error))
        return "it is not a regular file";
    const uintmax_t size = fs::file_size(canonicalPath, error);
    if (error)
        return "its size cannot be read";
    // The limit itself is allowed: 268435456 bytes pass, one more is refused. The test comes
    // before the file is read into memory.
    if (size > KorvanmereSongPlayer::maxSoundFontBytes)
        return "it is larger than 256 MiB";
    return {};
}

// An empty file gives an empty vector; nullopt means that the file could not be read.
std::optional<std::vector<uint8_t>> ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

} // namespace

// The stream exists from construction on, so the gain can be set and the block size asked before
// InitSynth has made a synthesizer.
KorvanmereSongPlayer::KorvanmereSongPlayer() : stream(std::make_shared<SongSynthStream>()) {}

KorvanmereSongPlayer::~KorvanmereSongPlayer() = default;

float KorvanmereSongPlayer::Gain() const { return stream->gain(); }

void KorvanmereSongPlayer::SetGain(float gain) { stream->SetGain(gain); }

const std::vector<SongFiles>& KorvanmereSongPlayer::Songs_GM()
{
    // Built on the first call and then shared, so the returned reference stays valid for later
    // callers.
    static const std::vector<SongFiles> songs = [] {
        std::vector<SongFiles> list;
        for (SongFiles song : SongNames::All())
            if (song != SongFiles::song_5strong && !SongNames::IsFmVersion(song))
                list.push_back(song);
        return list;
    }();
    return songs;
}

// Drops the first five characters, the length of "song_": "song_02" becomes "02.mid". A name of
// five characters or fewer gives just ".mid", since the length test comes before substr.
std::string KorvanmereSongPlayer::EnumToFilename(SongFiles song)
{
    const std::string_view name = SongNames::Name(song);
    return std::string(name.size() > 5 ? name.substr(5) : std::string_view()) + ".mid";
}

km::AudioSource* KorvanmereSongPlayer::AudioSource()
{
    if (!audioSource)
        audioSource = GetComponent<km::AudioSource>();
    return audioSource.Get();
}

int32_t KorvanmereSongPlayer::BlockSamples() const { return stream->blockSamples(); }

// A channel count of zero or less would break the division below. A span of 2048 floats with 2
// channels is rendered as 1024 frames.
void KorvanmereSongPlayer::OnAudioFilterRead(std::span<float> data, int32_t channelCount)
{
    if (channelCount <= 0)
        return;
    stream->Render(data.data(), static_cast<int32_t>(data.size() / static_cast<size_t>(channelCount)), channelCount);
}

// InitSynth comes here on each call, so a source that already carries the callback is left alone;
// only a different source gets a new one.
void KorvanmereSongPlayer::AttachCallback(km::AudioSource& source)
{
    if (callbackSource == &source)
        return;
    // The callback holds the stream, so the synthesizer outlives any render
    // still running when this player goes.
    source.SetAudioCallback([shared = stream](float* interleaved, int32_t frames, int32_t channelCount) {
        shared->Render(interleaved, frames, channelCount);
    });
    callbackSource = &source;
}

// Called by Start, Play and Stop, so it has to be cheap once all is set up. Each stage needs the
// one before: without a source there is no synthesizer, and without a bank no sequencer is
// created. Each failure message is held back after its first use until the stage works again, as a
// caller may retry every frame.
bool KorvanmereSongPlayer::InitSynth()
{
    km::AudioSource* source = AudioSource();
    if (!source)
    {
        if (!missingSourceLogged)
            KorvanmereCore::LogMessage("KorvanmereSongPlayer: Could not find AudioSource component.");
        missingSourceLogged = true;
        return false;
    }
    missingSourceLogged = false;
    AttachCallback(*source);

    // A synthesizer that could not be created is not tried again by this player, because
    // synthFailed is never cleared.
    if (!stream->hasSynth() && !synthFailed)
    {
        synthSampleRate = AudioSystem::outputSampleRate();
        if (synthSampleRate < 1)
            synthSampleRate = fallbackSampleRate;
        channels = AudioSystem::speakerMode() == AudioSpeakerMode::Mono ? 1 : 2;
        AudioSystem::GetDspBufferSize(bufferLength, numBuffers);
        // Keeps the division below from dividing by zero. With a length of 1024 and 4 buffers, the
        // synthesizer is created with blocks of 256.
        numBuffers = std::max(numBuffers, 1);
        synthFailed = !stream->CreateSynth(synthSampleRate, channels, bufferLength / numBuffers, numBuffers, polyphony);
    }

    if (stream->hasSynth())
    {
        // The bank is set up once per value of the setting: a bank that
        // failed is not read again until the setting changes.
        const std::string& setting = KorvanmereCore::Settings().SoundFont();
        // The optional tells "never set up" from an empty setting, so an empty one still loads the
        // default bank the first time. A changed setting is noticed at the next Play or Stop, not
        // at once.
        if (!bankSetting || *bankSetting != setting)
        {
            bankSetting = setting;
            bankReady = SetUpBank(setting);
        }
        if (!bankReady)
            return false;
        stream->CreateSequencer();
    }

    if (stream->hasSynth() && stream->hasSequencer())
    {
        initFailureLogged = false;
        return true;
    }
    if (!initFailureLogged)
        Log::Error("KorvanmereSongPlayer: Failed to init synth.");
    initFailureLogged = true;
    return false;
}

// Tries the custom file first and the built-in bank after it, so a bad setting still leaves music.
// It fails only when the default cannot be found or loaded either.
bool KorvanmereSongPlayer::SetUpBank(const std::string& setting)
{
    if (!setting.empty())
    {
        // A refused or absent file has already been logged by ReadCustomSoundFont; the warning
        // below is for a file that was read but that the stream did not accept.
        if (auto custom = ReadCustomSoundFont(setting))
        {
            if (LoadBank(setting, std::move(*custom)))
                return true;
            Log::Warning(fmt::format("KorvanmereSongPlayer: SoundFont '{0}' could not be loaded, falling back to "
                                     "default soundfont {1}.",
                                     setting, defaultSoundFontFilename));
        }
    }
    auto bytes = LoadDefaultSoundFont();
    if (!bytes)
        return false;
    Log::Message(fmt::format("Using default SoundFont {0}", defaultSoundFontFilename));
    return LoadBank(defaultSoundFontFilename, std::move(*bytes));
}

// The name is checked as text before a path is built from it, and the path is checked on disk only
// once it is known to exist, since resolving it needs an existing file.
std::optional<std::vector<uint8_t>> KorvanmereSongPlayer::ReadCustomSoundFont(const std::string& setting)
{
    const auto refuse = [&](const std::string& reason) {
        Log::Warning(fmt::format("KorvanmereSongPlayer: SoundFont '{0}' refused: {1}. Falling back to default "
                                 "soundfont {2}.",
                                 setting, reason, defaultSoundFontFilename));
        return std::nullopt;
    };
    if (const std::string problem = BareNameProblem(setting); !problem.empty())
        return refuse(problem);
    const fs::path folder = AppPaths::StreamingAssetsPath() / sourceFolderName;
    const fs::path path = folder / setting;
    std::error_code error;
    if (!fs::exists(path, error))
    {
        Log::Warning(fmt::format("Could not find file '{0}', falling back to default soundfont {1}.", path.string(),
                                 defaultSoundFontFilename));
        return std::nullopt;
    }
    if (const std::string problem = FileProblem(folder, path); !problem.empty())
        return refuse(problem);
    auto bytes = ReadWhole(path);
    if (!bytes)
        return refuse("it cannot be read");
    Log::Message(fmt::format("Trying custom SoundFont {0}", setting));
    return bytes;
}

std::optional<std::vector<uint8_t>> KorvanmereSongPlayer::LoadDefaultSoundFont()
{
    auto bytes = Resources::LoadBytes(defaultSoundFontFilename);
    if (!bytes)
        Log::Error(fmt::format("KorvanmereSongPlayer: Bank file '{0}' not found.", defaultSoundFontFilename));
    return bytes;
}

// bankName changes only after the stream has taken the bank, so a failed load keeps the name of
// the last one that worked.
bool KorvanmereSongPlayer::LoadBank(const std::string& filename, std::vector<uint8_t> bytes)
{
    const MyMemoryFile file(filename, std::move(bytes));
    if (!stream->LoadBank(file.OpenResourceForRead(), file.Name()))
        return false;
    bankName = file.Name();
    return true;
}

// The import service is asked first, so a supplied MIDI file takes the place of the built-in one
// of the same name.
bool KorvanmereSongPlayer::LoadSong(const std::string& filename, std::vector<uint8_t>& bytes)
{
    if (MusicServices::ImportMidiSong(filename, bytes))
        return true;
    if (auto resource = Resources::LoadBytes(SongFolder + filename))
    {
        bytes = std::move(*resource);
        return true;
    }
    Log::Warning(fmt::format("KorvanmereSongPlayer: Song file '{0}' not found.", filename));
    return false;
}

void KorvanmereSongPlayer::Play()
{
    if (Song != SongFiles::song_none)
        Play(Song);
}

// The current song is stopped before the request is looked at, so song_none, or the song that
// failed last, leaves silence. Another song is tried as usual.
void KorvanmereSongPlayer::Play(SongFiles song)
{
    if (!InitSynth())
        return;
    Stop();
    if (song == SongFiles::song_none || song == failedSong)
        return;

    AudioClipPtr clip;
    // The comparison comes first, so the service is not asked again for a replacement that failed
    // to load; the song then goes straight to its MIDI file.
    isImported = song != failedReplacement && MusicServices::ImportSong(song, clip);
    if (isImported)
    {
        // UpdateReplacement reads Song to know which MIDI file to fall back to. The clip is not
        // started here: isLoading stays set until Update finds its data loaded.
        Song = song;
        clip->LoadAudioData();
        AudioSource()->SetClip(std::move(clip));
        isLoading = true;
        return;
    }
    PlayMidi(song);
}

void KorvanmereSongPlayer::PlayMidi(SongFiles song)
{
    const std::string filename = EnumToFilename(song);
    std::vector<uint8_t> bytes;
    // Marked as failed in advance and cleared on the last line, so each early return leaves the
    // mark. Without it a looping source would search for a missing file again every frame.
    failedSong = song;
    if (!LoadSong(filename, bytes))
        return;
    const MyMemoryFile file(filename, std::move(bytes));
    if (!stream->LoadSong(file.OpenResourceForRead(), file.Name()))
        return;
    km::AudioSource* source = AudioSource();
    // The synthesizer is heard only while the source runs, because its callback does the
    // rendering. The pointer needs no check, as Play gets here only after InitSynth has found a
    // source.
    if (!source->isPlaying())
        source->Play();
    stream->StartSong();
    currentMidiName = filename;
    IsPlaying = true;
    failedSong = SongFiles::song_none;
}

// Clears the replacement state before stopping the sequencer, so the next Update reports from the
// sequencer again. Play relies on this to start from a clean state on either path.
void KorvanmereSongPlayer::Stop()
{
    if (!InitSynth())
        return;
    if (isImported)
    {
        isImported = false;
        isLoading = false;
        km::AudioSource* source = AudioSource();
        source->Stop();
        source->SetClip(nullptr);
        // Started again empty, so that the callback goes on being called.
        source->Play();
    }
    stream->StopSong();
    IsPlaying = false;
}

// The handlers capture this, so both connections are kept and cut in OnDestroy.
void KorvanmereSongPlayer::Start()
{
    InitSynth();
    videoStart = MusicServices::OnVideoStart().Add([this] { OnVideoStart(); });
    videoEnd = MusicServices::OnVideoEnd().Add([this] { OnVideoEnd(); });
}

// Runs each frame while a replacement is current: it starts the clip once its data is there, or
// switches to the MIDI file when loading failed.
void KorvanmereSongPlayer::UpdateReplacement(km::AudioSource& source)
{
    const AudioClipPtr& clip = source.clip();
    if (isLoading && clip)
    {
        if (clip->loadState() == AudioDataLoadState::Loaded)
        {
            isLoading = false;
            source.Play();
        }
        else if (clip->loadState() == AudioDataLoadState::Failed)
        {
            // A replacement that cannot be decoded gives way to the song's
            // own MIDI file, and is not tried again.
            const SongFiles song = Song;
            Log::Warning(fmt::format("KorvanmereSongPlayer: Replacement song '{0}' could not be loaded; playing "
                                     "its MIDI file.",
                                     SongNames::Name(song)));
            // Must be set before Play, which would otherwise ask for the same replacement again.
            // The return is needed because Play has taken the clip off the source and the state
            // now belongs to the MIDI song.
            failedReplacement = song;
            Play(song);
            return;
        }
    }
    // A clip still loading counts as playing, so code that watches IsPlaying does not take the
    // wait for the end of the song.
    IsPlaying = source.isPlaying() || isLoading;
    CurrentTime = ToInt32(source.timeSamples());
    EndTime = clip ? clip->samples() : 0;
}

// Publishes the state of whichever path is active, then applies volume and mixer group to both.
// The automatic starts at the end concern MIDI songs only.
void KorvanmereSongPlayer::Update()
{
    km::AudioSource* source = AudioSource();
    const MidiSequencer* sequencer = stream->sequencer();
    if (isImported && source)
    {
        UpdateReplacement(*source);
    }
    else if (sequencer)
    {
        IsPlaying = sequencer->playing();
        CurrentTime = ToInt32(sequencer->currentTime());
        EndTime = ToInt32(sequencer->endTime());
    }
    if (!source)
        return;

    const float volume = IsMuted ? 0.0f : KorvanmereCore::Settings().MusicVolume();
    // Compares with the clamped value, so a source at 1.0 counts as up to date for a setting of
    // 1.5 and is not set again each frame.
    if (source->volume() != std::clamp(volume, 0.0f, 1.0f))
        source->SetVolume(volume);
    if (!source->outputAudioMixerGroup())
        if (MixerGroup* group = MusicGroup())
            source->SetOutputAudioMixerGroup(group);

    if (isImported || !sequencer)
        return;
    // Plays once for a source marked to play on awake. The flag is set whether or not the song
    // started, so this does not repeat.
    if (source->playOnAwake() && !sequencer->playing() && !awakeComplete)
    {
        Play();
        awakeComplete = true;
    }
    // A looping song starts again once it has ended.
    if (source->loop() && !sequencer->playing())
        Play();
}

// A failed lookup is remembered too: found is set before the search, so a null group is returned
// without searching until the mixer generation changes.
MixerGroup* KorvanmereSongPlayer::MusicGroup()
{
    // Looked up once for every player, and again only when the mixers change.
    static MixerGroup* group = nullptr;
    static uint64_t generation = 0;
    static bool found = false;
    if (!found || generation != AudioMixer::Generation())
    {
        found = true;
        generation = AudioMixer::Generation();
        group = nullptr;
        if (AudioMixer* mixer = AudioMixer::Load(AudioMixer::MainMixerName))
        {
            const auto groups = mixer->FindMatchingGroups("Music");
            if (!groups.empty())
                group = EngineAudioMixer::EngineGroup(groups.front());
        }
    }
    return group;
}

void KorvanmereSongPlayer::OnVideoStart()
{
    // A second start while muted keeps the gain saved by the first.
    if (!IsMuted)
        oldGain = Gain();
    // The gain silences the synthesizer at once, while IsMuted makes Update bring the source's
    // volume to zero, which also covers replacement clips.
    SetGain(0.0f);
    IsMuted = true;
}

// An end without a start is ignored; otherwise it would overwrite the current gain with an old
// saved value.
void KorvanmereSongPlayer::OnVideoEnd()
{
    if (!IsMuted)
        return;
    IsMuted = false;
    SetGain(oldGain);
}

void KorvanmereSongPlayer::OnDrawGui()
{
    if (ShowDebugString)
        GuiLabel::DrawWithShadow(Rect(8.0f, 48.0f, 800.0f, 24.0f), GetDebugString());
}

// Reads the handle directly instead of calling AudioSource(), which may look the component up and
// so is not const. A source that is gone shows position 0.
std::string KorvanmereSongPlayer::GetDebugString() const
{
    const MidiSequencer* sequencer = stream->sequencer();
    if (!sequencer)
        return "Sequencer not ready.";
    if (!stream->synth())
        return "Synthesizer not ready.";
    if (isImported)
    {
        const km::AudioSource* source = audioSource.Get();
        const AudioClipPtr clip = source ? source->clip() : nullptr;
        const std::string_view name = SongNames::Name(Song);
        if (isLoading)
            return fmt::format("Loading song '{0}'", name);
        return fmt::format("Playing song '{0}' at position {1}/{2}", name, source ? source->timeSamples() : 0,
                           clip ? clip->samples() : 0);
    }
    if (!sequencer->playing())
        return fmt::format("Song '{0}' ready. Not playing.", currentMidiName);
    return fmt::format("Playing song '{0}' at position {1}/{2}", currentMidiName, sequencer->currentTime(),
                       sequencer->endTime());
}

// The handlers are cut first, so no video event reaches a destroyed player. The callback is
// removed from the source that carries it, if that still exists; a render in progress keeps its
// own share of the stream.
void KorvanmereSongPlayer::OnDestroy()
{
    videoStart.Disconnect();
    videoEnd.Disconnect();
    stream->StopSong();
    if (km::AudioSource* source = callbackSource.Get())
        source->SetAudioCallback({});
}

} // namespace km

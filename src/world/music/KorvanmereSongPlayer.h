#pragma once

#include "engine/Connection.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "world/music/SongFiles.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace km {

class AudioSource;
class MixerGroup;
class SongSynthStream;

// Plays one song at a time on the music source of its object: a
// replacement clip when the asset-replacement service has one, else the
// song's MIDI file rendered by a SoundFont synthesizer inside the source's
// audio callback. It picks the SoundFont, applies the music volume, mutes
// itself while a movie plays and restarts a looping song.
class KorvanmereSongPlayer : public Component
{
public:
    static constexpr const char* sourceFolderName = "SoundFonts";
    static constexpr const char* defaultSoundFontFilename = "BaseGM6mb.sf2";
    static constexpr int32_t fallbackSampleRate = 48000;
    static constexpr int32_t polyphony = 100;
    // The largest custom SoundFont that is read.
    static constexpr uintmax_t maxSoundFontBytes = uintmax_t{256} * 1024 * 1024;

    // A read-only resource in memory, as the synthesizer reads SoundFont
    // banks and MIDI files.
    class MyMemoryFile
    {
    public:
        MyMemoryFile(std::string name, std::vector<uint8_t> bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}

        const std::string& Name() const { return name_; }
        bool DeleteAllowed() const { return false; }
        bool ReadAllowed() const { return true; }
        bool WriteAllowed() const { return false; }
        void DeleteIt() {}
        std::span<const uint8_t> OpenResourceForRead() const { return bytes_; }
        std::span<uint8_t> OpenResourceForWrite() { return {}; }

    private:
        std::string name_;
        std::vector<uint8_t> bytes_;
    };

    KorvanmereSongPlayer();
    ~KorvanmereSongPlayer() override;

    // Refreshed each frame and set when a MIDI song starts.
    bool IsPlaying = false;
    // Position and length of the current song in samples.
    int32_t CurrentTime = 0;
    int32_t EndTime = 0;
    bool ShowDebugString = false;
    bool IsMuted = false;
    // Resource folder of the built-in MIDI files.
    std::string SongFolder = "Songs/";
    SongFiles Song = SongFiles::song_none;

    // The factor applied to every synthesized sample (5 is full scale).
    float Gain() const;
    void SetGain(float gain);

    // Every song from song_02 to song_tavern in value order but
    // song_5strong and the FM versions (72 songs).
    static const std::vector<SongFiles>& Songs_GM();

    // Plays Song unless it is song_none.
    void Play();
    void Play(SongFiles song);
    void Stop();
    // Creates what is missing of synthesizer, SoundFont and sequencer;
    // true when synthesizer and sequencer exist.
    bool InitSynth();
    // The music source: the one found before, else the one on the object.
    km::AudioSource* AudioSource();
    std::string GetDebugString() const;
    // The song's file name: its name without "song_", with ".mid".
    static std::string EnumToFilename(SongFiles song);

    // The source's callback (audio thread): writes the song into the
    // engine's interleaved buffer.
    void OnAudioFilterRead(std::span<float> data, int32_t channels);

    // The samples one synthesizer block holds (frames × channels); 0
    // without a synthesizer.
    int32_t BlockSamples() const;
    // The SoundFont in use, by the name it was loaded under; empty when none.
    const std::string& SoundFontName() const { return bankName; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnDrawGui() override;

private:
    bool LoadSong(const std::string& filename, std::vector<uint8_t>& bytes);
    bool LoadBank(const std::string& filename, std::vector<uint8_t> bytes);
    std::optional<std::vector<uint8_t>> LoadDefaultSoundFont();
    std::optional<std::vector<uint8_t>> ReadCustomSoundFont(const std::string& setting);
    bool SetUpBank(const std::string& setting);
    void PlayMidi(SongFiles song);
    void AttachCallback(km::AudioSource& source);
    void UpdateReplacement(km::AudioSource& source);
    void OnVideoStart();
    void OnVideoEnd();
    static MixerGroup* MusicGroup();

    Handle<km::AudioSource> audioSource;
    std::shared_ptr<SongSynthStream> stream;
    // The source that carries this player's callback.
    Handle<km::AudioSource> callbackSource;
    std::string currentMidiName;
    int32_t channels = 0;
    int32_t bufferLength = 0;
    int32_t numBuffers = 0;
    int32_t synthSampleRate = 0;
    bool awakeComplete = false;
    float oldGain = 5.0f;
    bool isImported = false;
    bool isLoading = false;

    // The SoundFont setting the bank was last set up for, and whether that worked.
    std::optional<std::string> bankSetting;
    bool bankReady = false;
    std::string bankName;
    bool synthFailed = false;
    bool initFailureLogged = false;
    bool missingSourceLogged = false;
    // The last song that could not be played; asked again, it is not tried again.
    SongFiles failedSong = SongFiles::song_none;
    // A song whose replacement clip failed to load: it plays from its MIDI file.
    SongFiles failedReplacement = SongFiles::song_none;

    Connection videoStart;
    Connection videoEnd;
};

} // namespace km

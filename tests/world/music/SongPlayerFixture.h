/*
 * Sets up a song player that tests can drive by hand: it registers a sine SoundFont and songs
 * built in memory, pulls sound through the audio callback and counts log entries. A test registers
 * its songs, calls CreatePlayer(), starts the player and then uses Frame() or Pull() to move
 * things on. Engine resources and music services are static, so the fixture resets the services
 * both before and after a test. Tests that need real instruments load the General MIDI bank and
 * pass it to the macro at the end, which skips or fails them when it is empty.
 */
#pragma once

#include "core/content/ContentRootFixture.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/audio/AudioEventLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/LogCapture.h"
#include "fixtures/audio/MidiWriter.h"
#include "fixtures/audio/Sf2Writer.h"
#include "world/music/KorvanmereSongPlayer.h"
#include "world/music/MusicServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace km::fixtures {

// A song player on an object with its music source, in a content root with
// settings, the sine SoundFont as the built-in "BaseGM6mb.sf2" and nothing
// rendering by itself: the tests call the audio callback themselves.
class SongPlayerFixture : public ContentRootFixture
{
protected:
    // The SoundFont goes in under the player's default file name, so a player finds one without
    // any setting being changed.
    SongPlayerFixture()
    {
        AudioSystem::SetOutputMode(AudioOutputMode::Manual);
        MusicServices::Reset();
        Resources::Register(KorvanmereSongPlayer::defaultSoundFontFilename, Sf2Writer::SineSoundFont());
    }
    ~SongPlayerFixture() override { MusicServices::Reset(); }

    // The source is added first, so that it is already on the object when the player arrives. With
    // withSource false, the source member is left as it was, null unless an earlier call set it.
    KorvanmereSongPlayer* CreatePlayer(bool withSource = true)
    {
        SceneObject* object = SceneObject::Create("SongPlayer");
        if (withSource)
            source = object->AddComponent<AudioSource>();
        return object->AddComponent<KorvanmereSongPlayer>();
    }

    static void Frame() { Engine::RunFrame(1.0f / 60.0f); }

    // A note of `seconds` at key 69 (440 Hz on the sine bank), then the end.
    static std::vector<uint8_t> Note(double seconds = 2.0, uint8_t key = 69)
    {
        // 120 beats a minute are 2 quarters a second, so a second has 2 * 480 = 960 ticks and the
        // default 2.0 gives 1920. The cast cuts off fractions: 0.001 s is 0.96 ticks and becomes
        // 0.
        const auto ticks = static_cast<uint32_t>(seconds * 960); // 120 bpm, 480 per quarter
        return MidiWriter(480).Track().Tempo(0, 500000).ProgramChange(0, 0, 0).NoteOn(0, 0, key, 100)
            .NoteOff(ticks, 0, key).EndOfTrack(0).Bytes();
    }

    // Puts the bytes under the path of the song's own file, such as "Songs/02.mid" for song_02.
    static void RegisterSong(SongFiles song, std::vector<uint8_t> bytes)
    {
        Resources::Register("Songs/" + KorvanmereSongPlayer::EnumToFilename(song), std::move(bytes));
    }

    // An empty name counts all the entries of the kind; otherwise the name has to match in full.
    static size_t Count(AudioEventLog::Kind kind, std::string_view name = {})
    {
        size_t count = 0;
        for (const auto& entry : AudioEventLog::Find(kind))
            count += name.empty() || entry.name == name;
        return count;
    }

    // Counts entries, not occurrences: a message that holds the text twice adds one.
    static size_t Lines(const LogCapture& log, std::string_view text)
    {
        size_t count = 0;
        for (const auto& entry : log.Entries())
            count += entry.message.find(text) != std::string::npos;
        return count;
    }

    // Calls the audio callback with buffers of `frames` stereo frames until
    // `total` frames are written, as the engine would.
    static std::vector<float> Pull(KorvanmereSongPlayer& player, int32_t total, int32_t frames = 1024)
    {
        std::vector<float> out;
        std::vector<float> buffer;
        // The last buffer may be shorter: a total of 2500 with 1024 frames a call gives 1024, 1024
        // and 452, and 5000 floats in the result. frames has to be above zero, or the loop would
        // not advance.
        for (int32_t done = 0; done < total; done += frames)
        {
            // Cleared before each call, so samples the player leaves unwritten come out as silence
            // and not as the previous buffer.
            buffer.assign(static_cast<size_t>(std::min(frames, total - done)) * 2, 0.0f);
            player.OnAudioFilterRead(buffer, 2);
            out.insert(out.end(), buffer.begin(), buffer.end());
        }
        return out;
    }

    // The General MIDI bank the game ships (TimGM6mb); empty, with the test
    // skipped (failed under CI), when it is missing.
    static std::vector<uint8_t> GeneralMidiBank()
    {
        std::filesystem::path path = "/usr/share/sounds/sf2/TimGM6mb.sf2";
        // A bank under KM_ASSETS_DIR wins if the file exists there; otherwise the system's path
        // stays in use.
        if (const char* assets = std::getenv("KM_ASSETS_DIR"))
        {
            const auto built = std::filesystem::path(assets) / "Resources" / "BaseGM6mb.sf2";
            if (std::filesystem::exists(built))
                path = built;
        }
        // A file that cannot be opened throws nothing and yields an empty vector. The skip is left
        // to the macro below.
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    static SettingsManager& Settings() { return KorvanmereCore::Settings(); }
    std::filesystem::path SoundFonts() const { return Assets() / "SoundFonts"; }

    // The source made by the latest CreatePlayer() that asked for one, and null before that.
    AudioSource* source = nullptr;
};

// A macro and not a function, because FAIL() and GTEST_SKIP() return from the function they stand
// in, and here that has to be the test. With CI set, to whatever value, a missing bank fails the
// test; elsewhere it is skipped. The do-while makes it one statement, so it also fits an unbraced
// if.
#define KM_REQUIRE_GENERAL_MIDI_BANK(bytes)                                                                            \
    do                                                                                                                 \
    {                                                                                                                  \
        if ((bytes).empty())                                                                                           \
        {                                                                                                              \
            if (std::getenv("CI"))                                                                                     \
                FAIL() << "TimGM6mb.sf2 is missing (package timgm6mb-soundfont)";                                      \
            GTEST_SKIP() << "TimGM6mb.sf2 is missing";                                                                 \
        }                                                                                                              \
    } while (false)

} // namespace km::fixtures

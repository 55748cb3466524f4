#pragma once

#include "core/game/GameFixture.h"
#include "core/settings/SettingsManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEventLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/jobs/Jobs.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/audio/SoundFileWriter.h"
#include "sound/ISoundClipSource.h"
#include "sound/KorvanmereAudioSource.h"
#include "sound/SoundServices.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace km::fixtures {

// A clip source of plain clips by index and classic ids, counting requests.
struct FakeClips final : ISoundClipSource
{
    std::map<int32_t, AudioClipPtr> clips;
    std::map<uint32_t, int32_t> ids;
    std::vector<int32_t> requests;

    AudioClipPtr GetAudioClip(int32_t soundIndex) override
    {
        requests.push_back(soundIndex);
        const auto found = clips.find(soundIndex);
        return found != clips.end() ? found->second : nullptr;
    }
    int32_t GetSoundIndex(uint32_t soundID) override
    {
        const auto found = ids.find(soundID);
        return found != ids.end() ? found->second : -1;
    }
};

// A ready content root whose sound sources take their clips from FakeClips,
// and a game manager that gives the classic tick.
class SoundSourceFixture : public GameFixture
{
protected:
    SoundSourceFixture()
    {
        SoundServices::Reset();
        SoundServices::ClipSource = [this](KorvanmereCore&) -> ISoundClipSource* { return &clips; };
        CreateRoot();
    }
    ~SoundSourceFixture() override { SoundServices::Reset(); }

    static AudioClipPtr Clip(const std::string& name, int32_t samples = 1100)
    {
        return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(samples), 0.25f), 1, 11025);
    }

    // A clip read from a file that starts loading only when asked.
    AudioClipPtr UnloadedClip(const std::string& name)
    {
        const std::filesystem::path path = temp_.Path() / (name + ".wav");
        const std::vector<float> samples(1100, 0.25f);
        WriteSoundFile(path, samples, 1, 11025, SoundFileType::Wav16);
        return AudioClip::Stream(name, path, false);
    }

    // Starts the load and lets the decode finish; the clip turns loaded in
    // the audio step of the next frame.
    static void FinishLoading(const AudioClipPtr& clip)
    {
        ASSERT_TRUE(clip->LoadAudioData());
        Jobs::CompleteAll();
    }

    // A sound source with an engine source beside it, at a position.
    static KorvanmereAudioSource* MakeSource(const Vector3& position = {}, bool withEngineSource = true)
    {
        SceneObject* object = SceneObject::Create("sound");
        object->transform().SetPosition(position);
        if (withEngineSource)
            object->AddComponent<AudioSource>();
        return object->AddComponent<KorvanmereAudioSource>();
    }

    static SceneObject* MakePlayer(const Vector3& position)
    {
        SceneObject* player = Tagged("Player", KorvanmereAudioSource::playerTag);
        player->transform().SetPosition(position);
        return player;
    }

    static std::vector<AudioEventLog::Entry> Events(AudioEventLog::Kind kind, const std::string& clip)
    {
        std::vector<AudioEventLog::Entry> found;
        for (const AudioEventLog::Entry& entry : AudioEventLog::Find(kind))
            if (entry.name == clip)
                found.push_back(entry);
        return found;
    }

    static void SetSoundVolume(float volume) { KorvanmereCore::Settings().SetSoundVolume(volume); }

    FakeClips clips;
};

} // namespace km::fixtures

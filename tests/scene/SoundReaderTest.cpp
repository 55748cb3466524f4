/*
 * Serves sounds from a small archive written by the test and follows each request from index or id
 * to clip. The reader is asked for a clip and looks to its cache, then to a replacement importer,
 * and then to the archive. ReaderOver writes the archive and sets the data path before it creates
 * the root, since the reader belongs to that root. Sound services and the importer are static, so
 * the fixture clears them around each test. The later tests cover the link to sound sources and
 * archives that cannot be opened.
 */
#include "core/content/ContentRootFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEventLog.h"
#include "engine/audio/AudioSource.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/media/SndWriter.h"
#include "scene/readers/SoundReader.h"
#include "scene/readers/SoundReplacement.h"
#include "sound/KorvanmereAudioSource.h"
#include "sound/SoundServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;

class SoundReaderTest : public fixtures::ContentRootFixture
{
protected:
    SoundReaderTest() { ResetSound(); }
    ~SoundReaderTest() override { ResetSound(); }

    // One test installs an importer that refers to its local variables. Left in place, it would be
    // called after those variables are gone.
    static void ResetSound()
    {
        SoundServices::Reset();
        SoundReplacement::Reset();
    }

    fs::path Folder() const { return temp_.Path() / "classic" / "VESSA2"; }

    // A data folder whose sound archive holds these records, and a root over it.
    SoundReader& ReaderOver(const std::vector<uint8_t>& archive)
    {
        fs::create_directories(Folder());
        fixtures::WriteFile(Folder() / "KORVAN.SND", archive);
        WriteValidFolder(Folder());
        // Set before CreateRoot, so that the root comes up over this folder. As the parent of
        // VESSA2 is what the setting expects, the folder itself is not passed.
        KorvanmereCore::Settings().SetMyKorvanmerePath(Folder().parent_path().string());
        return CreateRoot()->SoundReader();
    }

    SoundReader& ReaderOverTwoSounds()
    {
        // The second sound is 11025 bytes of 128, the silent middle value, which is exactly one
        // second at the classic rate.
        return ReaderOver(fixtures::BuildSoundArchive({
            {1000, {128, 0, 255}},
            {1001, std::vector<uint8_t>(11025, 128)},
        }));
    }

    static std::vector<float> Samples(const AudioClip& clip)
    {
        std::vector<float> samples(static_cast<size_t>(clip.samples()));
        EXPECT_TRUE(clip.GetData(samples));
        return samples;
    }
};

TEST_F(SoundReaderTest, ClassicBytesBecomeMonoClipsAtTheClassicRate)
{
    SoundReader& reader = ReaderOverTwoSounds();
    const AudioClipPtr clip = reader.GetAudioClip(0);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "KorvanmereClip [Index=0, ID=1000]");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 11025);
    EXPECT_FALSE(clip->streamed());
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
    // Bytes are unsigned around 128, so a sample is (byte - 128) / 128: 128 gives 0, 0 gives -1
    // and 255 gives 127 / 128 = 0.9921875. These values are exact in a float, so they can be
    // compared without a tolerance.
    EXPECT_EQ(Samples(*clip), (std::vector<float>{0.0f, -1.0f, 0.9921875f}));

    const AudioClipPtr second = reader.GetAudioClip(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->samples(), 11025);
    EXPECT_FLOAT_EQ(second->length(), 1.0f);

    // Made once, then served from the cache.
    EXPECT_EQ(reader.GetAudioClip(0), clip);
    EXPECT_EQ(reader.GetCachedClip(0), clip);
}

TEST_F(SoundReaderTest, SoundsAreFoundByIndexOrByClassicId)
{
    SoundReader& reader = ReaderOverTwoSounds();
    // The u suffix matters: an unsigned argument is a classic id and a signed one is an index, so
    // GetAudioClip(1001u) and GetAudioClip(1) ask for the same sound.
    EXPECT_EQ(reader.GetSoundIndex(1001u), 1);
    // An unknown id gives index -1, while an index outside the archive gives id 0.
    EXPECT_EQ(reader.GetSoundIndex(77u), -1);
    EXPECT_EQ(reader.GetSoundID(1), 1001u);
    EXPECT_EQ(reader.GetSoundID(2), 0u);
    EXPECT_EQ(reader.GetAudioClip(1001u), reader.GetAudioClip(1));
    EXPECT_EQ(reader.GetAudioClip(77u), nullptr);
    EXPECT_EQ(reader.GetAudioClip(SoundClips::None), nullptr);
    // A SoundClips value is used as an index, not as a classic id.
    EXPECT_EQ(reader.GetAudioClip(static_cast<SoundClips>(1)), reader.GetAudioClip(1));

    // Indices outside the archive give nothing, and nothing is cached.
    for (const int32_t index : {-1, 2, 458})
    {
        EXPECT_EQ(reader.GetAudioClip(index), nullptr) << index;
        EXPECT_EQ(reader.GetCachedClip(index), nullptr) << index;
    }
}

TEST_F(SoundReaderTest, AReplacementComesFirstAndIsNamedAndCachedLikeAClassicClip)
{
    int32_t asked = 0;
    const std::vector<float> silence(8, 0.0f);
    // The importer has sounds for 1 and 5 only. Returning false hands the request on to the
    // archive.
    SoundReplacement::SetSoundImporter([&](int32_t index, AudioClipPtr& clip) {
        ++asked;
        if (index != 1 && index != 5)
            return false;
        clip = AudioClip::Create("loose file", silence, 1, 22050);
        return true;
    });
    SoundReader& reader = ReaderOverTwoSounds();

    const AudioClipPtr replaced = reader.GetAudioClip(1);
    ASSERT_NE(replaced, nullptr);
    // The reader renames the clip, so "loose file" is gone, but the importer's rate of 22050 is
    // kept.
    EXPECT_EQ(replaced->name(), "KorvanmereClip [Index=1, ID=1001]");
    EXPECT_EQ(replaced->frequency(), 22050);
    EXPECT_EQ(reader.GetAudioClip(1), replaced);
    // Two requests have been made, but the second was answered from the cache without asking the
    // importer.
    EXPECT_EQ(asked, 1);
    // A replacement may stand for a sound the archive lacks.
    ASSERT_NE(reader.GetAudioClip(5), nullptr);
    // The archive has no record 5, so the id in the name is 0.
    EXPECT_EQ(reader.GetAudioClip(5)->name(), "KorvanmereClip [Index=5, ID=0]");
    // Without a replacement the classic sound plays.
    EXPECT_EQ(reader.GetAudioClip(0)->frequency(), 11025);
}

TEST_F(SoundReaderTest, WithoutAnImporterThereIsNoReplacement)
{
    // Starts with a clip in hand to show that a failed import clears the caller's pointer instead
    // of leaving an old clip in it.
    AudioClipPtr clip = AudioClip::Create("stale", std::vector<float>(2, 0.0f), 1, 100);
    EXPECT_FALSE(SoundReplacement::TryImportSound(1, clip));
    EXPECT_EQ(clip, nullptr);
}

TEST_F(SoundReaderTest, TheCacheKeepsTheFirstClipOfAKey)
{
    SoundReader& reader = ReaderOverTwoSounds();
    const AudioClipPtr first = AudioClip::Create("first", std::vector<float>(2, 0.0f), 1, 100);
    reader.CacheClip(7, first);
    reader.CacheClip(7, AudioClip::Create("second", std::vector<float>(2, 0.0f), 1, 100));
    EXPECT_EQ(reader.GetCachedClip(7), first);
    // The archive holds only two sounds, so this clip can come from the cache alone; a check of
    // the index against the archive must not come before the cache.
    EXPECT_EQ(reader.GetAudioClip(7), first);
    EXPECT_EQ(reader.GetCachedClip(8), nullptr);
}

TEST_F(SoundReaderTest, TheRootGivesOneReaderOnItsObjectAndItServesTheSoundSources)
{
    SoundReader& reader = ReaderOverTwoSounds();
    KorvanmereCore* root = KorvanmereCore::Instance();
    EXPECT_EQ(&root->SoundReader(), &reader);
    // Asking the root again must find the component already there and not add another.
    EXPECT_EQ(root->sceneObject().GetComponents<SoundReader>().size(), 1u);

    // Creating the reader does not make it the clip source; the services give nothing until
    // Register is called.
    EXPECT_EQ(SoundServices::ClipSourceOf(*root), nullptr);
    SoundReader::Register();
    ISoundClipSource* source = SoundServices::ClipSourceOf(*root);
    // The cast turns the reader's address into that of its interface part, so that both sides
    // compare as the same pointer type.
    EXPECT_EQ(source, static_cast<ISoundClipSource*>(&reader));
    EXPECT_EQ(source->GetAudioClip(0), reader.GetAudioClip(0));
    EXPECT_EQ(source->GetSoundIndex(1000u), 0);

    // A sound source plays the reader's clips.
    SceneObject* object = SceneObject::Create("door");
    object->AddComponent<AudioSource>();
    // Playback goes by index through the registered source, and the logged clip name proves that
    // the reader supplied it.
    object->AddComponent<KorvanmereAudioSource>()->PlayOneShot(0, 1.0f);
    const auto plays = AudioEventLog::Find(AudioEventLog::Kind::PlayOneShot);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].name, "KorvanmereClip [Index=0, ID=1000]");
}

TEST_F(SoundReaderTest, AMissingOrDamagedArchiveLeavesEverySoundMissing)
{
    const std::vector<uint8_t> whole = fixtures::BuildSoundArchive({{1000, {128, 0, 255}}});
    const struct
    {
        const char* what;
        std::vector<uint8_t> archive;
    } cases[] = {
        {"empty", {}},
        {"cut in its directory", std::vector<uint8_t>(whole.begin(), whole.end() - 4)},
        {"garbage", std::vector<uint8_t>(64, 0xFF)},
    };
    for (const auto& c : cases)
    {
        // A new root over a new archive.
        Engine::Reset();
        KorvanmereCore::ResetStatics();
        // Made anew for each case, so the single warning expected below is counted per archive.
        fixtures::LogCapture log;
        SoundReader& reader = ReaderOver(c.archive);
        // A bad archive does not stop the reader from becoming ready; it just answers as if the
        // archive held no sounds.
        EXPECT_TRUE(reader.IsReady()) << c.what;
        EXPECT_EQ(reader.GetAudioClip(0), nullptr) << c.what;
        EXPECT_EQ(reader.GetSoundIndex(1000u), -1) << c.what;
        // Asked again on purpose: with the index lookup this makes three requests against one
        // warning.
        EXPECT_EQ(reader.GetAudioClip(0), nullptr) << c.what;
        // Said once, not on every request.
        size_t warnings = 0;
        for (const auto& entry : log.Entries())
            if (entry.message.find("SoundReader: could not open sound archive") != std::string::npos)
                ++warnings;
        EXPECT_EQ(warnings, 1u) << c.what;
    }
}

} // namespace
} // namespace km

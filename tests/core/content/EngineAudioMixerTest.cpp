/*
 * Checks that the main mixer, loaded by name, acts on the engine's own groups: its "volume" is the
 * master group's volume, and its groups lead to the engine's. Mixer state is static, so each test
 * is enclosed in resets.
 */
#include "core/content/AudioMixer.h"
#include "core/content/EngineAudioMixer.h"
#include "engine/audio/MixerGroup.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class EngineAudioMixerTest : public ::testing::Test
{
protected:
    void SetUp() override { AudioMixer::Reset(); }
    void TearDown() override { AudioMixer::Reset(); }
};

TEST_F(EngineAudioMixerTest, MainMixerVolumeIsTheEngineMasterVolume)
{
    AudioMixer* mixer = AudioMixer::Load(AudioMixer::MainMixerName);
    ASSERT_NE(mixer, nullptr);
    ASSERT_TRUE(mixer->SetFloat("volume", -80.0f));
    EXPECT_FLOAT_EQ(MixerGroup::Master()->volume(), -80.0f);
    // Music is silenced through Master. By the usual decibel formula -80 would still be a gain of
    // 0.0001, so the exact zero shows that this level counts as silence.
    EXPECT_EQ(MixerGroup::Music()->EffectiveGain(), 0.0f);
    float volume = 0.0f;
    EXPECT_TRUE(mixer->GetFloat("volume", volume));
    EXPECT_FLOAT_EQ(volume, -80.0f);
    EXPECT_FALSE(mixer->SetFloat("pitch", 2.0f));

    // The reset has to reach the engine group as well, or the next test would start with a silent
    // master.
    AudioMixer::Reset();
    EXPECT_FLOAT_EQ(MixerGroup::Master()->volume(), 0.0f);
}

TEST_F(EngineAudioMixerTest, ItsGroupsLeadToTheEngineGroups)
{
    AudioMixer* mixer = AudioMixer::Load(AudioMixer::MainMixerName);
    const auto music = mixer->FindMatchingGroups("Music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(EngineAudioMixer::EngineGroup(music[0]), MixerGroup::Music());
    EXPECT_EQ(EngineAudioMixer::EngineGroup(mixer->FindMatchingGroups("Master").at(0)), MixerGroup::Master());

    // A group of the same name in another mixer has no engine group, so the name alone does not
    // decide the match.
    AudioMixer other("Other", {"Master"}, {});
    EXPECT_EQ(EngineAudioMixer::EngineGroup(other.FindMatchingGroups("Master").at(0)), nullptr);
}

} // namespace
} // namespace km

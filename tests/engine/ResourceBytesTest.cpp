/*
 * Checks the byte counters of the graphics device and of audio clips by comparing them before,
 * during and after a resource's life. The counters are shared, so each test works with differences
 * from a starting value.
 */
#include "EngineTestBase.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <vector>

namespace km {
namespace {

using ResourceBytesTest = EngineTest;

TEST_F(ResourceBytesTest, TheDeviceCountsTheBytesItHoldsUntilResourcesGo)
{
    GraphicsDevice& device = Graphics::device();
    const int64_t before = device.residentBytes();
    auto texture = std::make_unique<Texture2D>(4, 4);
    const int64_t textureBytes = texture->deviceBytes();
    // Sixteen texels of four bytes make 64. The check is a lower bound because mip levels may add
    // to it.
    ASSERT_GE(textureBytes, 64);
    texture->Upload(false);
    EXPECT_EQ(device.residentBytes() - before, textureBytes);
    texture->Upload(false); // again: counted once
    EXPECT_EQ(device.residentBytes() - before, textureBytes);

    auto target = std::make_unique<RenderTexture>(8, 2, 0);
    ASSERT_TRUE(target->Create());
    EXPECT_EQ(device.residentBytes() - before, textureBytes + target->deviceBytes());

    // Both resources have to be destroyed before the final comparison, hence the unique pointers.
    texture.reset();
    target.reset();
    EXPECT_EQ(device.residentBytes(), before);
}

TEST_F(ResourceBytesTest, ClipsCountTheirSampleBytesWhileTheyLive)
{
    const int64_t before = AudioClip::LoadedBytes();
    const std::vector<int16_t> samples(100, 0);
    std::shared_ptr<AudioClip> clip = AudioClip::FromPcm16("tone", samples, 1, 11025);
    ASSERT_NE(clip, nullptr);
    // 100 mono samples of two bytes each.
    EXPECT_EQ(AudioClip::LoadedBytes() - before, 200);
    clip.reset();
    EXPECT_EQ(AudioClip::LoadedBytes(), before);
}

} // namespace
} // namespace km

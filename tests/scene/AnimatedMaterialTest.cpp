#include "ReaderFixture.h"

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "scene/readers/AnimatedMaterial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace km {
namespace {

using Replacement = fixtures::RecordingTextureReplacement;

// A frame time that never meets a change exactly on a frame.
constexpr float kStep = 0.11f;

class AnimatedMaterialTest : public fixtures::ReaderFixture
{
protected:
    AnimatedMaterialTest()
    {
        material = MaterialReader::CreateDefaultMaterial();
        for (int f = 0; f < 3; ++f)
        {
            CachedMaterial frame;
            frame.albedoMap = Replacement::Texture(1, 1, Color32(static_cast<uint8_t>(f), 0, 0, 255));
            if (f == 1)
                frame.emissionMap = frame.albedoMap;
            frames.push_back(frame);
        }
        animation = SceneObject::Create("Wall")->AddComponent<AnimatedMaterial>();
    }

    // The frame the material shows, by its albedo; -1 for none.
    int Shown() const
    {
        const auto texture = material->Get<std::shared_ptr<Texture>>("_MainTex");
        for (size_t f = 0; f < frames.size(); ++f)
            if (texture == frames[f].albedoMap)
                return static_cast<int>(f);
        return -1;
    }

    // The frames shown over `count` frames of `step` seconds each.
    std::vector<int> Run(int count, float step)
    {
        std::vector<int> shown;
        for (int i = 0; i < count; ++i)
        {
            Engine::RunFrame(step);
            shown.push_back(Shown());
        }
        return shown;
    }

    std::shared_ptr<Material> material;
    std::vector<CachedMaterial> frames;
    AnimatedMaterial* animation = nullptr;
};

TEST_F(AnimatedMaterialTest, CyclesTheFramesAtItsRate)
{
    animation->TargetMaterial = material;
    animation->AnimationFrames = frames;
    animation->FramesPerSecond = 5;
    // Frames of 0.11 s: a texture changes every 0.2 s, so at every second frame.
    EXPECT_EQ(Run(8, kStep), (std::vector<int>{0, 0, 1, 1, 2, 2, 0, 0}));
    // The normal and emission maps follow, cleared where a frame has none.
    Run(1, kStep);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(material->Get<std::shared_ptr<Texture>>("_EmissionMap"), frames[1].albedoMap);
    Run(2, kStep);
    EXPECT_EQ(Shown(), 2);
    EXPECT_FALSE(material->Get<std::shared_ptr<Texture>>("_EmissionMap"));
}

TEST_F(AnimatedMaterialTest, DisableAndEnableRestartAtTheFirstFrame)
{
    animation->TargetMaterial = material;
    animation->AnimationFrames = frames;
    animation->FramesPerSecond = 5;
    Run(4, kStep);
    ASSERT_EQ(Shown(), 1);
    animation->SetEnabled(false);
    EXPECT_EQ(Run(4, kStep), (std::vector<int>{1, 1, 1, 1}));
    animation->SetEnabled(true);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(Run(3, kStep), (std::vector<int>{0, 1, 1}));
}

TEST_F(AnimatedMaterialTest, BadRatesCountAsTwelveAndNothingToAnimateChangesNothing)
{
    for (float rate : {0.0f, -3.0f, std::numeric_limits<float>::infinity(), std::nanf("")})
    {
        SCOPED_TRACE(rate);
        auto* other = SceneObject::Create("Torch")->AddComponent<AnimatedMaterial>();
        auto target = MaterialReader::CreateDefaultMaterial();
        other->TargetMaterial = target;
        other->AnimationFrames = frames;
        other->FramesPerSecond = rate;
        Engine::RunFrame(0.01f); // starts: frame 0
        Engine::RunFrame(1.0f / 12 + 0.001f);
        EXPECT_EQ(target->Get<std::shared_ptr<Texture>>("_MainTex"), frames[1].albedoMap);
    }

    // No frames, or no material: nothing is set, and nothing fails.
    animation->TargetMaterial = material;
    Run(3, 0.2f);
    EXPECT_EQ(Shown(), -1);
    animation->TargetMaterial = nullptr;
    animation->AnimationFrames = frames;
    Run(3, 0.2f);
    EXPECT_EQ(Shown(), -1);
}

} // namespace
} // namespace km

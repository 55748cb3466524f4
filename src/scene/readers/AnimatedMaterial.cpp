/*
 * Runs one coroutine that puts the next frame's three maps on a material, then waits. Start
 * launches it, OnDisable stops it and leaves a flag, and OnEnable relaunches it only when that
 * flag is set. The stored routine handle keeps Start from launching a second cycle.
 */
#include "scene/readers/AnimatedMaterial.h"

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/WaitForSeconds.h"
#include "scene/readers/MaterialReader.h"

#include <cmath>

namespace km {

namespace {

constexpr float DefaultFramesPerSecond = 12.0f;

} // namespace

void AnimatedMaterial::Start()
{
    if (!routine)
        routine = StartRoutine(AnimateTextures());
}

void AnimatedMaterial::OnEnable()
{
    if (!restartAnims)
        return;
    restartAnims = false;
    Restart();
}

void AnimatedMaterial::OnDisable()
{
    StopAllRoutines();
    routine = {};
    restartAnims = true;
}

void AnimatedMaterial::Restart()
{
    StopAllRoutines();
    routine = StartRoutine(AnimateTextures());
}

Routine AnimatedMaterial::AnimateTextures()
{
    size_t current = 0;
    while (true)
    {
        // Tested on every pass, so frames or a material assigned later are picked up.
        if (!AnimationFrames.empty() && TargetMaterial)
        {
            // The list can shrink during the wait, which would leave the index past its end.
            if (current >= AnimationFrames.size())
                current = 0;
            const CachedMaterial& frame = AnimationFrames[current];
            TargetMaterial->Set(MaterialReader::Uniforms::MainTex, std::shared_ptr<Texture>(frame.albedoMap));
            TargetMaterial->Set(MaterialReader::Uniforms::BumpMap, std::shared_ptr<Texture>(frame.normalMap));
            TargetMaterial->Set(MaterialReader::Uniforms::EmissionMap, std::shared_ptr<Texture>(frame.emissionMap));
            if (++current >= AnimationFrames.size())
                current = 0;
        }
        // Read again for each frame; the fallback keeps the division below from getting zero.
        const float rate =
            std::isfinite(FramesPerSecond) && FramesPerSecond > 0.0f ? FramesPerSecond : DefaultFramesPerSecond;
        co_await WaitForSeconds(1.0f / rate);
    }
}

} // namespace km

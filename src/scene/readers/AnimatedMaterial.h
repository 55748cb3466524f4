#pragma once

#include "engine/scene/Component.h"
#include "scene/readers/CachedMaterial.h"

#include <memory>
#include <vector>

namespace km {

class Material;

// Animates a model material whose texture record has several frames: cycles
// its albedo, normal and emission maps through the frames at a fixed rate of
// game time, from the component's first frame on. Disabling stops the
// cycle; enabling again restarts it at frame 0.
class AnimatedMaterial : public Component
{
public:
    // The material whose textures change.
    std::shared_ptr<Material> TargetMaterial;
    // One material cache entry per frame, in frame order; empty for none.
    std::vector<CachedMaterial> AnimationFrames;
    // Frames a second; a value of 0 or less or not finite counts as 12.
    float FramesPerSecond = 12.0f;


protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine AnimateTextures();
    void Restart();

    bool restartAnims = false;
    RunningRoutine routine;
};

} // namespace km

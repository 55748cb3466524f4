#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace km {

// A developer overlay: the smoothed frame time and frame rate at the top of
// the screen and the counts of the live-object registry below the left
// corner. One per scene: a second one removes itself.
class FPSDisplay final : public Component
{
public:
    // The single instance, or nullptr.
    static FPSDisplay* fpsDisplay() { return fpsDisplay_; }

    // Smoothed unscaled frame time in seconds: each frame it moves a tenth
    // of the way to the frame's time.
    float deltaTime = 0.0f;
    bool ShowDebugString = true;

    // "12.3 ms (81 fps)" for the smoothed frame time.
    std::string FrameText() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDrawGui() override;
    void OnDestroy() override;

private:
    static inline FPSDisplay* fpsDisplay_ = nullptr;
};

} // namespace km

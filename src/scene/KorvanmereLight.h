#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>

namespace km {

class KorvanmereCore;
class Light;

// Sits on the point lights the layouts place for classic light sources.
// It makes a light flicker by wandering its range in steps just below the
// range it started from, and switches exterior lights on and off with the
// street-light hours of the world clock (when the content root automates
// city lights). Interior lights never switch, and their shadows follow the
// interior shadow setting.
class KorvanmereLight : public Component
{
public:
    static constexpr const char* notReadyMessage =
        "KorvanmereLight: KorvanmereCore component is not ready. Have you set your Vessa2 path?";

    bool Animate = false;
    bool InteriorLight = false;
    // How far below the starting range the flicker may go.
    float Variance = 1.0f;
    // Range change per step.
    float Speed = 0.4f;
    // Flicker steps per second; at 0 or below the flicker stops.
    float FramesPerSecond = 14.0f;

    KorvanmereLight() = default;
    // A copy (of a light template) takes the settings, not the running state.
    KorvanmereLight(const KorvanmereLight& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereLight>(*this); }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Routine AnimateLight();
    bool ReadyCheck();
    void SwitchWithStreetLights();

    Handle<KorvanmereCore> kmCore;
    bool lastCityLightsFlag = false;
    float startRange = 0.0f;
    float targetRange = 0.0f;
    bool stepping = false;
    bool restartAnims = true;
    Handle<km::Light> light;
    RunningRoutine flicker;
};

} // namespace km

#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <memory>

namespace km {

// The surface a screen fade colours: the background of a full-screen panel
// beneath everything else on screen (the HUD's parent panel, given by the
// interface when it pushes the HUD).
class IFadeTarget
{
public:
    virtual ~IFadeTarget() = default;
    virtual Color BackgroundColor() const = 0;
    virtual void SetBackgroundColor(const Color& color) = 0;
};

// Fades the screen to or from black by changing the background colour of
// its target panel; transitions, loads, travel and the death sequence hide
// the moment the world is rebuilt behind it, and other components hold
// back while FadeInProgress is set. A fade advances in fixed steps of 0.02
// s of fade time, at most one step per repaint, once more than 0.02 s of
// (scaled) frame time has gathered, so a paused game holds it still.
// Without a target, or while AllowFade is off, every operation does
// nothing. On the UI root's object. Main thread only.
class FadeBehaviour : public Component
{
public:
    static constexpr float stepTime = 0.02f;

    bool AllowFade() const { return allowFade; }
    void SetAllowFade(bool value) { allowFade = value; }
    bool FadeInProgress() const { return fadeInProgress; }
    IFadeTarget* FadeTargetPanel() const { return fadeTargetPanel.get(); }
    void SetFadeTargetPanel(std::shared_ptr<IFadeTarget> target) { fadeTargetPanel = std::move(target); }

    // The target becomes opaque black at once; no fade starts or stops.
    void SmashHUDToBlack();
    // From transparent to opaque black over the duration.
    void FadeHUDToBlack(float fadeDuration);
    // From opaque to transparent black over the duration; black at once.
    void FadeHUDFromBlack(float fadeDuration);
    // The target becomes transparent at once and no fade runs.
    void ClearFade();

    // One step of a running fade after `frameTime` seconds (a repaint does
    // this with the frame's delta time).
    void TickFade(float frameTime);

    // --- views ---
    float FadeDuration() const { return fadeDuration; }
    float FadeTotalTime() const { return fadeTotalTime; }

protected:
    // Only the repaint steps the fade: the pass also sends input and layout
    // events, several a frame.
    void OnDrawGui(const GuiEvent& event) override;

private:
    bool Usable() const { return fadeTargetPanel && allowFade; }
    void StartFade(float duration, const Color& start, const Color& end);

    bool allowFade = true;
    bool fadeInProgress = false;
    std::shared_ptr<IFadeTarget> fadeTargetPanel;
    float fadeTimer = 0.0f;
    float fadeTotalTime = 0.0f;
    float fadeDuration = 0.0f;
    Color fadeStartColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color fadeEndColor{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace km

/*
 * Blends a panel's background between two shades of black, stepped by repaint events. Starting a
 * fade only sets its colours, duration and running flag; TickFade then gathers frame time, moves
 * the blend on and ends the fade.
 */
#include "player/transitions/FadeBehaviour.h"

#include "engine/gui/GuiEvent.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace km {

namespace {

constexpr Color opaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color clearBlack{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace

void FadeBehaviour::SmashHUDToBlack()
{
    // A fade already running paints over this black at its next step.
    if (Usable())
        fadeTargetPanel->SetBackgroundColor(opaqueBlack);
}

void FadeBehaviour::FadeHUDToBlack(float duration) { StartFade(duration, clearBlack, opaqueBlack); }

void FadeBehaviour::FadeHUDFromBlack(float duration) { StartFade(duration, opaqueBlack, clearBlack); }

void FadeBehaviour::StartFade(float duration, const Color& start, const Color& end)
{
    if (!Usable())
        return;
    // The accumulators go on: a fade started over a running one continues
    // from the time the old one had reached.
    fadeDuration = duration;
    fadeStartColor = start;
    fadeEndColor = end;
    fadeTargetPanel->SetBackgroundColor(start);
    fadeInProgress = true;
}

void FadeBehaviour::ClearFade()
{
    if (!Usable())
        return;
    fadeTargetPanel->SetBackgroundColor(clearBlack);
    fadeTimer = 0.0f;
    fadeTotalTime = 0.0f;
    fadeInProgress = false;
}

void FadeBehaviour::TickFade(float frameTime)
{
    if (!Usable() || !fadeInProgress)
        return;
    fadeTimer += frameTime;
    // Time beyond one step is dropped by the reset below: frames of 0.016 s step on every second
    // frame, so 0.032 s of frame time advances the fade by 0.02 s.
    if (fadeTimer > stepTime)
    {
        fadeTotalTime += stepTime;
        // A zero duration would divide by zero, so it goes straight to the end colour; the clamp
        // keeps the last step from overshooting.
        const float t = fadeDuration > 0.0f ? std::clamp(fadeTotalTime / fadeDuration, 0.0f, 1.0f) : 1.0f;
        fadeTargetPanel->SetBackgroundColor(fadeStartColor + (fadeEndColor - fadeStartColor) * t);
        fadeTimer = 0.0f;
    }
    // The comparison is strict, so even a fade of zero length stays in progress until its first
    // step.
    if (fadeTotalTime > fadeDuration)
    {
        fadeTargetPanel->SetBackgroundColor(fadeEndColor);
        fadeTimer = 0.0f;
        fadeTotalTime = 0.0f;
        fadeInProgress = false;
    }
}

void FadeBehaviour::OnDrawGui(const GuiEvent& event)
{
    if (event.type == GuiEventType::Repaint)
        TickFade(Time::deltaTime());
}

} // namespace km

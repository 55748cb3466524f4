/*
 * Smooths the frame time in Update and draws it in OnDrawGui together with the lines of the object
 * registry. The static pointer set in Awake admits one instance; a later one destroys only its own
 * component, and OnDestroy clears the pointer only for the instance that holds it.
 */
#include "scene/diagnostics/FPSDisplay.h"

#include "core/app/AScreen.h"
#include "engine/time/Time.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/diagnostics/OverlayCanvas.h"

#include <fmt/format.h>

namespace km {

namespace {

// The registry's lines: a black copy 2 pixels down and right under each.
constexpr float LinesLeft = 8.0f;
constexpr float LinesTop = 80.0f;
constexpr float LineSpacing = 16.0f;
constexpr float ShadowOffset = 2.0f;
constexpr float LineWidth = 800.0f;
constexpr float LineHeight = 24.0f;

} // namespace

void FPSDisplay::Awake()
{
    if (fpsDisplay_ && fpsDisplay_ != this)
    {
        Destroy(this);
        return;
    }
    fpsDisplay_ = this;
    OverlayCanvas::StartImGui();
}

void FPSDisplay::OnDestroy()
{
    if (fpsDisplay_ == this)
        fpsDisplay_ = nullptr;
}

// With a smoothed value of 0.020 s and a frame of 0.010 s the result is 0.019 s. The weight is per
// frame, not per second, so the value settles faster at higher frame rates.
void FPSDisplay::Update() { deltaTime += (Time::unscaledDeltaTime() - deltaTime) * 0.1f; }

std::string FPSDisplay::FrameText() const
{
    return fmt::format("{0:.1f} ms ({1:.0f} fps)", deltaTime * 1000.0f, 1.0f / deltaTime);
}

void FPSDisplay::OnDrawGui()
{
    if (!ShowDebugString)
        return;
    const int32_t width = AScreen::width(), height = AScreen::height();
    // Two percent of the screen height, multiplied before the integer division to lose less: 1080
    // gives 21.
    const int32_t fontSize = height * 2 / 100;
    OverlayCanvas::Label({static_cast<float>(width / 2), 0.0f, static_cast<float>(width), static_cast<float>(fontSize)},
                         FrameText(), Color::white(), fontSize);
    float top = LinesTop;
    for (const std::string& line : ActiveSceneObjectDatabase::GetCacheDebugLines())
    {
        // The shadow is drawn first so that the white text lies over it.
        OverlayCanvas::Label({LinesLeft + ShadowOffset, top + ShadowOffset, LineWidth, LineHeight}, line,
                             Color::black(), OverlayCanvas::DefaultFontSize);
        OverlayCanvas::Label({LinesLeft, top, LineWidth, LineHeight}, line, Color::white(),
                             OverlayCanvas::DefaultFontSize);
        top += LineSpacing;
    }
}

} // namespace km

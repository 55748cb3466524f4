/*
 * Draws the developer overlays' text and filled boxes and keeps a list of what the current frame
 * asked for. A draw goes into the record first and then, if a Dear ImGui frame is open, onto its
 * foreground list, so the record is the same with or without a display. The record, its frame
 * number and the start-failure flag sit in one static object that the calls share without locking.
 */
#include "scene/diagnostics/OverlayCanvas.h"

#include "engine/Log.h"
#include "engine/gui/ImGuiLayer.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"

#include <imgui.h>

#include <algorithm>

namespace km {

namespace {

struct CanvasState
{
    std::vector<OverlayCanvas::Draw> draws;
    int32_t frame = -1;
    bool startFailed = false;
};

CanvasState& State()
{
    static CanvasState state;
    return state;
}

// The record, emptied when a new frame has begun.
std::vector<OverlayCanvas::Draw>& FrameDraws()
{
    // Clearing is lazy: the first record or read under a new frame count empties the list, so a
    // reference from Recorded() changes contents once a later frame touches it.
    CanvasState& state = State();
    if (state.frame != Time::frameCount())
    {
        state.draws.clear();
        state.frame = Time::frameCount();
    }
    return state.draws;
}

void Record(OverlayCanvas::Draw draw) { FrameDraws().push_back(std::move(draw)); }

// Dear ImGui's foreground list, while a frame of it is being built.
ImDrawList* Foreground() { return ImGuiLayer::inFrame() ? ImGui::GetForegroundDrawList() : nullptr; }

// Pins each channel to 0..1, so a red of 1.5 draws as 1.0; the record keeps the unclamped colour.
ImU32 ToImGui(const Color& color)
{
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(color.r, 0.0f, 1.0f), std::clamp(color.g, 0.0f, 1.0f),
                                                 std::clamp(color.b, 0.0f, 1.0f), std::clamp(color.a, 0.0f, 1.0f)));
}

} // namespace

void OverlayCanvas::StartImGui()
{
    CanvasState& state = State();
    if (ImGuiLayer::started() || state.startFailed)
        return;
    std::string error;
    if (!ImGuiLayer::Start(error))
    {
        // Later calls return early on this flag, so a failed start is not retried until Reset()
        // clears it.
        state.startFailed = true;
        Log::Warning("The developer overlays cannot draw: " + error);
    }
}

void OverlayCanvas::Label(const Rect& rect, std::string_view text, const Color& color, int32_t fontSize)
{
    Record({Kind::Label, rect, std::string(text), color, fontSize});
    if (ImDrawList* list = Foreground())
    {
        const ImVec4 clip(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
        list->AddText(ImGui::GetFont(), static_cast<float>(fontSize), ImVec2(rect.x, rect.y), ToImGui(color),
                      text.data(), text.data() + text.size(), 0.0f, &clip);
    }
}

void OverlayCanvas::Box(const Rect& rect, const Texture2D& fill)
{
    // One pixel stands for the whole texture; an unreadable one is drawn and recorded as white.
    const Color color = fill.isReadable() ? fill.GetPixel(0, 0) : Color::white();
    Record({Kind::Box, rect, {}, color, 0});
    if (ImDrawList* list = Foreground())
        list->AddRectFilled(ImVec2(rect.x, rect.y), ImVec2(rect.x + rect.width, rect.y + rect.height), ToImGui(color));
}

float OverlayCanvas::TextHeight(std::string_view text, int32_t fontSize)
{
    const auto size = static_cast<float>(fontSize);
    // At size 13, "a\nb" has one break plus an unfinished line: 2 lines, 26. "a\n" stays at 1
    // line, 13.
    int32_t lines = static_cast<int32_t>(std::count(text.begin(), text.end(), '\n'));
    if (text.empty() || text.back() != '\n')
        ++lines;
    return static_cast<float>(lines) * size;
}

const std::vector<OverlayCanvas::Draw>& OverlayCanvas::Recorded() { return FrameDraws(); }

void OverlayCanvas::Reset() { State() = CanvasState{}; }

} // namespace km

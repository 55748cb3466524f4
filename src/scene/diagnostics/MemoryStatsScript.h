#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "scene/diagnostics/MemoryCounters.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace km {

class Texture2D;

// A developer overlay: the engine's memory counters in megabytes, one line
// each, in a translucent box at the top of the screen, drawn over the
// other overlays. A counter the platform does not offer has no line. The
// font size is fitted to the box the first time it is drawn and kept.
class MemoryStatsScript final : public Component
{
public:
    // A text style: size, colour and the inner margin of its box.
    struct TextStyle
    {
        int32_t fontSize = 14;
        Color textColor = Color::white();
        float padding = 10.0f; // on every side
    };

    // The counters in the order of their lines, and the label of each line.
    static constexpr std::array<const char*, 7> CounterNames{
        "Total Reserved Memory", "GC Reserved Memory",    "System Used Memory",      "Gfx Reserved Memory",
        "Audio Reserved Memory", "Video Reserved Memory", "Profiler Reserved Memory"};
    static constexpr std::array<const char*, 7> LineFormats{
        "Total Reserved Memory: {0} mb", "GC Reserved Memory: {0} mb",    "System Used Memory: {0} mb",
        "Graphics Reserved Memory: {0} mb", "Audio Reserved Memory: {0} mb", "Video Reserved Memory: {0} mb",
        "Profiler Reserved Memory: {0} mb"};

    MemoryStatsScript();
    ~MemoryStatsScript() override;

    const std::string& statsText() const { return statsText_; }
    // -1 until the first draw has fitted it.
    int32_t optimalFontSize() const { return optimalFontSize_; }
    const TextStyle& guiStyle() const { return guiStyle_; }

    // A readable texture of the size filled with one colour.
    static std::shared_ptr<Texture2D> MakeTex(int32_t width, int32_t height, const Color& color);
    // The first size from 2 to 200 at which the style's height for the box
    // content at the box's width exceeds a sixth of the box's height (logged
    // as "Optimal font size: {size}"); 200 when none does.
    int32_t CalculateOptimalFontSize(const Rect& box);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDrawGui(const GuiEvent& event) override;

private:
    // The style's height for a content at a width: its lines and margins.
    float StyleHeight(const std::string& content, float width) const;

    std::string statsText_;
    std::array<MemoryCounters::Recorder, 7> recorders_;
    TextStyle guiStyle_;
    // What the font size is fitted to (empty, as made).
    std::string boxContent_;
    std::shared_ptr<Texture2D> boxFill_;
    int32_t optimalFontSize_ = -1;
};

} // namespace km

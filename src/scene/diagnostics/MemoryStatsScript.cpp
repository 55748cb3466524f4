/*
 * Samples the memory counters in Update, turns them into text and draws that text in OnDrawGui.
 * The recorders live from OnEnable to OnDisable and share their index with the counter names and
 * line formats, so the three arrays must keep the same order. Awake makes the fill texture that
 * drawing dereferences.
 */
#include "scene/diagnostics/MemoryStatsScript.h"

#include "core/app/AScreen.h"
#include "engine/Log.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiEvent.h"
#include "engine/render/Texture2D.h"
#include "scene/diagnostics/OverlayCanvas.h"

#include <fmt/format.h>

#include <vector>

namespace km {

namespace {

constexpr int32_t StatsGuiDepth = -1;
constexpr float BoxTop = 30.0f;
constexpr int32_t SmallestFontSize = 2;
constexpr int32_t LargestFontSize = 200;

} // namespace

MemoryStatsScript::MemoryStatsScript() = default;
MemoryStatsScript::~MemoryStatsScript() = default;

std::shared_ptr<Texture2D> MemoryStatsScript::MakeTex(int32_t width, int32_t height, const Color& color)
{
    const Color32 texel = color;
    // Each factor is widened before the multiplication, so the product is not computed in 32 bits.
    return std::make_shared<Texture2D>(
        width, height, std::vector<Color32>(static_cast<size_t>(width) * static_cast<size_t>(height), texel));
}

void MemoryStatsScript::Awake()
{
    boxFill_ = MakeTex(2, 2, Color(0.0f, 0.0f, 0.0f, 0.7f));
    boxFill_->SetName("Memory stats box");
    OverlayCanvas::StartImGui();
}

void MemoryStatsScript::OnEnable()
{
    for (size_t i = 0; i < recorders_.size(); ++i)
        recorders_[i] = MemoryCounters::Recorder::StartNew(CounterNames[i]);
}

void MemoryStatsScript::OnDisable()
{
    for (MemoryCounters::Recorder& recorder : recorders_)
        recorder.Dispose();
}

void MemoryStatsScript::Update()
{
    statsText_.clear();
    statsText_.reserve(500);
    for (size_t i = 0; i < recorders_.size(); ++i)
    {
        MemoryCounters::Recorder& recorder = recorders_[i];
        if (!recorder.Valid())
            continue;
        recorder.Sample();
        // The division is by whole millions and drops the rest: 4915200 bytes shows as 4 and
        // 999999 as 0. The format is chosen by index at run time, so fmt cannot check it at
        // compile time and needs the runtime wrapper.
        statsText_ += fmt::format(fmt::runtime(LineFormats[i]), recorder.LastValue() / int64_t{1000000});
        statsText_ += '\n';
    }
}

float MemoryStatsScript::StyleHeight(const std::string& content, float) const
{
    return OverlayCanvas::TextHeight(content, guiStyle_.fontSize) + 2.0f * guiStyle_.padding;
}

int32_t MemoryStatsScript::CalculateOptimalFontSize(const Rect& box)
{
    for (int32_t size = SmallestFontSize; size <= LargestFontSize; ++size)
    {
        // StyleHeight reads the size from the style, so it must be set before measuring. For a box
        // 240 high the limit is 40; the two margins of 10 take 20 of it, so the first size whose
        // text is higher than 20 is returned.
        guiStyle_.fontSize = size;
        if (StyleHeight(boxContent_, box.width) > box.height / 6.0f)
        {
            Log::Message("Optimal font size: " + std::to_string(size));
            return size;
        }
    }
    return LargestFontSize;
}

void MemoryStatsScript::OnDrawGui(const GuiEvent& event)
{
    Gui::SetDepth(StatsGuiDepth); // over the other overlays
    if (event.type != GuiEventType::Repaint)
        return;
    const int32_t width = AScreen::width();
    // A screen 1920 wide gives a box 480 wide and 240 high, starting at x = 720.
    const int32_t boxWidth = width / 4;
    const Rect box{static_cast<float>(width - boxWidth) / 2.0f, BoxTop, static_cast<float>(boxWidth),
                   static_cast<float>(boxWidth / 2)};
    OverlayCanvas::Box(box, *boxFill_);
    // A negative size means not fitted yet. Fitting once also keeps the search and its log message
    // out of later repaints, but a change of screen width then resizes the box and not the text.
    if (optimalFontSize_ < 0)
    {
        optimalFontSize_ = CalculateOptimalFontSize(box);
        guiStyle_.fontSize = optimalFontSize_;
    }
    const float p = guiStyle_.padding;
    OverlayCanvas::Label({box.x + p, box.y + p, box.width - 2.0f * p, box.height - 2.0f * p}, statsText_,
                         guiStyle_.textColor, guiStyle_.fontSize);
}

} // namespace km

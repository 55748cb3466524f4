#include "ui/elements/ToolTip.h"

#include "core/app/AScreen.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"
#include "ui/fonts/KorvanmereFont.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>
#include <exception>

namespace km {

namespace {

// Once per run: the default font could not be had for tooltips.
bool fontFailureLogged = false;

} // namespace

ToolTip::ToolTip() : textColor(KorvanmereUI::KorvanmereCoreDefaultToolTipTextColor)
{
    try
    {
        font = KorvanmereUI::DefaultFont();
    }
    catch (const std::exception& error)
    {
        if (!fontFailureLogged)
            Log::Error(std::string("Tooltips are not shown: ") + error.what());
        fontFailureLogged = true;
    }
    SetMargins(Margins::All, defaultMarginSize);
    SetBackgroundColor(KorvanmereUI::KorvanmereCoreDefaultToolTipBackgroundColor);
}

void ToolTip::Update()
{
    BaseScreenComponent::Update();
    const SettingsManager& settings = KorvanmereCore::Settings();
    const int32_t systemHeight = Platform::currentResolution().height;
    const int32_t renderingHeight = Screen::height();
    if (settings.CursorHeight() != currentCursorHeight || systemHeight != currentSystemHeight ||
        renderingHeight != currentRenderingHeight || settings.Fullscreen() != currentFullScreen)
        UpdateMouseOffset();
}

void ToolTip::UpdateMouseOffset()
{
    const SettingsManager& settings = KorvanmereCore::Settings();
    currentCursorHeight = settings.CursorHeight();
    currentSystemHeight = Platform::currentResolution().height;
    currentRenderingHeight = Screen::height();
    currentFullScreen = settings.Fullscreen();
    const int32_t referenceHeight = currentFullScreen ? currentSystemHeight : currentRenderingHeight;
    // A minimised window has no height: the box stays where it was.
    if (referenceHeight <= 0)
        return;
    mouseOffset = Vector2(0.0f, static_cast<float>(currentCursorHeight) * 200.0f / static_cast<float>(referenceHeight));
}

void ToolTip::MakeRows(const std::string& text)
{
    const bool sdf = font->IsSDFCapable();
    if (text == lastText && sdf == previousSDFState)
        return;
    lastText = text;
    previousSDFState = sdf;

    // The two characters '\' 'r' stand for a row break too.
    std::string rows;
    rows.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'r')
        {
            rows += '\r';
            ++i;
        }
        else
        {
            rows += text[i];
        }
    }
    textRows.clear();
    size_t start = 0;
    for (size_t end = rows.find('\r'); end != std::string::npos; end = rows.find('\r', start))
    {
        textRows.push_back(rows.substr(start, end - start));
        start = end + 1;
    }
    textRows.push_back(rows.substr(start));

    widestRow = 0.0f;
    for (const std::string& row : textRows)
        widestRow = std::max(widestRow, font->CalculateTextWidth(row, LocalScale()));
}

void ToolTip::Draw(const std::string& text)
{
    drawToolTip = false;
    BaseScreenComponent* parent = Parent();
    if (!font || text.empty() || !parent)
        return;
    MakeRows(text);
    if (textRows.empty())
        return;

    const float rows = static_cast<float>(textRows.size());
    SetSize(Vector2(widestRow + static_cast<float>(LeftMargin() + RightMargin()),
                    static_cast<float>(TopMargin()) + rows * static_cast<float>(font->GlyphHeight()) +
                        static_cast<float>(BottomMargin()) - 1.0f));
    SetPosition(parent->ScaledMousePosition() + mouseOffset);

    // Back inside the screen, from one look at the rectangle.
    const Rect rect = Rectangle();
    const Vector2 scale = LocalScale();
    Vector2 position = Position();
    const float width = static_cast<float>(AScreen::width());
    const float height = static_cast<float>(AScreen::height());
    if (rect.xMax() > width && scale.x != 0.0f)
        position.x -= (rect.xMax() - width) / scale.x;
    if (rect.yMax() > height && scale.y != 0.0f)
        position.y -= (rect.yMax() - height) / scale.y;
    SetPosition(position);

    const Rect parentRect = parent->Rectangle();
    const Vector2 mouse = parent->MousePosition();
    drawToolTip = parentRect.x <= mouse.x && mouse.x < parentRect.xMax() && parentRect.y <= mouse.y &&
                  mouse.y < parentRect.yMax();
}

void ToolTip::Draw()
{
    if (!Enabled() || !drawToolTip)
        return;
    BaseScreenComponent::Draw();
    // No clip: the box may lie across any restricted area.
    const Rect rect = Rectangle();
    const Vector2 scale = LocalScale();
    Vector2 row(rect.x + scale.x * static_cast<float>(LeftMargin()), rect.y + scale.y * static_cast<float>(TopMargin()));
    for (const std::string& text : textRows)
    {
        font->DrawText(text, row, scale, textColor);
        row.y += static_cast<float>(font->GlyphHeight()) * scale.y;
    }
    drawToolTip = false;
}

void ToolTip::CloneSettings(const ToolTip& from)
{
    font = from.font;
    toolTipDelay = from.toolTipDelay;
    mouseOffset = from.mouseOffset;
    textColor = from.textColor;
    SetBackgroundColor(from.BackgroundColor());
    SetParent(from.Parent());
}

} // namespace km

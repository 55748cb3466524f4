/*
 * Draws a text box's cursor as one white texel stretched into a bar and tinted, and flips its
 * visibility by real time. Update keeps the component's size in step with thickness and height and
 * toggles blinkOn, which Draw reads before it paints the bar. BlinkOn sets the same flag and timer
 * from outside, so the next toggle is a full interval away.
 */
#include "ui/elements/TextCursor.h"

#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>
#include <vector>

namespace km {

namespace {

// One white texel for every cursor alive.
std::shared_ptr<Texture2D> WhiteTexel()
{
    // The weak pointer does not keep the texel alive: it goes with the last cursor, and the next
    // cursor makes a new one.
    static std::weak_ptr<Texture2D> shared;
    if (std::shared_ptr<Texture2D> texture = shared.lock())
        return texture;
    auto texture = std::make_shared<Texture2D>(1, 1, std::vector<Color32>{Color32{255, 255, 255, 255}});
    texture->SetFilterMode(FilterMode::Point);
    texture->SetName("Text cursor");
    shared = texture;
    return texture;
}

} // namespace

TextCursor::TextCursor() : cursorColor(KorvanmereUI::KorvanmereDefaultTextCursorColor), cursorTexture(WhiteTexel()) {}

void TextCursor::SetThickness(int32_t value) { cursorThickness = std::clamp(value, minThickness, maxThickness); }

void TextCursor::BlinkOn()
{
    blinkOn = true;
    blinkTimer = Time::realtimeSinceStartup();
}

void TextCursor::Update()
{
    if (!Enabled())
        return;
    BaseScreenComponent::Update();
    SetSize(Vector2(static_cast<float>(cursorThickness), static_cast<float>(cursorHeight)));
    const float now = Time::realtimeSinceStartup();
    if (now - blinkTimer > cursorBlinkSpeed)
    {
        blinkOn = !blinkOn;
        // Counting from now, not from the moment the toggle was due, makes a long frame cost one
        // toggle instead of several in a row.
        blinkTimer = now;
    }
}

void TextCursor::Draw()
{
    if (!Enabled())
        return;
    BaseScreenComponent::Draw();
    if (!blinkOn)
        return;
    const Rect rect = Rectangle();
    KorvanmereUI::DrawTexture(Rect(rect.x, rect.y, LocalScale().x * static_cast<float>(cursorThickness), rect.height),
                              *cursorTexture, ScaleMode::StretchToFill, true, cursorColor);
}

} // namespace km

/*
 * Queues short text lines and lets them leave one at a time, all paced by a single timer that
 * belongs to the oldest line. AddText appends a label and sets or stretches the wait, Update runs
 * the timer down and removes lines, and Draw turns the same timer into positions and a fade. At 0
 * or above the oldest line rests; between 0 and -1 it slides.
 */
#include "ui/elements/PopupText.h"

#include "engine/time/Time.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"

#include <algorithm>

namespace km {

PopupText::PopupText() = default;
PopupText::~PopupText() = default;

void PopupText::AddText(const std::string& text, float delayInSeconds)
{
    if (!textRows.empty())
    {
        if (timer >= 0.0f)
            timer = std::max(timer, delayInSeconds);
        else
            nextPopDelay = std::max(nextPopDelay, delayInSeconds);
    }
    else
    {
        timer = delayInSeconds;
    }

    std::shared_ptr<TextLabel> label = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(0.0f, 0.0f), text);
    label->SetHorizontalAlignment(HorizontalAlignment::Center);
    label->SetParent(Parent());
    textRows.push_back(std::move(label));

    if (UIServices::AddNotebookMessage)
        UIServices::AddNotebookMessage(text);
}

void PopupText::AddText(const std::vector<TextFile::Token>& tokens, float delayInSeconds)
{
    for (const std::string& line : TextFile::GetTokenLines(tokens))
        AddText(line, delayInSeconds);
}

void PopupText::Update()
{
    Panel::Update();
    if (textRows.empty())
        return;

    const int32_t waiting = static_cast<int32_t>(textRows.size());
    const float frame = Time::deltaTime();
    // Ten waiting lines run the timer at 3 x 0.8 + 1 = 3.4 times normal speed.
    if (waiting > maxRows)
        timer -= (static_cast<float>(waiting - maxRows) * rubberbandFactor + 1.0f) * frame;
    else
        timer -= frame;

    // A long frame may let several lines go at once.
    while (timer < -popDelay && !textRows.empty())
    {
        // Adding the delay instead of assigning it keeps the overshoot: -1.25 becomes -0.25 with
        // the default delay, so the next line is already a quarter through its slide.
        timer += nextPopDelay;
        textRows.pop_front();
        nextPopDelay = popDelay;
    }
}

void PopupText::Draw()
{
    if (!Enabled())
        return;
    Panel::Draw();
    if (textRows.empty())
        return;

    // While the oldest line slides out, the whole stack moves up by one line.
    float y = topPosition;
    // With a label 7 units high, timer -0.25 gives 4 - 0.25 x 8 = 2. At -1 the second line has
    // reached topPosition, so removing the first causes no jump.
    if (timer < 0.0f)
        y = topPosition + timer * (static_cast<float>(textRows.front()->TextHeight()) + textSpacing);

    BaseScreenComponent* parent = Parent();
    const size_t drawn = std::min(textRows.size(), static_cast<size_t>(maxRows + 1));
    for (size_t i = 0; i < drawn; ++i)
    {
        TextLabel& label = *textRows[i];
        if (label.Parent() != parent)
            label.SetParent(parent);
        label.SetPosition(Vector2(0.0f, y));
        if (i == 0 && timer < 0.0f)
            DrawLeaving(label, y);
        else
            label.Draw();
        y += static_cast<float>(label.TextHeight()) + textSpacing;
    }
}

void PopupText::DrawLeaving(TextLabel& label, float y)
{
    // Gone before it would reach the edge: above it a line reads cut in half.
    if (y <= 0.0f)
        return;
    const float fade = std::min(1.0f, y / topPosition);
    const Color text = label.TextColor();
    const Color shadow = label.ShadowColor();
    label.SetTextColor(Color(text.r, text.g, text.b, text.a * fade));
    label.SetShadowColor(Color(shadow.r, shadow.g, shadow.b, shadow.a * fade));
    label.Draw();
    // The same label is drawn again next frame, so without its full colours back the fade would
    // multiply on itself.
    label.SetTextColor(text);
    label.SetShadowColor(shadow);
}

} // namespace km

/*
 * Polls the player's position each frame and turns entry into a location's rectangle into a
 * two-line message that fades in, waits and fades out. Two timers run side by side: alphaTime
 * drives the change of alpha, while fadeTextTimer counts the longer stage that follows Show or
 * Hide. Update moves both on, and OnDrawGui takes the resulting alpha to colour, place and draw
 * the lines.
 */
#include "ui/hud/NewLocationAlert.h"

#include "core/app/AScreen.h"
#include "engine/time/Time.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

NewLocationAlert::NewLocationAlert()
    : textRoot(std::make_shared<Panel>()), firstLine(std::make_shared<TextLabel>()),
      secondLine(std::make_shared<TextLabel>())
{
    for (const std::shared_ptr<TextLabel>& line : {firstLine, secondLine})
    {
        line->SetHorizontalAlignment(HorizontalAlignment::Center);
        textRoot->Components().Add(line);
    }
}

NewLocationAlert::~NewLocationAlert() = default;

void NewLocationAlert::Start()
{
    positionTracker = GetComponent<PlayerGPS>();
    Reset();
}

void NewLocationAlert::Reset()
{
    // Hidden at once.
    alpha = alphaFrom = alphaTarget = 0.0f;
    // A finished alphaTime makes StepAlpha return at once, so the zero alpha holds until the next
    // Show.
    alphaTime = fadeDuration;
    fadingText = false;
    showText = false;
    fadeTextTimer = 0.0f;
}

void NewLocationAlert::Show(std::string value)
{
    text = std::move(value);
    const size_t lineBreak = text.find('\n');
    // Without a line break find gives npos, so substr returns the whole text here and the second
    // line is emptied.
    firstLine->SetText(text.substr(0, lineBreak));
    secondLine->SetText(lineBreak == std::string::npos ? std::string() : text.substr(lineBreak + 1));
    alphaFrom = alpha;
    alphaTarget = 1.0f;
    alphaTime = 0.0f;
    fadingText = true;
    showText = true;
    fadeTextTimer = 0.0f;
}

void NewLocationAlert::Hide()
{
    alphaFrom = alpha;
    alphaTarget = 0.0f;
    alphaTime = 0.0f;
    fadingText = true;
    showText = false;
    fadeTextTimer = 0.0f;
}

void NewLocationAlert::StepAlpha()
{
    if (alphaTime >= fadeDuration)
        return;
    alphaTime = std::min(fadeDuration, alphaTime + Time::deltaTime());
    // Fading out from 1, a quarter of a second in, this gives 1 + (0 - 1) * 0.25 = 0.75.
    alpha = alphaFrom + (alphaTarget - alphaFrom) * (alphaTime / fadeDuration);
}

void NewLocationAlert::Update()
{
    const PlayerGPS* gps = positionTracker.Get();
    if (!gps)
        return;
    StepAlpha();
    const int32_t region = gps->CurrentRegionIndex();
    const int32_t location = gps->CurrentLocationIndex();
    if (region != lastRegionIndex || location != lastLocationIndex)
    {
        Reset();
        lastRegionIndex = region;
        lastLocationIndex = location;
    }
    // While a stage runs the rectangle is not looked at, so entering or leaving it is noticed only
    // after the stage ends or a Reset cuts it short.
    if (fadingText)
    {
        fadeTextTimer += Time::deltaTime();
        if (fadeTextTimer > fadeTextWaitTime)
        {
            fadingText = false;
            fadeTextTimer = 0.0f;
            // The first timeout finds showText true and Hide starts a second stage; the second
            // finds it false and leaves the alert idle, about ten seconds after Show.
            if (showText)
                Hide();
        }
        return;
    }
    if (gps->IsPlayerInLocationRect() != isInLocationRect)
    {
        isInLocationRect = gps->IsPlayerInLocationRect();
        if (isInLocationRect)
            Show(fmt::format("{0}{1}({2})", gps->CurrentLocalizedLocationName(), "\n",
                             gps->CurrentLocalizedRegionName()));
    }
}

void NewLocationAlert::OnDrawGui()
{
    if (alpha <= 0.0f || text.empty())
        return;
    // A screen 1080 pixels high gives a scale of 5.4.
    const float scale = static_cast<float>(AScreen::height()) / 200.0f;
    textRoot->SetScale(Vector2(scale, scale));
    Color color = KorvanmereUI::KorvanmereDefaultTextColor;
    color.a = alpha;
    Color shadow = KorvanmereUI::KorvanmereDefaultShadowColor;
    shadow.a = alpha;
    float y = firstLineY;
    for (const std::shared_ptr<TextLabel>& line : {firstLine, secondLine})
    {
        line->SetTextColor(color);
        line->SetShadowColor(shadow);
        line->SetPosition(Vector2(0.0f, y));
        y += static_cast<float>(line->TextHeight()) + 2.0f;
    }
    textRoot->Draw();
}

} // namespace km

// The drawing operations and the resolution lists of the UI root.
#include "ui/root/KorvanmereUI.h"

#include "core/app/KorvanmereCoreApplication.h"
#include "engine/Log.h"
#include "engine/gui/Gui.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace km {

// Supplies white as the colour and hands on to the overload below, so both forms reach Gui by the
// same call.
void KorvanmereUI::DrawTexture(const Rect& rect, const Texture& texture, ScaleMode scaleMode, bool alphaBlend)
{
    DrawTexture(rect, texture, scaleMode, alphaBlend, Color::white());
}

void KorvanmereUI::DrawTexture(const Rect& rect, const Texture& texture, ScaleMode scaleMode, bool alphaBlend,
                               const Color& color)
{
    Gui::DrawTexture(rect, texture, scaleMode, alphaBlend, 0.0f, color);
}

void KorvanmereUI::DrawTextureWithTexCoords(const Rect& rect, const Texture& texture, const Rect& texCoords,
                                            bool alphaBlend)
{
    Gui::DrawTextureWithTexCoords(rect, texture, texCoords, alphaBlend);
}

void KorvanmereUI::DrawTextureWithTexCoords(const Rect& rect, const Texture& texture, const Rect& texCoords,
                                            bool alphaBlend, const Color& color)
{
    Gui::DrawTextureWithTexCoords(rect, texture, texCoords, alphaBlend, color);
}

bool KorvanmereUI::CalculateScaledTextureRects(const Rect& rect, ScaleMode scaleMode, float imageAspect,
                                               Rect& screenRect, Rect& sourceRect)
{
    return Gui::CalculateScaledTextureRects(rect, scaleMode, imageAspect, screenRect, sourceRect);
}

// Shifts all four components, alpha included, down by one half with no clamping here: opaque white
// (1, 1, 1, 1) is passed on as 0.5 throughout, and a component of 0.25 becomes -0.25.
Color KorvanmereUI::ModulateColor(const Color& color)
{
    return Color(color.r - 0.5f, color.g - 0.5f, color.b - 0.5f, color.a - 0.5f);
}

// ----------------------------------------------------------- resolutions

std::vector<Resolution> KorvanmereUI::MobileResolutions(std::optional<Vector2Int> baseResolution)
{
    // Without a base, 1920 x 1080 is used: H / 360 is 3, so the smallest width is 1920 / 3 = 640.
    // The base height must not be zero, because the width is divided by H / 360.
    const Vector2Int base = baseResolution.value_or(Vector2Int(1920, 1080));
    const float W = static_cast<float>(base.x);
    const float H = static_cast<float>(base.y);
    // The width that keeps the aspect at height 360.
    const float smallest = std::trunc(W / (H / 360.0f));
    std::vector<Resolution> resolutions;
    // Ten steps with t running from 0 to 1, so the first entry is the base and the last is at
    // height 360. From 1920 x 1080 the second entry is 1777 x 1000, since the casts cut off
    // fractions.
    for (int32_t i = 0; i < 10; ++i)
    {
        const float t = static_cast<float>(i) / 9.0f;
        Resolution resolution;
        resolution.width = static_cast<int32_t>(W + (smallest - W) * t);
        resolution.height = static_cast<int32_t>(H + (360.0f - H) * t);
        resolution.refreshRate = 0;
        resolutions.push_back(resolution);
    }
    return resolutions;
}

// Compares neighbours only, so equal sizes must stand next to each other to be merged. The last
// entry of a run survives and refresh rates are ignored: 1280x720 at 50, 1280x720 at 60, 1920x1080
// at 60 keeps the second and third.
std::vector<Resolution> KorvanmereUI::DistinctResolutions(const std::vector<Resolution>& resolutions)
{
    std::vector<Resolution> distinct;
    for (size_t i = 0; i < resolutions.size(); ++i)
    {
        // The bound is tested first, so the final entry never reads past the end and is always
        // kept.
        const bool sameAsNext = i + 1 < resolutions.size() && resolutions[i].width == resolutions[i + 1].width &&
                                resolutions[i].height == resolutions[i + 1].height;
        if (!sameAsNext)
            distinct.push_back(resolutions[i]);
    }
    return distinct;
}

std::vector<Resolution> KorvanmereUI::GetDistinctResolutions()
{
    if (KorvanmereCoreApplication::IsMobilePlatform())
    {
        Log::Message("Getting distinct resolutions for mobile platform");
        return MobileResolutions(baseScreenResolution);
    }
    return DistinctResolutions(Platform::resolutions());
}

// Clamping t keeps the result between a and b. The casts cut towards zero instead of rounding: 10
// to 15 at t = 0.5 is 12.5 and gives 12.
Vector2Int KorvanmereUI::LerpVector2Int(Vector2Int a, Vector2Int b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return Vector2Int(static_cast<int32_t>(static_cast<float>(a.x) + static_cast<float>(b.x - a.x) * t),
                      static_cast<int32_t>(static_cast<float>(a.y) + static_cast<float>(b.y - a.y) * t));
}

} // namespace km

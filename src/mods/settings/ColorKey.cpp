/*
 * Implements the colour setting: its picker control, its text form and its JSON member. While the
 * window is open, the edited colour lives in the control's background: OnRefreshWindow puts Value
 * there and OnSaveWindow takes it back.
 */
#include "mods/settings/ColorKey.h"

#include "core/settings/SettingsText.h"
#include "engine/math/Color.h"
#include "mods/settings/IModSettingsWindow.h"
#include "mods/settings/KeyValueJson.h"
#include "ui/elements/Button.h"
#include "ui/root/KorvanmereUI.h"

#include <optional>

namespace km {
namespace {

// An HTML colour of 3, 4, 6 or 8 hexadecimal digits (RGB, RGBA, RRGGBB,
// RRGGBBAA); a missing alpha is opaque, a short form doubles each digit.
std::optional<Color32> ParseHtmlColor(const std::string& digits)
{
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    for (const char c : digits)
        if (SettingsText::HexDigit(c) < 0)
            return std::nullopt;
    const bool shortForm = n <= 4;
    // Alpha starts at 255, so the forms without alpha digits stay opaque because the loop never
    // reaches the fourth byte.
    uint8_t bytes[4] = {0, 0, 0, 255};
    // Multiplying by 17 doubles a digit, as 0xF * 17 is 0xFF: "F80" gives 255, 136, 0. The long
    // form joins two digits per byte, so "FF8000" gives 255, 128, 0.
    for (size_t i = 0; i < (shortForm ? n : n / 2); ++i)
        bytes[i] = shortForm ? static_cast<uint8_t>(SettingsText::HexDigit(digits[i]) * 17)
                             : static_cast<uint8_t>(SettingsText::HexDigit(digits[2 * i]) * 16 + SettingsText::HexDigit(digits[2 * i + 1]));
    return Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
}

} // namespace

std::shared_ptr<BaseScreenComponent> ColorKey::OnWindow(IModSettingsWindow& window, float x, float y, int32_t&)
{
    return KorvanmereUI::AddColorPicker(Vector2(x + 95, y), Value, window.UiManager(), window.AsPreviousWindow());
}

void ColorKey::OnRefreshWindow(BaseScreenComponent& control) { control.SetBackgroundColor(Color(Value)); }

void ColorKey::OnSaveWindow(BaseScreenComponent& control) { Value = control.BackgroundColor().ToColor32(); }

std::string ColorKey::Serialize() const { return SettingsText::ColorToString(Value); }

void ColorKey::Deserialize(const std::string& text)
{
    // Text that is no valid colour is ignored and Value keeps its present colour.
    if (const std::optional<Color32> color = ParseHtmlColor(text))
        Value = *color;
}

void ColorKey::WriteMembers(JsonText::Json& json) const { json["Value"] = KeyValueJson::ColorToJson(Value); }

void ColorKey::ReadMembers(const JsonText::Json& json) { KeyValueJson::ColorFromJson(json, "Value", Value); }

} // namespace km

/*
 * Ties a bounded float to a slider and to its text and JSON forms. The slider is filled from
 * Value, and OnSaveWindow brings the edited number back.
 */
#include "mods/settings/SliderFloatKey.h"

#include "core/settings/SettingsText.h"
#include "engine/json/JsonRecord.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>

namespace km {

std::shared_ptr<BaseScreenComponent> SliderFloatKey::OnWindow(IModSettingsWindow&, float x, float y,
                                                              int32_t& height)
{
    // Reserves the 6 units by which the slider is moved down below.
    height += 6;
    // The slider keeps tenths; it rounds the range and the start half to even.
    return KorvanmereUI::AddSlider(
        Vector2(x, y + 6), 80, [this](HorizontalSlider& slider) { slider.SetIndicator(Min, Max, Value); }, 0.7f);
}

void SliderFloatKey::OnRefreshWindow(BaseScreenComponent& control)
{
    // The cast is unchecked, so the control must be the one OnWindow made.
    static_cast<HorizontalSlider&>(control).SetValue(Value);
}

void SliderFloatKey::OnSaveWindow(BaseScreenComponent& control)
{
    Value = static_cast<HorizontalSlider&>(control).GetValue();
}

std::string SliderFloatKey::Serialize() const { return SettingsText::FormatFloat(Value); }

void SliderFloatKey::Deserialize(const std::string& text)
{
    try
    {
        // With a range of 0 to 1, "1.5" becomes 1 and "-2" becomes 0. Text that does not parse
        // leaves Value as it was.
        Value = std::min(std::max(SettingsText::ParseFloat(text), Min), Max);
    }
    catch (const SettingValueError&)
    {
    }
}

void SliderFloatKey::WriteMembers(JsonText::Json& json) const
{
    JsonRecord::Put(json, "Value", Value);
    JsonRecord::Put(json, "Min", Min);
    JsonRecord::Put(json, "Max", Max);
}

void SliderFloatKey::ReadMembers(const JsonText::Json& json)
{
    // Value is taken as stored, without the limiting that Deserialize applies.
    JsonRecord::Get(json, "Value", Value);
    JsonRecord::Get(json, "Min", Min);
    JsonRecord::Get(json, "Max", Max);
}

} // namespace km

/*
 * Carries Value, a bounded whole number, between the slider in the settings window, the text form
 * and the JSON form, of which just the JSON form holds Min and Max as well.
 */
#include "mods/settings/SliderIntKey.h"

#include "core/settings/SettingsText.h"
#include "engine/json/JsonRecord.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>

namespace km {

std::shared_ptr<BaseScreenComponent> SliderIntKey::OnWindow(IModSettingsWindow&, float x, float y, int32_t& height)
{
    // The slider sits 6 below y, so the caller's height grows by the same 6.
    height += 6;
    return KorvanmereUI::AddSlider(
        Vector2(x, y + 6), 80, [this](HorizontalSlider& slider) { slider.SetIndicator(Min, Max, Value); }, 0.7f);
}

void SliderIntKey::OnRefreshWindow(BaseScreenComponent& control)
{
    static_cast<HorizontalSlider&>(control).SetValue(Value);
}

void SliderIntKey::OnSaveWindow(BaseScreenComponent& control) { Value = static_cast<HorizontalSlider&>(control).Value(); }

std::string SliderIntKey::Serialize() const { return SettingsText::FormatInt(Value); }

void SliderIntKey::Deserialize(const std::string& text)
{
    // With Min 0 and Max 10, "25" becomes 10 and "-3" becomes 0, so both bounds must be set before
    // parsing. The empty catch is what keeps the old Value.
    try
    {
        // Min first, Max last: a definition with Min above Max keeps Max.
        Value = std::min(std::max(SettingsText::ParseInt(text), Min), Max);
    }
    catch (const SettingValueError&)
    {
    }
}

void SliderIntKey::WriteMembers(JsonText::Json& json) const
{
    JsonRecord::Put(json, "Value", Value);
    JsonRecord::Put(json, "Min", Min);
    JsonRecord::Put(json, "Max", Max);
}

void SliderIntKey::ReadMembers(const JsonText::Json& json)
{
    JsonRecord::Get(json, "Value", Value);
    JsonRecord::Get(json, "Min", Min);
    JsonRecord::Get(json, "Max", Max);
}

} // namespace km

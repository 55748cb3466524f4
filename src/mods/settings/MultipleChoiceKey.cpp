/*
 * Stores a choice as an index into Options, shows it on a slider, and converts it to and from text
 * and JSON. The window builds the slider through OnWindow, and the refresh and save methods expect
 * that same slider back.
 */
#include "mods/settings/MultipleChoiceKey.h"

#include "core/settings/SettingsText.h"
#include "engine/json/JsonRecord.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>

namespace km {

std::shared_ptr<BaseScreenComponent> MultipleChoiceKey::OnWindow(IModSettingsWindow&, float x, float y,
                                                                 int32_t& height)
{
    // The slider takes a second row under the label, so the 6 units passed in become 12.
    height += 6;
    return KorvanmereUI::AddSlider(
        Vector2(x, y + 6), 80, [this](HorizontalSlider& slider) { slider.SetIndicator(Options, Value); }, 0.7f);
}

void MultipleChoiceKey::OnRefreshWindow(BaseScreenComponent& control)
{
    static_cast<HorizontalSlider&>(control).SetValue(Value);
}

void MultipleChoiceKey::OnSaveWindow(BaseScreenComponent& control)
{
    Value = static_cast<HorizontalSlider&>(control).Value();
}

std::string MultipleChoiceKey::Serialize() const { return SettingsText::FormatInt(Value); }

void MultipleChoiceKey::Deserialize(const std::string& text)
{
    try
    {
        const int32_t parsed = SettingsText::ParseInt(text);
        // With three options "7" becomes 2 and "-1" becomes 0. An empty list is handled apart,
        // because std::clamp is undefined when its upper bound, here -1, lies below the lower.
        // Text that does not parse throws before the assignment and leaves Value unchanged.
        Value = Options.empty() ? 0 : std::clamp(parsed, 0, static_cast<int32_t>(Options.size()) - 1);
    }
    catch (const SettingValueError&)
    {
    }
}

void MultipleChoiceKey::WriteMembers(JsonText::Json& json) const
{
    JsonRecord::Put(json, "Value", Value);
    JsonRecord::Put(json, "Options", Options);
}

void MultipleChoiceKey::ReadMembers(const JsonText::Json& json)
{
    JsonRecord::Get(json, "Value", Value);
    JsonRecord::Get(json, "Options", Options);
}

} // namespace km

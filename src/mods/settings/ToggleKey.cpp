/*
 * Moves a bool between Value, a check box, the text form and JSON.
 */
#include "mods/settings/ToggleKey.h"

#include "core/settings/SettingsText.h"
#include "engine/json/JsonRecord.h"
#include "ui/elements/Checkbox.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

// The box sits at y itself, 95 to the right of x, and the height stays as the caller passed it.
std::shared_ptr<BaseScreenComponent> ToggleKey::OnWindow(IModSettingsWindow&, float x, float y, int32_t&)
{
    return KorvanmereUI::AddCheckbox(Vector2(x + 95, y), Value);
}

void ToggleKey::OnRefreshWindow(BaseScreenComponent& control) { static_cast<Checkbox&>(control).SetIsChecked(Value); }

void ToggleKey::OnSaveWindow(BaseScreenComponent& control) { Value = static_cast<Checkbox&>(control).IsChecked(); }

std::string ToggleKey::Serialize() const { return SettingsText::FormatBool(Value); }

void ToggleKey::Deserialize(const std::string& text)
{
    // The assignment is skipped when ParseBool throws SettingValueError, so the old Value
    // survives.
    try
    {
        Value = SettingsText::ParseBool(text);
    }
    catch (const SettingValueError&)
    {
    }
}

void ToggleKey::WriteMembers(JsonText::Json& json) const { JsonRecord::Put(json, "Value", Value); }

void ToggleKey::ReadMembers(const JsonText::Json& json) { JsonRecord::Get(json, "Value", Value); }

} // namespace km

/*
 * Moves an optional text between Value, a text box, the text form and JSON, showing an absent text
 * as an empty one.
 */
#include "mods/settings/TextKey.h"

#include "engine/json/JsonRecord.h"
#include "ui/elements/TextBox.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

std::shared_ptr<BaseScreenComponent> TextKey::OnWindow(IModSettingsWindow&, float x, float y, int32_t& height)
{
    height += 6;
    return KorvanmereUI::AddTextBoxWithFocus(Rect(x + 2, y + 6, 136, 6), Value.value_or(""));
}

void TextKey::OnRefreshWindow(BaseScreenComponent& control)
{
    static_cast<TextBox&>(control).SetDefaultText(Value.value_or(""));
}

void TextKey::OnSaveWindow(BaseScreenComponent& control) { Value = static_cast<TextBox&>(control).ResultText(); }

// Absent and empty both give "" here, and Deserialize always sets a value, so an absent text comes
// back from a round trip as a present, empty one.
std::string TextKey::Serialize() const { return Value.value_or(""); }

void TextKey::Deserialize(const std::string& text) { Value = text; }

void TextKey::WriteMembers(JsonText::Json& json) const { JsonRecord::Put(json, "Value", Value); }

void TextKey::ReadMembers(const JsonText::Json& json) { JsonRecord::Get(json, "Value", Value); }

} // namespace km

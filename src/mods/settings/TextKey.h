/*
 * Declares the kind of TypedKey whose Value may be absent as well as hold a text.
 */
#pragma once

#include "mods/settings/TypedKey.h"

namespace km {

// A text; its control is a text box.
class TextKey : public TypedKey<std::optional<std::string>>
{
public:

    // Inside the class KeyType names this method, so the enum needs its km:: prefix.
    km::KeyType KeyType() const override { return km::KeyType::Text; }
    std::shared_ptr<BaseScreenComponent> OnWindow(IModSettingsWindow& window, float x, float y,
                                                  int32_t& height) override;
    void OnRefreshWindow(BaseScreenComponent& control) override;
    using TypedKey::OnSaveWindow;
    void OnSaveWindow(BaseScreenComponent& control) override;
    // An absent value equals only another absent value, so going from absent to an empty text
    // counts as a change.
    bool IsValueEqual(const std::optional<std::string>& value) const override { return Value == value; }
    std::string Serialize() const override;
    void Deserialize(const std::string& text) override;
    const char* TypeName() const override { return "Brimhold.Game.Utility.ModSupport.ModSettings.TextKey"; }
    void WriteMembers(JsonText::Json& json) const override;
    void ReadMembers(const JsonText::Json& json) override;
};

} // namespace km

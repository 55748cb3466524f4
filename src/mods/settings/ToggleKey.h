/*
 * Declares the on-off kind of TypedKey, whose Value is false in a new key.
 */
#pragma once

#include "mods/settings/TypedKey.h"

namespace km {

// A switch: "True" or "False"; its control is a check box.
class ToggleKey : public TypedKey<bool>
{
public:

    km::KeyType KeyType() const override { return km::KeyType::Toggle; }
    std::shared_ptr<BaseScreenComponent> OnWindow(IModSettingsWindow& window, float x, float y,
                                                  int32_t& height) override;
    void OnRefreshWindow(BaseScreenComponent& control) override;
    using TypedKey::OnSaveWindow;
    // The inherited two-argument overload calls this one and then compares through IsValueEqual,
    // so this method must write Value itself.
    void OnSaveWindow(BaseScreenComponent& control) override;
    bool IsValueEqual(const bool& value) const override { return Value == value; }
    std::string Serialize() const override;
    void Deserialize(const std::string& text) override;
    // A literal, not derived from the C++ class, so renaming the class leaves it as it is.
    const char* TypeName() const override { return "Brimhold.Game.Utility.ModSupport.ModSettings.ToggleKey"; }
    void WriteMembers(JsonText::Json& json) const override;
    void ReadMembers(const JsonText::Json& json) override;
};

} // namespace km

#pragma once

#include "mods/settings/TypedKey.h"

namespace km {

// A colour of four bytes, text form RRGGBBAA in upper-case hexadecimal; its control is a colour button that opens the colour picker.
class ColorKey : public TypedKey<Color32>
{
public:

    km::KeyType KeyType() const override { return km::KeyType::Color; }
    std::shared_ptr<BaseScreenComponent> OnWindow(IModSettingsWindow& window, float x, float y,
                                                  int32_t& height) override;
    void OnRefreshWindow(BaseScreenComponent& control) override;
    using TypedKey::OnSaveWindow;
    void OnSaveWindow(BaseScreenComponent& control) override;
    bool IsValueEqual(const Color32& value) const override { return Value == value; }
    std::string Serialize() const override;
    void Deserialize(const std::string& text) override;
    const char* TypeName() const override { return "Brimhold.Game.Utility.ModSupport.ModSettings.ColorKey"; }
    void WriteMembers(JsonText::Json& json) const override;
    void ReadMembers(const JsonText::Json& json) override;
};

} // namespace km

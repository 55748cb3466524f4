/*
 * Declares the slider kind of TypedKey, which adds a lower and an upper bound to the inherited
 * Value.
 */
#pragma once

#include "mods/settings/TypedKey.h"

namespace km {

// A whole number from Min to Max (limited on parsing); its control is a slider.
class SliderIntKey : public TypedKey<int32_t>
{
public:
    // Both bounds start at 0, so until they are set each number that parses is limited to 0.
    int32_t Min = 0;
    int32_t Max = 0;

    km::KeyType KeyType() const override { return km::KeyType::SliderInt; }
    std::shared_ptr<BaseScreenComponent> OnWindow(IModSettingsWindow& window, float x, float y,
                                                  int32_t& height) override;
    void OnRefreshWindow(BaseScreenComponent& control) override;
    using TypedKey::OnSaveWindow;
    // Without the using line, this overload would hide the two-argument one that reports changes.
    void OnSaveWindow(BaseScreenComponent& control) override;
    bool IsValueEqual(const int32_t& value) const override { return Value == value; }
    std::string Serialize() const override;
    void Deserialize(const std::string& text) override;
    const char* TypeName() const override { return "Brimhold.Game.Utility.ModSupport.ModSettings.SliderIntKey"; }
    void WriteMembers(JsonText::Json& json) const override;
    void ReadMembers(const JsonText::Json& json) override;
};

} // namespace km

/*
 * Declares a float setting that carries its own range and supplies the slider, text and JSON
 * handling a typed key needs.
 */
#pragma once

#include "mods/settings/TypedKey.h"

namespace km {

// A number from Min to Max (limited on parsing); its control is a slider in tenths.
class SliderFloatKey : public TypedKey<float>
{
public:
    // Both limits start at 0, so until a range is set Deserialize turns every number into 0.
    float Min = 0.0f;
    float Max = 0.0f;

    km::KeyType KeyType() const override { return km::KeyType::SliderFloat; }
    std::shared_ptr<BaseScreenComponent> OnWindow(IModSettingsWindow& window, float x, float y,
                                                  int32_t& height) override;
    void OnRefreshWindow(BaseScreenComponent& control) override;
    using TypedKey::OnSaveWindow;
    // This override would hide the base class's other overloads of the name without the
    // using-declaration above.
    void OnSaveWindow(BaseScreenComponent& control) override;
    // Exact comparison, with no tolerance for rounding.
    bool IsValueEqual(const float& value) const override { return Value == value; }
    std::string Serialize() const override;
    void Deserialize(const std::string& text) override;
    const char* TypeName() const override { return "Brimhold.Game.Utility.ModSupport.ModSettings.SliderFloatKey"; }
    void WriteMembers(JsonText::Json& json) const override;
    void ReadMembers(const JsonText::Json& json) override;
};

} // namespace km

/*
 * Declares the TypedKey kind for two floats, where the pair as a whole may be absent but not one
 * half.
 */
#pragma once

#include "mods/settings/TypedKey.h"

namespace km {

// A pair of numbers, text form "0.5,1.25"; its control is a row of two number boxes.
class TupleFloatKey : public TypedKey<std::optional<FloatPair>>
{
public:

    km::KeyType KeyType() const override { return km::KeyType::TupleFloat; }
    std::shared_ptr<BaseScreenComponent> OnWindow(IModSettingsWindow& window, float x, float y,
                                                  int32_t& height) override;
    void OnRefreshWindow(BaseScreenComponent& control) override;
    using TypedKey::OnSaveWindow;
    // Hides the inherited overload of the same name, which the using line brings back.
    void OnSaveWindow(BaseScreenComponent& control) override;
    // Two absent pairs are equal, and an absent pair differs from each present one, whatever its
    // numbers.
    bool IsValueEqual(const std::optional<FloatPair>& value) const override { return Value == value; }
    std::string Serialize() const override;
    void Deserialize(const std::string& text) override;
    const char* TypeName() const override { return "Brimhold.Game.Utility.ModSupport.ModSettings.TupleFloatKey"; }
    void WriteMembers(JsonText::Json& json) const override;
    void ReadMembers(const JsonText::Json& json) override;
};

} // namespace km

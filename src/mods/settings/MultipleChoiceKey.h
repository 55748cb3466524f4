#pragma once

#include "mods/settings/TypedKey.h"

#include <vector>

namespace km {

// A choice among texts: the value is the index of the chosen option, limited to the options on parsing; its control is a slider over the option texts.
class MultipleChoiceKey : public TypedKey<int32_t>
{
public:
    std::vector<std::string> Options;

    km::KeyType KeyType() const override { return km::KeyType::MultipleChoice; }
    std::shared_ptr<BaseScreenComponent> OnWindow(IModSettingsWindow& window, float x, float y,
                                                  int32_t& height) override;
    void OnRefreshWindow(BaseScreenComponent& control) override;
    using TypedKey::OnSaveWindow;
    void OnSaveWindow(BaseScreenComponent& control) override;
    bool IsValueEqual(const int32_t& value) const override { return Value == value; }
    std::string Serialize() const override;
    void Deserialize(const std::string& text) override;
    const char* TypeName() const override { return "Brimhold.Game.Utility.ModSupport.ModSettings.MultipleChoiceKey"; }
    void WriteMembers(JsonText::Json& json) const override;
    void ReadMembers(const JsonText::Json& json) override;
};

} // namespace km

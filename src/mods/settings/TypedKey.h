#pragma once

#include "mods/settings/Key.h"

namespace km {

// A key holding a value of type T (a new key holds T's default): the text
// form, the general object and the change report shared by all kinds.
template <typename T>
class TypedKey : public Key
{
public:
    using ValueType = T;

    T Value{};

    std::string TextValue() const final { return Serialize(); }
    void SetTextValue(const std::string& text) final { Deserialize(text); }
    KeyObject ToObject() const final { return KeyObject(Value); }
    using Key::OnSaveWindow;
    void OnSaveWindow(BaseScreenComponent& control, bool& hasChanged) final
    {
        const T before = Value;
        OnSaveWindow(control);
        hasChanged = !IsValueEqual(before);
    }

    virtual bool IsValueEqual(const T& value) const = 0;
    virtual std::string Serialize() const = 0;
    // A text that does not parse leaves Value unchanged.
    virtual void Deserialize(const std::string& text) = 0;
};

} // namespace km

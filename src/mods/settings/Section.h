#pragma once

#include "mods/settings/KeyCollection.h"
#include "mods/settings/KeyedCollectionConverter.h"

#include <memory>
#include <string>

namespace km {

// One titled group of settings.
class Section
{
public:
    static constexpr const char* Version = "v1";

    const std::string& Name() const { return name; }
    void SetName(const std::string& value)
    {
        if (value != name)
            name = value;
    }
    KeyCollection& Keys() { return keys; }
    const KeyCollection& Keys() const { return keys; }
    // Shown under the section's title; empty for none.
    std::string Description;
    // Drawn with the advanced title colours.
    bool IsAdvanced = false;

    // A key by position or by name (KeyNotFoundError for an absent name).
    const std::shared_ptr<Key>& operator[](int32_t index) const { return keys[index]; }
    const std::shared_ptr<Key>& operator[](const std::string& keyName) const { return keys.At(keyName); }

private:
    std::string name;
    KeyCollection keys;
};

using KeyCollectionConverter = KeyedCollectionConverter<KeyCollection, std::string, std::shared_ptr<Key>>;

JsonResult SerializeItem(const std::shared_ptr<Section>& section, JsonText::Json& json);
JsonResult DeserializeItem(const JsonText::Json& json, std::shared_ptr<Section>& section);

} // namespace km

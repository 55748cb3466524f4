#pragma once

#include "engine/json/JsonText.h"
#include "mods/settings/JsonResult.h"
#include "mods/settings/KeyObject.h"
#include "mods/settings/KeyType.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace km {

class BaseScreenComponent;
class IModSettingsWindow;

// One typed setting of a mod's settings definition: a name (its identity in
// its section), a description and a value of one of the eight kinds. Each
// kind has a JSON form of its value, a text form for values files and
// presets, and a control in the settings window. Main thread only.
class Key
{
public:
    static constexpr const char* Version = "v1";

    virtual ~Key() = default;

    const std::string& Name() const { return name; }
    void SetName(const std::string& value)
    {
        if (value != name)
            name = value;
    }
    std::string Description;

    virtual km::KeyType KeyType() const = 0;
    // The value's text form; setting a text that does not parse leaves the value.
    virtual std::string TextValue() const = 0;
    virtual void SetTextValue(const std::string& text) = 0;
    virtual KeyObject ToObject() const = 0;

    // The key's control at the position (x, y) of its label; may enlarge
    // `height` (6 for one line). The control has no parent yet.
    virtual std::shared_ptr<BaseScreenComponent> OnWindow(IModSettingsWindow& window, float x, float y,
                                                          int32_t& height) = 0;
    virtual void OnRefreshWindow(BaseScreenComponent& control) = 0;
    virtual void OnSaveWindow(BaseScreenComponent& control) = 0;
    virtual void OnSaveWindow(BaseScreenComponent& control, bool& hasChanged) = 0;

    // The "$type" of the kind in JSON.
    virtual const char* TypeName() const = 0;
    // The kind's "Value" and own members.
    virtual void WriteMembers(JsonText::Json& json) const = 0;
    virtual void ReadMembers(const JsonText::Json& json) = 0;

    // A new key of the kind; std::invalid_argument "KeyType {0} is not defined!"
    // for any other value.
    static std::shared_ptr<Key> Make(km::KeyType keyType);
    // The kind whose "$type" is `typeName`, or nullptr.
    static std::shared_ptr<Key> MakeOfTypeName(const std::string& typeName);

    // The values' invariant texts joined with ",".
    template <typename T>
    static std::string Join(const std::vector<T>& args)
    {
        std::string text;
        for (size_t i = 0; i < args.size(); ++i)
        {
            if (i > 0)
                text += ',';
            text += ToInvariantText(args[i]);
        }
        return text;
    }
    // Splits at "," into at most `count` parts (the last keeps further
    // commas) and converts each; false, an empty list and the log line
    // "Failed to split values from {0}\n{1}" when a part does not convert.
    template <typename T>
    static bool TrySplit(const std::string& input, int32_t count, std::vector<T>& items);

    static std::string ToInvariantText(int32_t value);
    static std::string ToInvariantText(float value);
    // Integer: sign and white space around it. Float: also a decimal point,
    // an exponent and "," between digit groups. Throw SettingValueError.
    static int32_t ParseSplitPart(const std::string& text, int32_t*);
    static float ParseSplitPart(const std::string& text, float*);
    static void LogFailedSplit(const std::string& input, const std::string& error);

protected:
    Key() = default;

private:
    std::string name;
};

template <typename T>
bool Key::TrySplit(const std::string& input, int32_t count, std::vector<T>& items)
{
    items.clear();
    std::vector<T> parts;
    try
    {
        size_t start = 0;
        while (true)
        {
            const bool last = static_cast<int32_t>(parts.size()) + 1 >= count;
            const size_t comma = last ? std::string::npos : input.find(',', start);
            parts.push_back(ParseSplitPart(input.substr(start, comma - start), static_cast<T*>(nullptr)));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    catch (const std::exception& error)
    {
        LogFailedSplit(input, error.what());
        return false;
    }
    items = std::move(parts);
    return true;
}

// A section's key as stored in its collection.
JsonResult SerializeItem(const std::shared_ptr<Key>& key, JsonText::Json& json);
JsonResult DeserializeItem(const JsonText::Json& json, std::shared_ptr<Key>& key);

} // namespace km

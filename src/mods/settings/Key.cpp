/*
 * Creates setting keys by kind or type name, converts their numbers to and from text, and writes
 * and reads whole keys as JSON. SerializeItem stores the type name that DeserializeItem later
 * hands to MakeOfTypeName to create the right class. The shared members are handled here, while
 * WriteMembers and ReadMembers let each class add its own.
 */
#include "mods/settings/Key.h"

#include "core/settings/SettingsText.h"
#include "engine/Log.h"
#include "engine/json/JsonRecord.h"
#include "mods/settings/ColorKey.h"
#include "mods/settings/KeyValueJson.h"
#include "mods/settings/MultipleChoiceKey.h"
#include "mods/settings/SliderFloatKey.h"
#include "mods/settings/SliderIntKey.h"
#include "mods/settings/TextKey.h"
#include "mods/settings/ToggleKey.h"
#include "mods/settings/TupleFloatKey.h"
#include "mods/settings/TupleIntKey.h"

#include <array>
#include <stdexcept>

namespace km {

std::shared_ptr<Key> Key::Make(km::KeyType keyType)
{
    switch (keyType)
    {
    case km::KeyType::Toggle: return std::make_shared<ToggleKey>();
    case km::KeyType::MultipleChoice: return std::make_shared<MultipleChoiceKey>();
    case km::KeyType::SliderInt: return std::make_shared<SliderIntKey>();
    case km::KeyType::SliderFloat: return std::make_shared<SliderFloatKey>();
    case km::KeyType::TupleInt: return std::make_shared<TupleIntKey>();
    case km::KeyType::TupleFloat: return std::make_shared<TupleFloatKey>();
    case km::KeyType::Text: return std::make_shared<TextKey>();
    case km::KeyType::Color: return std::make_shared<ColorKey>();
    }
    // Reached when the value matches no case, for instance an integer cast to the enum.
    throw std::invalid_argument(fmt::format("KeyType {0} is not defined!", static_cast<int32_t>(keyType)));
}

std::shared_ptr<Key> Key::MakeOfTypeName(const std::string& typeName)
{
    // Makes a throwaway key of each kind to compare its TypeName. This needs Color to be the last
    // kind and every value from 0 up to it to have a case in Make: a later kind would not be
    // found, and a gap would throw.
    for (int32_t kind = 0; kind <= static_cast<int32_t>(km::KeyType::Color); ++kind)
    {
        std::shared_ptr<Key> key = Make(static_cast<km::KeyType>(kind));
        if (typeName == key->TypeName())
            return key;
    }
    return nullptr;
}

std::string Key::ToInvariantText(int32_t value) { return SettingsText::FormatInt(value); }

std::string Key::ToInvariantText(float value) { return SettingsText::FormatFloat(value); }

// The unnamed pointer is never read; its type only selects between the int32_t and float
// overloads.
int32_t Key::ParseSplitPart(const std::string& text, int32_t*) { return SettingsText::ParseInt(text); }

float Key::ParseSplitPart(const std::string& text, float*)
{
    // Commas between digit groups of the whole part are dropped: "2,5" is 25.
    std::string plain;
    bool inWholePart = true;
    for (const char c : text)
    {
        if (c == '.' || c == 'e' || c == 'E')
            inWholePart = false;
        if (c == ',')
        {
            // A comma must follow a digit of the whole part, so "1,234.5" is read as 1234.5, while
            // ",5" and "1.2,5" throw. The size of the groups isn't checked.
            if (!inWholePart || plain.empty() || plain.back() < '0' || plain.back() > '9')
                throw SettingValueError("Input string was not in a correct format.");
            continue;
        }
        plain += c;
    }
    return SettingsText::ParseFloat(plain);
}

void Key::LogFailedSplit(const std::string& input, const std::string& error)
{
    Log::Error(fmt::format("Failed to split values from {0}\n{1}", input, error));
}

JsonResult SerializeItem(const std::shared_ptr<Key>& key, JsonText::Json& json)
{
    // Tested before json is assigned, so a missing key leaves the caller's value untouched.
    if (!key)
        return JsonResult::Fail("A key is missing.");
    json = JsonText::Json::object();
    json["$type"] = key->TypeName();
    json["$version"] = Key::Version;
    json["Name"] = key->Name();
    json["Description"] = key->Description;
    key->WriteMembers(json);
    return {};
}

JsonResult DeserializeItem(const JsonText::Json& json, std::shared_ptr<Key>& key)
{
    // The caller's key stays null until every read below has succeeded, so a failure never hands
    // out a half-filled key.
    key = nullptr;
    try
    {
        if (!json.is_object())
            return JsonResult::Fail("A key is not a JSON object.");
        const auto type = json.find("$type");
        if (type == json.end() || !type->is_string())
            return JsonResult::Fail("A key has no \"$type\".");
        std::shared_ptr<Key> made = Key::MakeOfTypeName(type->get<std::string>());
        if (!made)
            return JsonResult::Fail(fmt::format("The \"$type\" \"{0}\" names no kind of key.", type->get<std::string>()));
        // Checked before any member is read, as the members are laid out for this version.
        KeyValueJson::CheckVersion(json, Key::Version);
        std::string name;
        JsonRecord::Get(json, "Name", name);
        made->SetName(name);
        JsonRecord::Get(json, "Description", made->Description);
        made->ReadMembers(json);
        key = std::move(made);
        return {};
    }
    catch (const JsonError& error)
    {
        // A JsonError thrown by the version check or a member read becomes a failed result
        // carrying its message; unrelated exception types still reach the caller.
        return JsonResult::Fail(error.what());
    }
}

} // namespace km

#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/math/Color32.h"
#include "utility/Tuple.h"

#include <optional>

namespace km::KeyValueJson {

using Json = JsonText::Json;

// The JSON forms of the settings' values: a pair {"First", "Second"} (null
// for no pair), a colour {"r", "g", "b", "a"} of bytes.
template <typename T>
Json PairToJson(const std::optional<Tuple<T, T>>& pair)
{
    if (!pair)
        return Json(nullptr);
    return Json{{"First", JsonRecord::ToJson(pair->First)}, {"Second", JsonRecord::ToJson(pair->Second)}};
}

template <typename T>
void PairFromJson(const Json& json, const char* member, std::optional<Tuple<T, T>>& pair)
{
    const auto it = json.find(member);
    if (it == json.end() || it->is_null())
        return;
    if (!it->is_object())
        throw JsonRecord::MemberError(member, "is not an object with \"First\" and \"Second\".");
    Tuple<T, T> value;
    JsonRecord::Get(*it, "First", value.First);
    JsonRecord::Get(*it, "Second", value.Second);
    pair = value;
}

inline Json ColorToJson(const Color32& color)
{
    return Json{{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}};
}

inline void ColorFromJson(const Json& json, const char* member, Color32& color)
{
    const auto it = json.find(member);
    if (it == json.end() || it->is_null())
        return;
    if (!it->is_object())
        throw JsonRecord::MemberError(member, "is not an object with \"r\", \"g\", \"b\" and \"a\".");
    JsonRecord::Get(*it, "r", color.r);
    JsonRecord::Get(*it, "g", color.g);
    JsonRecord::Get(*it, "b", color.b);
    JsonRecord::Get(*it, "a", color.a);
}

// Throws a member error on "$version" other than `version` (absent is fine).
inline void CheckVersion(const Json& json, const char* version)
{
    const auto it = json.find("$version");
    if (it == json.end())
        return;
    if (!it->is_string() || it->get_ref<const std::string&>() != version)
        throw JsonRecord::MemberError("$version", std::string("is not \"") + version + "\".");
}

} // namespace km::KeyValueJson

#pragma once

#include "engine/json/JsonText.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace km {

// The name of one value of an enumeration, for its JSON text.
template <typename E>
struct JsonEnumName
{
    E value;
    const char* name;
};

// The rules of the records the game stores as JSON. A record type T takes
// part by declaring, in its own namespace,
//     void WriteJson(JsonText::Json& json, const T& record);  // members in order
//     void ReadJson(const JsonText::Json& json, T& record);   // JsonRecord::Get per member
// and an enumeration E by declaring
//     std::span<const JsonEnumName<E>> JsonEnumNames(E);
// Enumerations are written by name and read by name or number (an unknown
// name is an error); vectors are {x, y, z}, rotations {x, y, z, w}; maps
// with text keys are objects, other maps arrays of {"Key", "Value"}; none is
// null. A member missing from the text keeps the field's value and unknown
// members are ignored; a member that does not fit throws JsonError naming
// the member by its path ("playerData.playerEntity.level").
namespace JsonRecord {

using Json = JsonText::Json;

// A fault in one member: `path` grows as the error leaves nested records.
class MemberError : public JsonError
{
public:
    MemberError(std::string memberPath, std::string problemText)
        : JsonError(Message(memberPath, problemText)), path(std::move(memberPath)), problem(std::move(problemText))
    {
    }
    static std::string Message(const std::string& path, const std::string& problem)
    {
        return path.empty() ? problem : "The member \"" + path + "\" " + problem;
    }
    std::string path;
    std::string problem;
};

// An object that starts with "$version".
inline Json Object(const char* version)
{
    Json json = Json::object();
    json["$version"] = version;
    return json;
}

template <typename T>
Json ToJson(const T& value);
template <typename T>
void FromJson(const Json& json, T& value);

namespace detail {

template <typename T>
struct IsVector : std::false_type
{
};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type
{
};
template <typename T>
struct IsOptional : std::false_type
{
};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type
{
};
template <typename T>
struct IsMap : std::false_type
{
};
template <typename K, typename V, typename C, typename A>
struct IsMap<std::map<K, V, C, A>> : std::true_type
{
};
template <typename K, typename V, typename H, typename E, typename A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type
{
};

[[noreturn]] inline void Fail(const std::string& problem) { throw MemberError("", problem); }

template <typename E>
const char* NameOf(E value)
{
    for (const auto& entry : JsonEnumNames(E{}))
        if (entry.value == value)
            return entry.name;
    return nullptr;
}

template <typename K>
std::string KeyText(const K& key)
{
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else if constexpr (std::is_enum_v<K>)
    {
        const char* name = NameOf(key);
        return name ? std::string(name) : std::to_string(static_cast<std::underlying_type_t<K>>(key));
    }
}

template <typename K>
constexpr bool TextKey = std::is_same_v<K, std::string> || std::is_enum_v<K>;

} // namespace detail

template <typename T>
Json ToJson(const T& value)
{
    using namespace detail;
    if constexpr (std::is_same_v<T, bool>)
        return Json(value);
    else if constexpr (std::is_enum_v<T>)
    {
        const char* name = NameOf(value);
        if (name)
            return Json(name);
        return Json(static_cast<std::underlying_type_t<T>>(value));
    }
    else if constexpr (std::is_integral_v<T>)
        return Json(value);
    else if constexpr (std::is_floating_point_v<T>)
        return Json(static_cast<double>(value));
    else if constexpr (std::is_same_v<T, std::string>)
        return Json(value);
    else if constexpr (std::is_same_v<T, Vector3>)
        return Json{{"x", static_cast<double>(value.x)},
                    {"y", static_cast<double>(value.y)},
                    {"z", static_cast<double>(value.z)}};
    else if constexpr (std::is_same_v<T, Quaternion>)
        return Json{{"x", static_cast<double>(value.x)},
                    {"y", static_cast<double>(value.y)},
                    {"z", static_cast<double>(value.z)},
                    {"w", static_cast<double>(value.w)}};
    else if constexpr (IsOptional<T>::value)
        return value ? ToJson(*value) : Json(nullptr);
    else if constexpr (IsVector<T>::value)
    {
        Json array = Json::array();
        for (const auto& element : value)
            array.push_back(ToJson(element));
        return array;
    }
    else if constexpr (IsMap<T>::value)
    {
        using K = typename T::key_type;
        if constexpr (TextKey<K>)
        {
            // The keys of a map are distinct, so each member goes at the end.
            Json object = Json::object();
            for (const auto& [key, item] : value)
                JsonText::AppendNewMember(object, KeyText(key), ToJson(item));
            return object;
        }
        else
        {
            Json array = Json::array();
            for (const auto& [key, item] : value)
                array.push_back(Json{{"Key", ToJson(key)}, {"Value", ToJson(item)}});
            return array;
        }
    }
    else if constexpr (requires(Json& json) { WriteJson(json, value); })
    {
        Json json = Json::object();
        WriteJson(json, value);
        return json;
    }
    else
    {
        // A record of a lower library with its own JSON form.
        return Json(value);
    }
}

// Adds member `name`.
template <typename T>
void Put(Json& json, const char* name, const T& value)
{
    json[name] = ToJson(value);
}

template <typename T>
void FromJson(const Json& json, T& value)
{
    using namespace detail;
    if constexpr (IsOptional<T>::value)
    {
        if (json.is_null())
        {
            value.reset();
            return;
        }
        typename T::value_type inner{};
        FromJson(json, inner);
        value = std::move(inner);
    }
    else if (json.is_null())
    {
        // None keeps the field as the record made it.
        return;
    }
    else if constexpr (std::is_same_v<T, bool>)
    {
        if (!json.is_boolean())
            Fail("is not true or false.");
        value = json.get<bool>();
    }
    else if constexpr (std::is_enum_v<T>)
    {
        if (json.is_string())
        {
            const std::string& text = json.get_ref<const std::string&>();
            for (const auto& entry : JsonEnumNames(T{}))
                if (text == entry.name)
                {
                    value = entry.value;
                    return;
                }
            Fail("has the unknown name \"" + text + "\".");
        }
        std::underlying_type_t<T> number{};
        FromJson(json, number);
        value = static_cast<T>(number);
    }
    else if constexpr (std::is_integral_v<T>)
    {
        if (json.is_number_unsigned())
        {
            const uint64_t v = json.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                Fail("is out of range.");
            value = static_cast<T>(v);
            return;
        }
        if (!json.is_number_integer())
            Fail("is not a whole number.");
        const int64_t v = json.get<int64_t>();
        const bool inRange = std::is_signed_v<T>
                                 ? v >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                                       v <= static_cast<int64_t>(std::numeric_limits<T>::max())
                                 : v >= 0;
        if (!inRange)
            Fail("is out of range.");
        value = static_cast<T>(v);
    }
    else if constexpr (std::is_floating_point_v<T>)
    {
        if (!json.is_number())
            Fail("is not a number.");
        value = static_cast<T>(json.get<double>());
    }
    else if constexpr (std::is_same_v<T, std::string>)
    {
        if (!json.is_string())
            Fail("is not a text.");
        value = json.get<std::string>();
    }
    else if constexpr (std::is_same_v<T, Vector3> || std::is_same_v<T, Quaternion>)
    {
        if (!json.is_object())
            Fail("is not an object.");
        auto axis = [&](const char* name, float& field) {
            const auto it = json.find(name);
            if (it == json.end())
                return;
            try
            {
                FromJson(*it, field);
            }
            catch (const MemberError& error)
            {
                throw MemberError(name, error.problem);
            }
        };
        axis("x", value.x);
        axis("y", value.y);
        axis("z", value.z);
        if constexpr (std::is_same_v<T, Quaternion>)
            axis("w", value.w);
    }
    else if constexpr (IsVector<T>::value)
    {
        if (!json.is_array())
            Fail("is not an array.");
        T result;
        result.reserve(json.size());
        size_t index = 0;
        for (const Json& element : json)
        {
            typename T::value_type item{};
            try
            {
                FromJson(element, item);
            }
            catch (const MemberError& error)
            {
                const std::string at = "[" + std::to_string(index) + "]";
                // A nested array's index follows without a dot: "[0][1].x".
                throw MemberError(error.path.empty()           ? at
                                  : error.path.front() == '[' ? at + error.path
                                                              : at + "." + error.path,
                                  error.problem);
            }
            result.push_back(std::move(item));
            ++index;
        }
        value = std::move(result);
    }
    else if constexpr (IsMap<T>::value)
    {
        using K = typename T::key_type;
        T result;
        if (json.is_object())
        {
            for (auto it = json.begin(); it != json.end(); ++it)
            {
                K key{};
                typename T::mapped_type item{};
                try
                {
                    if constexpr (std::is_same_v<K, std::string>)
                        key = it.key();
                    else
                        FromJson(Json(it.key()), key);
                    FromJson(it.value(), item);
                }
                catch (const MemberError& error)
                {
                    throw MemberError(error.path.empty() ? it.key() : it.key() + "." + error.path, error.problem);
                }
                result[std::move(key)] = std::move(item);
            }
        }
        else if (json.is_array())
        {
            for (const Json& pair : json)
            {
                if (!pair.is_object() || !pair.contains("Key"))
                    Fail("holds an entry without \"Key\".");
                K key{};
                typename T::mapped_type item{};
                FromJson(pair["Key"], key);
                const auto v = pair.find("Value");
                if (v != pair.end())
                    FromJson(*v, item);
                result[std::move(key)] = std::move(item);
            }
        }
        else
            Fail("is not a map.");
        value = std::move(result);
    }
    else if constexpr (requires { ReadJson(json, value); })
    {
        if (!json.is_object())
            Fail("is not an object.");
        ReadJson(json, value);
    }
    else
    {
        try
        {
            value = json.template get<T>();
        }
        catch (const MemberError&)
        {
            throw;
        }
        catch (const std::exception& error)
        {
            Fail(error.what());
        }
    }
}

// Reads member `name` into `field` when it is present; a fault names it.
template <typename T>
void Get(const Json& json, const char* name, T& field)
{
    const auto it = json.find(name);
    if (it == json.end())
        return;
    try
    {
        FromJson(*it, field);
    }
    catch (const MemberError& error)
    {
        const std::string path = error.path.empty() ? std::string(name)
                                 : error.path.front() == '[' ? name + error.path
                                                             : std::string(name) + "." + error.path;
        throw MemberError(path, error.problem);
    }
}

// The "$type" member of `json` when it is one of `allowed` (empty when
// absent); any other type is an error.
inline std::string TypeOf(const Json& json, std::span<const std::string_view> allowed)
{
    const auto it = json.find("$type");
    if (it == json.end())
        return {};
    if (!it->is_string())
        throw MemberError("$type", "is not a text.");
    const std::string& type = it->get_ref<const std::string&>();
    for (std::string_view name : allowed)
        if (type == name)
            return type;
    throw MemberError("$type", "names the type \"" + type + "\", which is not allowed here.");
}

// The top record of a text: parses it and reads a T; errors as above.
template <typename T>
T Parse(std::string_view text)
{
    const Json json = JsonText::Parse(text);
    T record{};
    FromJson(json, record);
    return record;
}

template <typename T>
std::string Write(const T& record, bool pretty = true)
{
    return JsonText::Write(ToJson(record), pretty);
}

} // namespace JsonRecord

} // namespace km

#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace km::JsonFields {

// Reads the rules' records from JSON objects: a member that is absent or
// null leaves its field as it was; a member of the wrong kind, or an integer
// outside its field's range, throws std::runtime_error naming the member.
// Enumerations are read and written as their numbers.

template <typename Json>
void RequireObject(const Json& json, const char* what)
{
    if (!json.is_object())
        throw std::runtime_error(std::string("Expected a JSON object for ") + what + ".");
}

template <typename T, typename Json>
T Value(const Json& value, const char* name)
{
    if constexpr (std::is_enum_v<T>)
        return static_cast<T>(Value<std::underlying_type_t<T>>(value, name));
    else if constexpr (std::is_same_v<T, bool>)
    {
        if (!value.is_boolean())
            throw std::runtime_error(std::string("The member \"") + name + "\" is not true or false.");
        return value.template get<bool>();
    }
    else if constexpr (std::is_integral_v<T>)
    {
        if (value.is_number_unsigned())
        {
            const uint64_t v = value.template get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                throw std::runtime_error(std::string("The member \"") + name + "\" is out of range.");
            return static_cast<T>(v);
        }
        if (!value.is_number_integer())
            throw std::runtime_error(std::string("The member \"") + name + "\" is not a whole number.");
        const int64_t v = value.template get<int64_t>();
        const bool inRange =
            std::is_signed_v<T>
                ? v >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                      v <= static_cast<int64_t>(std::numeric_limits<T>::max())
                : v >= 0 && static_cast<uint64_t>(v) <= static_cast<uint64_t>(std::numeric_limits<T>::max());
        if (!inRange)
            throw std::runtime_error(std::string("The member \"") + name + "\" is out of range.");
        return static_cast<T>(v);
    }
    else if constexpr (std::is_floating_point_v<T>)
    {
        if (!value.is_number())
            throw std::runtime_error(std::string("The member \"") + name + "\" is not a number.");
        return value.template get<T>();
    }
    else if constexpr (std::is_same_v<T, std::string>)
    {
        if (!value.is_string())
            throw std::runtime_error(std::string("The member \"") + name + "\" is not a text.");
        return value.template get<std::string>();
    }
    else
        return value.template get<T>();
}

// Reads a member's value into `field`: null leaves a plain field as it was
// and empties an optional one.
template <typename Json, typename T>
void ReadValue(const Json& value, const char* name, T& field)
{
    if (!value.is_null())
        field = Value<T>(value, name);
}

template <typename Json, typename T>
void ReadValue(const Json& value, const char* name, std::optional<T>& field)
{
    if (value.is_null())
        field.reset();
    else
        field = Value<T>(value, name);
}

// Reads member `name` into `field` when it is present.
template <typename Json, typename T>
void Read(const Json& json, const char* name, T& field)
{
    const auto it = json.find(name);
    if (it != json.end())
        ReadValue(*it, name, field);
}

// Reads the members of a record written in field order: `hint` is the
// member after the last one read, tried first before a search.
template <typename Json, typename T>
void ReadInOrder(const Json& json, typename Json::const_iterator& hint, const char* name, T& field)
{
    auto it = hint != json.end() && hint.key() == name ? hint : json.find(name);
    if (it == json.end())
        return;
    ReadValue(*it, name, field);
    hint = std::next(it);
}

// Writes a field as JSON (enumerations as numbers, none as null).
template <typename T>
nlohmann::ordered_json Write(const T& value)
{
    if constexpr (std::is_enum_v<T>)
        return static_cast<std::underlying_type_t<T>>(value);
    else
        return nlohmann::ordered_json(value);
}

template <typename T>
nlohmann::ordered_json Write(const std::optional<T>& value)
{
    return value ? Write(*value) : nlohmann::ordered_json(nullptr);
}

} // namespace km::JsonFields

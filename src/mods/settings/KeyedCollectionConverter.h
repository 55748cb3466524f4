#pragma once

#include "engine/json/JsonText.h"
#include "mods/settings/JsonResult.h"

#include <stdexcept>

namespace km {

// Writes a keyed collection T (of T2 items with T1 keys) as a JSON array of
// its items in order and reads it back. Each item goes through the item
// type's own writer and reader, found by argument-dependent look-up:
//     JsonResult SerializeItem(const T2& item, JsonText::Json& json);
//     JsonResult DeserializeItem(const JsonText::Json& json, T2& item);
// An item that fails is left out and makes the whole result a failure; two
// items of one key raise the collection's DuplicateKeyError.
template <typename T, typename T1, typename T2>
class KeyedCollectionConverter
{
public:
    using Json = JsonText::Json;

    static T CreateInstance() { return T{}; }

    static JsonResult TrySerialize(const T& instance, Json& serialized)
    {
        JsonResult result;
        Json array = Json::array();
        for (const T2& item : instance)
        {
            Json json;
            const JsonResult itemResult = SerializeItem(item, json);
            if (itemResult.Succeeded)
                array.push_back(std::move(json));
            result.Merge(itemResult);
        }
        serialized = std::move(array);
        return result;
    }

    // `instance` becomes a new collection whatever it held; a JSON value that
    // is no array raises JsonError.
    static JsonResult TryDeserialize(const Json& data, T& instance)
    {
        JsonResult result;
        T collection = CreateInstance();
        if (!data.is_array())
            throw JsonError("A keyed collection must be a JSON array.");
        for (const Json& element : data)
        {
            T2 item{};
            const JsonResult itemResult = DeserializeItem(element, item);
            if (itemResult.Succeeded)
                collection.Add(std::move(item));
            result.Merge(itemResult);
        }
        instance = std::move(collection);
        return result;
    }
};

} // namespace km

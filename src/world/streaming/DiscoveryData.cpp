/*
 * Converts the discovered locations and their buildings to JSON text and back. Writing nests the
 * two ToJson overloads, with Pair wrapping each entry. Reading sends the parsed map through
 * ForEachEntry to ReadLocation, which uses ForEachEntry again to hand its buildings to
 * ReadBuilding. The readers report bad data by throwing MalformedEntry, and the nearest
 * ForEachEntry catches it and logs through Skip: a bad building costs only itself, while a bad
 * location takes its buildings with it. Both directions must agree on member names and on
 * BuildingTypeName.
 */
#include "world/streaming/DiscoveryData.h"

#include "engine/Log.h"
#include "engine/json/JsonText.h"
#include "scene/towns/RMBLayout.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <limits>
#include <optional>
#include <stdexcept>

namespace km {

namespace {

using Json = nlohmann::ordered_json;

// A member that does not fit the schema; its entry is skipped.
struct MalformedEntry : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Writes an absent string as null, which ReadText turns back into none, so an empty string stays
// distinct from no string.
Json Text(const std::optional<std::string>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

// The values ReadBuilding tries when it looks up a type by name, since BuildingTypeName only goes
// from value to name. Each value that BuildingTypeName has a name for must be listed, or a type
// written by that name would make its entry malformed on reading.
constexpr int32_t NamedBuildingTypes[] = {-1, 0,  1,  2,  3,  4,   5,   6,   7,   8,   9,     10,    11,   12,
                                          13, 14, 15, 16, 17, 18,  19,  20,  21,  22,  23,    24,    116,  223,
                                          249, 250, 65533, 65534, 65535};

// A building type by its name; a value without one by its number.
Json BuildingTypeJson(KMLocation::BuildingTypes type)
{
    const std::string name = RMBLayout::BuildingTypeName(type);
    // A name of nothing but digits and minus signs counts as no name, and so does an empty one:
    // for "300" the integer goes into the file, not the text.
    if (name.find_first_not_of("-0123456789") == std::string::npos)
        return static_cast<int32_t>(type);
    return name;
}

// A map entry: {"Key": key, "Value": value}.
Json Pair(int32_t key, Json value)
{
    Json pair = Json::object();
    // ordered_json keeps the order of insertion, so "Key" is written before "Value".
    pair["Key"] = key;
    pair["Value"] = std::move(value);
    return pair;
}

Json ToJson(const DiscoveredBuilding& building)
{
    // The names must match those in ReadBuilding. Absent members keep their defaults there, so one
    // renamed only here would, in most cases, be lost without a warning.
    Json json = Json::object();
    json["buildingKey"] = building.buildingKey;
    json["displayName"] = building.displayName;
    json["oldDisplayName"] = building.oldDisplayName;
    json["isOverrideName"] = building.isOverrideName;
    json["factionID"] = building.factionID;
    json["quality"] = building.quality;
    json["buildingType"] = BuildingTypeJson(building.buildingType);
    json["lastLockpickAttempt"] = building.lastLockpickAttempt;
    json["customUserDisplayName"] = Text(building.customUserDisplayName);
    return json;
}

Json ToJson(const DiscoveredLocation& location)
{
    Json json = Json::object();
    json["mapID"] = location.mapID;
    json["mapPixelID"] = location.mapPixelID;
    json["regionName"] = location.regionName;
    json["locationName"] = location.locationName;
    if (location.discoveredBuildings)
    {
        Json buildings = Json::array();
        for (const auto& [key, building] : *location.discoveredBuildings)
            buildings.push_back(Pair(key, ToJson(building)));
        json["discoveredBuildings"] = std::move(buildings);
    }
    else
    {
        // Null means that the location has no building map at all; an empty map is written as an
        // empty array. ReadLocation keeps the two apart.
        json["discoveredBuildings"] = nullptr;
    }
    return json;
}

int32_t ParseKey(const std::string& key)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be checked too: "42"
    // gives 42, while "42x", " 42", "+42" and "2147483648" are all refused.
    if (key.empty() || error != std::errc() || end != key.data() + key.size())
        throw MalformedEntry(fmt::format("the key '{0}' is no 32-bit integer", key));
    return value;
}

// Members absent from an entry keep their defaults.
void ReadInt(const Json& json, const char* name, int32_t& target)
{
    const auto it = json.find(name);
    if (it == json.end())
        return;
    // The parser stores non-negative integers as unsigned. They are compared as uint64_t because a
    // huge one read as int64_t could wrap: 18446744073709551615 would become -1 and pass for a
    // valid number.
    if (it->is_number_unsigned() &&
        it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
    {
        target = static_cast<int32_t>(it->get<uint64_t>());
        return;
    }
    // is_number_integer is also true for unsigned numbers, so these are excluded here; 2147483648
    // fails the test above, skips this one and ends at the throw.
    if (it->is_number_integer() && !it->is_number_unsigned())
    {
        const int64_t value = it->get<int64_t>();
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
        {
            target = static_cast<int32_t>(value);
            return;
        }
    }
    // Fractions, strings and null end here too, even 5.0, as it is stored as a floating-point
    // number.
    throw MalformedEntry(fmt::format("'{0}' is no 32-bit integer", name));
}

void ReadBool(const Json& json, const char* name, bool& target)
{
    const auto it = json.find(name);
    if (it == json.end())
        return;
    // No conversion is tried: 0, 1, "true" and null all make the entry malformed.
    if (!it->is_boolean())
        throw MalformedEntry(fmt::format("'{0}' is no boolean", name));
    target = it->get<bool>();
}

// A string member, none for null or absent.
std::optional<std::string> ReadText(const Json& json, const char* name)
{
    const auto it = json.find(name);
    if (it == json.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw MalformedEntry(fmt::format("'{0}' is no string", name));
    const auto& text = it->get_ref<const std::string&>();
    // The limit counts bytes, not characters: 256 bytes pass, 257 do not, and a name in a
    // non-Latin script reaches it with fewer characters.
    if (text.size() > DiscoveryData::MaxStringLength)
        throw MalformedEntry(
            fmt::format("'{0}' is longer than {1} bytes", name, DiscoveryData::MaxStringLength));
    return text;
}

// Needed before the first lookup: find on a value that is no object reports the member as absent,
// so a number or a string would pass for an entry with nothing but defaults.
void RequireObject(const Json& json)
{
    if (!json.is_object())
        throw MalformedEntry("the entry is no JSON object");
}

DiscoveredBuilding ReadBuilding(int32_t key, const Json& json)
{
    RequireObject(json);
    DiscoveredBuilding building;
    ReadInt(json, "buildingKey", building.buildingKey);
    // Ties the entry to the key it is filed under. A missing buildingKey keeps its default and so
    // fails as well, unless the key happens to equal that default.
    if (building.buildingKey != key)
        throw MalformedEntry(fmt::format("its buildingKey {0} differs from its key", building.buildingKey));
    building.displayName = ReadText(json, "displayName").value_or(std::string());
    building.oldDisplayName = ReadText(json, "oldDisplayName").value_or(std::string());
    ReadBool(json, "isOverrideName", building.isOverrideName);
    ReadInt(json, "factionID", building.factionID);
    ReadInt(json, "quality", building.quality);
    if (const auto it = json.find("buildingType"); it != json.end() && it->is_string())
    {
        const std::string& name = it->get_ref<const std::string&>();
        bool known = false;
        // The loop runs on after a match, so if two listed values share a name, the later one in
        // the table is taken.
        for (int32_t value : NamedBuildingTypes)
            if (RMBLayout::BuildingTypeName(static_cast<KMLocation::BuildingTypes>(value)) == name)
            {
                building.buildingType = static_cast<KMLocation::BuildingTypes>(value);
                known = true;
            }
        if (!known)
            throw MalformedEntry(fmt::format("'buildingType' names no building type: '{0}'",
                                             name.substr(0, DiscoveryData::MaxStringLength)));
    }
    else
    {
        // Starts from the default, which ReadInt leaves alone when the member is absent. A number
        // is not checked against the named types, because BuildingTypeJson writes types without a
        // name this way.
        int32_t type = static_cast<int32_t>(building.buildingType);
        ReadInt(json, "buildingType", type);
        building.buildingType = static_cast<KMLocation::BuildingTypes>(type);
    }
    ReadInt(json, "lastLockpickAttempt", building.lastLockpickAttempt);
    building.customUserDisplayName = ReadText(json, "customUserDisplayName");
    return building;
}

// Calls `read(key, value)` for each entry of a map written as an array of
// {"Key", "Value"} pairs, or as an object keyed by the number's text (the
// form of older files); a malformed entry is skipped, said by `skip`.
template <typename Read, typename Skip>
void ForEachEntry(const Json& map, Read read, Skip skip)
{
    if (map.is_object())
    {
        for (const auto& [key, value] : map.items())
        {
            // The try block stands inside the loop so that one bad entry does not end the reading.
            // Only MalformedEntry is caught, so a reader has to check a value's JSON type before
            // it calls get.
            try
            {
                read(ParseKey(key), value);
            }
            catch (const MalformedEntry& e)
            {
                skip(key, e.what());
            }
        }
        return;
    }
    size_t index = 0;
    for (const Json& pair : map)
    {
        // Counts malformed entries too, so "#3" is the fourth element of the array as it stands in
        // the file.
        const std::string at = "#" + std::to_string(index++);
        try
        {
            // Both members must be known to exist before they are read below, since operator[] on
            // a const object has no defined result for a missing key.
            if (!pair.is_object() || !pair.contains("Key") || !pair.contains("Value"))
                throw MalformedEntry("the entry is no {\"Key\", \"Value\"} pair");
            const Json& key = pair["Key"];
            if (!key.is_number_integer() || key.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                key.get<int64_t>() > std::numeric_limits<int32_t>::max())
                throw MalformedEntry("its key is no 32-bit integer");
            read(key.get<int32_t>(), pair["Value"]);
        }
        catch (const MalformedEntry& e)
        {
            // Names the entry by its key as JSON text where it has one, else by its position: a
            // bare 5 as the first element is logged as "#0".
            skip(pair.is_object() && pair.contains("Key") ? pair["Key"].dump() : at, e.what());
        }
    }
}

void Skip(const char* what, const std::string& key, const std::string& reason)
{
    Log::Warning(fmt::format("{0}: skipped the malformed {1} entry '{2}': {3}.", DiscoveryData::Filename, what,
                             key.substr(0, DiscoveryData::MaxStringLength), reason));
}

DiscoveredLocation ReadLocation(int32_t key, const Json& json)
{
    RequireObject(json);
    DiscoveredLocation location;
    ReadInt(json, "mapID", location.mapID);
    ReadInt(json, "mapPixelID", location.mapPixelID);
    if (location.mapPixelID != key)
        throw MalformedEntry(fmt::format("its mapPixelID {0} differs from its key", location.mapPixelID));
    location.regionName = ReadText(json, "regionName").value_or(std::string());
    location.locationName = ReadText(json, "locationName").value_or(std::string());
    const auto buildings = json.find("discoveredBuildings");
    if (buildings == json.end() || buildings->is_null())
        return location;
    if (!buildings->is_object() && !buildings->is_array())
        throw MalformedEntry("'discoveredBuildings' is no map");
    // Created before the entries are read, so an empty map, or one whose entries are all skipped,
    // comes back as an empty map and not as none.
    location.discoveredBuildings.emplace();
    ForEachEntry(
        *buildings,
        [&](int32_t key, const Json& value) {
            // A repeated key keeps the last well-formed building: ReadBuilding throws before the
            // assignment, so a malformed repeat leaves the earlier one in place.
            location.discoveredBuildings->insert_or_assign(key, ReadBuilding(key, value));
        },
        [](const std::string& key, const char* reason) { Skip("building", key, reason); });
    return location;
}

} // namespace

std::string DiscoveryData::Serialize(const DiscoveryDictionary& data)
{
    Json json = Json::array();
    for (const auto& [key, location] : data)
        json.push_back(Pair(key, ToJson(location)));
    // A name that is no valid UTF-8 (typed on an odd keyboard) is written with
    // replacement characters rather than lost with the whole file.
    return JsonText::Write(json);
}

DiscoveryDictionary DiscoveryData::Deserialize(std::string_view text)
{
    DiscoveryDictionary data;
    Json json;
    try
    {
        json = JsonText::ParseValue<Json>(text);
    }
    catch (const Json::exception& e)
    {
        Log::Error(fmt::format("{0} could not be read and no discoveries were restored: {1}", Filename, e.what()));
        return data;
    }
    // Text such as 5 or null is valid JSON and gets past the parser, so the top level is checked
    // separately.
    if (!json.is_object() && !json.is_array())
    {
        Log::Error(fmt::format("{0} holds no map of locations; no discoveries were restored.", Filename));
        return data;
    }
    // The lambda's ReadLocation call finishes before the map is touched, so a location that fails
    // leaves no half-filled entry behind.
    ForEachEntry(
        json, [&](int32_t key, const Json& value) { data.insert_or_assign(key, ReadLocation(key, value)); },
        [](const std::string& key, const char* reason) { Skip("location", key, reason); });
    return data;
}

} // namespace km

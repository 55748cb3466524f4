/*
 * Converts a door record to and from JSON for both nlohmann object types, the ordered and the
 * plain one. The public overloads at the end forward to one Write and one Read template, which
 * build on small helpers for vectors, quaternions and matrices. The field names are written out
 * separately in Write and Read, so a renamed or added field has to change in both to survive a
 * round trip.
 */
#include "scene/doors/StaticDoor.h"

#include <fmt/format.h>

#include <initializer_list>
#include <utility>

namespace km {

namespace {

// An object of the named floats.
template <typename Json>
Json FloatsJson(std::initializer_list<std::pair<const char*, float>> members)
{
    Json json = Json::object();
    for (const auto& [name, value] : members)
        json[name] = value;
    return json;
}

template <typename Json>
Json VectorJson(const Vector3& v)
{
    return FloatsJson<Json>({{"x", v.x}, {"y", v.y}, {"z", v.z}});
}

template <typename Json>
Json QuaternionJson(const Quaternion& q)
{
    return FloatsJson<Json>({{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}});
}

template <typename Json>
Json MatrixJson(const Matrix4x4& m)
{
    // Starts as a null value; the first assignment by key turns it into an object.
    Json json;
    // Keys run m00, m01 … m33, row digit first. ReadMatrix builds the same names, so the two loops
    // must agree.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            json[fmt::format("m{0}{1}", row, column)] = m(row, column);
    return json;
}

// A missing or null member leaves the value as it was, which is how defaults survive. A member of
// an incompatible type, such as a string for a number, makes get throw nlohmann's type_error, and
// nothing here catches it.
template <typename Json, typename T>
void ReadField(const Json& json, const char* name, T& value)
{
    if (auto it = json.find(name); it != json.end() && !it->is_null())
        value = it->template get<T>();
}

// Reads the named members of the object `name` into the floats.
template <typename Json>
void ReadFloats(const Json& json, const char* name, std::initializer_list<std::pair<const char*, float*>> members)
{
    // Anything but an object under this name is skipped whole; inside an object each float is
    // optional, so {"y": 2} changes y alone.
    if (auto it = json.find(name); it != json.end() && it->is_object())
        for (const auto& [member, value] : members)
            ReadField(*it, member, *value);
}

template <typename Json>
void ReadVector(const Json& json, const char* name, Vector3& v)
{
    ReadFloats(json, name, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}});
}

template <typename Json>
void ReadQuaternion(const Json& json, const char* name, Quaternion& q)
{
    ReadFloats(json, name, {{"x", &q.x}, {"y", &q.y}, {"z", &q.z}, {"w", &q.w}});
}

template <typename Json>
void ReadMatrix(const Json& json, const char* name, Matrix4x4& m)
{
    // Cells that are absent keep their value: over the default identity, an object holding just
    // m03 = 5 becomes a translation of 5 along x.
    if (auto it = json.find(name); it != json.end() && it->is_object())
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                ReadField(*it, fmt::format("m{0}{1}", row, column).c_str(), m(row, column));
}

template <typename Json>
void Write(Json& json, const StaticDoor& door)
{
    // Drops whatever the caller's value held. With ordered_json the assignments below also fix the
    // order of the fields in the output.
    json = Json::object();
    json["buildingKey"] = door.buildingKey;
    json["ownerPosition"] = VectorJson<Json>(door.ownerPosition);
    json["ownerRotation"] = QuaternionJson<Json>(door.ownerRotation);
    json["buildingMatrix"] = MatrixJson<Json>(door.buildingMatrix);
    json["doorType"] = static_cast<int32_t>(door.doorType);
    json["blockIndex"] = door.blockIndex;
    json["recordIndex"] = door.recordIndex;
    json["doorIndex"] = door.doorIndex;
    json["centre"] = VectorJson<Json>(door.centre);
    json["size"] = VectorJson<Json>(door.size);
    json["normal"] = VectorJson<Json>(door.normal);
}

template <typename Json>
void Read(const Json& json, StaticDoor& door)
{
    // Resetting first means a reused door keeps nothing from its earlier contents, and input that
    // is not an object yields a default door.
    door = StaticDoor{};
    if (!json.is_object())
        return;
    ReadField(json, "buildingKey", door.buildingKey);
    ReadVector(json, "ownerPosition", door.ownerPosition);
    ReadQuaternion(json, "ownerRotation", door.ownerRotation);
    ReadMatrix(json, "buildingMatrix", door.buildingMatrix);
    // Read as a plain integer so that the range can be checked before the cast; −1, for example,
    // becomes None.
    int32_t type = 0;
    ReadField(json, "doorType", type);
    // A value outside the known kinds is no door.
    door.doorType = type >= 0 && type <= static_cast<int32_t>(DoorTypes::DungeonExit) ? static_cast<DoorTypes>(type)
                                                                                         : DoorTypes::None;
    ReadField(json, "blockIndex", door.blockIndex);
    ReadField(json, "recordIndex", door.recordIndex);
    ReadField(json, "doorIndex", door.doorIndex);
    ReadVector(json, "centre", door.centre);
    ReadVector(json, "size", door.size);
    ReadVector(json, "normal", door.normal);
}

} // namespace

// nlohmann finds these overloads by argument-dependent lookup, so they must stay in the namespace
// of StaticDoor.
void to_json(nlohmann::ordered_json& json, const StaticDoor& door) { Write(json, door); }
void from_json(const nlohmann::ordered_json& json, StaticDoor& door) { Read(json, door); }
void to_json(nlohmann::json& json, const StaticDoor& door) { Write(json, door); }
void from_json(const nlohmann::json& json, StaticDoor& door) { Read(json, door); }

} // namespace km

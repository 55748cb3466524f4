/*
 * Turns the saved climb into JSON and back. Writing puts out every member; reading starts from a
 * default record and takes over only members of the right type, so a damaged or partial save never
 * throws for a wrong type here.
 */
#include "player/climbing/AdvancedClimbingData.h"

#include <type_traits>

namespace km {

namespace {

using Json = nlohmann::ordered_json;

Json VectorJson(const Vector3& v) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

template <typename T>
void ReadField(const Json& json, const char* name, T& value)
{
    // A member of another type (or null, as a non-finite number is written)
    // keeps the default.
    const auto it = json.find(name);
    if (it == json.end())
        return;
    // JSON keeps booleans and numbers apart, so a flag saved as 1 is ignored and stays false.
    if constexpr (std::is_same_v<T, bool>)
    {
        if (it->is_boolean())
            value = it->template get<bool>();
    }
    else if (it->is_number())
        value = it->template get<T>();
}

void ReadVector(const Json& json, const char* name, Vector3& v)
{
    // Each component is read on its own, so a missing "y" leaves x and z intact.
    if (auto it = json.find(name); it != json.end() && it->is_object())
    {
        ReadField(*it, "x", v.x);
        ReadField(*it, "y", v.y);
        ReadField(*it, "z", v.z);
    }
}

} // namespace

void to_json(Json& json, const AdvancedClimbingData_v1& data)
{
    json = Json{{"$version", "v1"},
                {"isClimbing", data.isClimbing},
                {"climbingStartTimer", data.climbingStartTimer},
                {"climbingContinueTimer", data.climbingContinueTimer},
                {"wallDirection", VectorJson(data.wallDirection)},
                {"myLedgeDirection", VectorJson(data.myLedgeDirection)}};
}

void from_json(const Json& json, AdvancedClimbingData_v1& data)
{
    // Clears whatever a reused record held; anything but an object then yields "not climbing".
    data = AdvancedClimbingData_v1{};
    if (!json.is_object())
        return;
    ReadField(json, "isClimbing", data.isClimbing);
    ReadField(json, "climbingStartTimer", data.climbingStartTimer);
    ReadField(json, "climbingContinueTimer", data.climbingContinueTimer);
    ReadVector(json, "wallDirection", data.wallDirection);
    ReadVector(json, "myLedgeDirection", data.myLedgeDirection);
}

} // namespace km

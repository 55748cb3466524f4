#pragma once

#include <nlohmann/json.hpp>

namespace km {

// Leaves out the members that are null once an object has been written (the
// manifests the mod tools write): in an object every null member goes and
// every object or array member is processed; in an array whose first element
// is an object or an array every element is processed (arrays of plain
// values and null elements stay).
struct IgnoreNullProcessor
{
    // Throws std::invalid_argument ("data is not a dictionary") when the
    // written data is no JSON object.
    static void RemoveNullMembers(nlohmann::ordered_json& json);
};

} // namespace km

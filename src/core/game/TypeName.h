#pragma once

#include <string>
#include <typeinfo>

namespace km {

// The readable name of a type for messages, without its namespaces or
// outer classes: "PlayerGPS" for km::PlayerGPS.
std::string TypeName(const std::type_info& type);

} // namespace km

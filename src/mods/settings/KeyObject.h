#pragma once

#include "engine/math/Color32.h"
#include "utility/Tuple.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace km {

using IntPair = Tuple<int32_t, int32_t>;
using FloatPair = Tuple<float, float>;

// The value of a setting as a general object, one alternative per value type.
using KeyObject = std::variant<bool, int32_t, float, std::optional<std::string>, std::optional<IntPair>,
                               std::optional<FloatPair>, Color32>;

} // namespace km

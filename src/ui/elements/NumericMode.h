#pragma once

#include <cstdint>

namespace km {

// What a numeric text box accepts besides the digits 0 to 9.
enum class NumericMode : int32_t
{
    Natural = 0, // digits only
    Integer = 1, // and a leading minus sign
    Float = 2,   // and a leading minus sign and one decimal separator
};

} // namespace km

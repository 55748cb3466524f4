#pragma once

#include <cstdint>

namespace km {

// The eight kinds of mod setting.
enum class KeyType : int32_t
{
    Toggle = 0,
    MultipleChoice = 1,
    SliderInt = 2,
    SliderFloat = 3,
    TupleInt = 4,
    TupleFloat = 5,
    Text = 6,
    Color = 7,
};

} // namespace km

#pragma once

namespace km {

// Whether a physics query reports trigger colliders.
enum class Triggers
{
    Ignore,
    Hit,
};

} // namespace km

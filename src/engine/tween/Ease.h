#pragma once

namespace km {

// How a tween moves between its start and its end.
enum class Ease
{
    // At an even pace.
    Linear,
    // Slow at both ends: (1 - cos(pi t)) / 2.
    InOutSine,
};

// The eased share of the way at time share t in [0, 1].
float Eased(Ease ease, float t);

} // namespace km

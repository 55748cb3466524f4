#pragma once

#include <cstdint>

namespace km {

// How the 3D map draws its copy: cut above the slice, as wires, see-through,
// or see-through with nothing cut.
enum class AutomapRenderMode : int32_t
{
    Cutout = 0,
    Wireframe = 1,
    Transparent = 2,
    Solid = 3,
};

} // namespace km

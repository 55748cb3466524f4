#pragma once

namespace km {

// The orientations a handheld screen may turn to (desktop screens do not turn).
enum class ScreenOrientation
{
    Any,
    Portrait,
    Landscape,
};

} // namespace km

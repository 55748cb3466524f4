#pragma once

namespace km {

class SceneObject;

// The rain and the snow that fall around the player: particle systems on
// objects of their own under the player, born in a 30 × 30 box 9 units
// above it and left where they fall, drawn from a soft white dot. Near the
// camera a drop or a flake stays small: its larger side never covers more
// than the part of the view's height below. The player's weather switches
// them on and off. Main thread only.
struct Precipitation
{
    static constexpr float RainMaxScreenSize = 0.09f;
    static constexpr float SnowMaxScreenSize = 0.012f;

    // "RainParticles": thin fast streaks, 900 a second.
    static SceneObject* BuildRain(SceneObject& player);
    // "SnowParticles": slow drifting flakes, 400 a second.
    static SceneObject* BuildSnow(SceneObject& player);
};

} // namespace km

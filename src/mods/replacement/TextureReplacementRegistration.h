#pragma once

namespace km {

// Registers the loose-file and mod replacement of textures, sprites, models
// and flats with the readers and the scene builders.
struct TextureReplacementRegistration
{
    static void RegisterWithGame();
    static void ResetStatics();
};

} // namespace km

#pragma once

#include "DemoCanvas.h"
#include "DemoFace.h"

#include <cstdint>

namespace km::demo {

// A person standing still for a billboard, facing the viewer: a DemoFace
// head over a body in the clothes of their calling, on a clear (index 0)
// background, ringed in the face's outline colour. A grown person fills
// 48 x 80 pixels (2.0 high in the world, as tall as the people-sized
// enemies); a child stands 52 pixels high on the same canvas. Colours are
// demo palette indices.
struct DemoFigure
{
    static constexpr int Width = 48;
    static constexpr int Height = 80;

    enum class Clothes
    {
        Tunic,  // a coat to the hips over hose and boots
        Robe,   // to the feet, straight
        Gown,   // to the feet, flaring from the waist
        Armour, // brass plate under a tabard of the coat's colour
        Apron,  // a tunic with an apron of the trim's colour
    };
    enum class Headgear
    {
        Bare,
        Hood,    // pointed, round the face, falling to the shoulders
        Cap,     // a flat cap with a brim
        Helmet,  // a brass dome with a nose guard
        Crown,   // a gold band with three points and a jewel
        Circlet, // a thin gold band across the brow
    };
    enum class Held
    {
        Nothing,
        Staff,   // a tall wooden staff in the right hand
        Lantern, // a lit lantern hanging from the right hand
        Book,    // a book held before the chest
    };

    DemoFace face;
    Clothes clothes = Clothes::Tunic;
    Headgear headgear = Headgear::Bare;
    Held held = Held::Nothing;
    uint8_t coat = 0;  // the main garment
    uint8_t trim = 0;  // belt, hem, necklace, sash, apron
    uint8_t hose = 0;  // legs (and the boots' tops)
    uint8_t hat = 0;   // hood or cap (0: the coat's colour), helmet (0: brass)
    uint8_t cloak = 0; // a cloak behind the shoulders; 0 for none
    bool chain = false; // a necklace of the trim's colour
    bool sash = false;  // a band of the trim's colour from shoulder to hip
    bool child = false;
    // -1: both arms hang down; 0 to 8: the right forearm lies across the
    // body at the waist, reaching that many pixels out (an innkeeper wiping
    // the counter).
    int reach = -1;
    // Walking: 1 lifts the left foot and swings the right hand forward, -1
    // the other way round; 0 stands on both feet.
    int stride = 0;
    // Seen from behind: the back of the head (all hair) and no face.
    bool back = false;

    DemoCanvas Draw() const;
};

} // namespace km::demo

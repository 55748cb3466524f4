#pragma once

#include "DemoCanvas.h"

#include <cstdint>

namespace km::demo {

// One face of the demo's heads and portraits: the kind of head, its
// colours and the cut of its hair. `Draw` paints the head (hair, ears,
// eyes with brows, nose, mouth, a beard) into an ellipse and rings the
// whole shape in a dark outline; `DrawBust` adds the neck and shoulders on
// a backdrop, as the talk's portraits show a person. Colours are demo
// palette indices; index 0 stays clear.
struct DemoFace
{
    enum class Kind
    {
        Human,
        Elf,    // pointed ears
        Felkar, // fur, ears on top, a muzzle
        Sauren, // scales, a crest, slit eyes
        Wolf,
        Boar,
    };
    enum class Hair
    {
        Short,
        Fringe,
        Parted,
        Long,
        Bun,
        Receding,
        Mane,
        Crest,
    };

    Kind kind = Kind::Human;
    Hair hair = Hair::Short;
    bool female = false; // lashes and fuller lips
    bool beard = false;
    bool fangs = false;
    bool child = false;
    uint8_t skin = 0;
    uint8_t shade = 0;  // nose, ears' hollows, a felkar's stripes, a sauren's scales
    uint8_t hairColour = 0;
    uint8_t iris = 0;
    uint8_t lips = 0;
    uint8_t outline = 0;
    int mouth = 0; // 0 straight, 1 smiling, 2 small

    // Face `index` (any number) of the race (0 to 7, the order of the head
    // files) and sex: the race sets the kind of head and its skins, hairs
    // and eyes, the index picks among them.
    static DemoFace OfRace(int race, bool female, int index);
    static DemoFace Child(bool girl, int index);
    // The race's face turned vampire: pale, red-eyed, fanged.
    static DemoFace Vampire(int race, bool female);
    static DemoFace Werewolf();
    static DemoFace Wereboar();

    // Paints the head centred on (cx, cy) with radii rx and ry.
    void Draw(DemoCanvas& canvas, int cx, int cy, int rx, int ry) const;
    // Paints a portrait filling the canvas: the head in its upper part, the
    // neck and the shoulders in `clothes`, and `backdrop` behind.
    void DrawBust(DemoCanvas& canvas, uint8_t clothes, uint8_t backdrop) const;
};

} // namespace km::demo

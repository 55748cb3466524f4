#pragma once

namespace km::fixtures {
class TextRscWriter;
}

namespace km::demo {

// One province of the demo map: the race ID painted into the hidden picker
// and the top-left corner of its 72 x 72 square.
struct DemoProvince
{
    int raceId;
    int x;
    int y;
};

// The eight provinces of "TMAP00I0.IMG" and "VESSARA2.IMG".
const DemoProvince* DemoProvinces();

// The texts of character creation in TEXT.RSC: the reflexes explanation
// (307), the backstories (4300 on, 4350 on) and the lines the biography
// answers choose (4400 on).
void AddCreationTexts(fixtures::TextRscWriter& text);

} // namespace km::demo

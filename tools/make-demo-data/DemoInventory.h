#pragma once

namespace km::fixtures {
class TextRscWriter;
}

namespace km::demo {

// The texts the inventory shows in TEXT.RSC: no spells (12), the gold
// prompt (25), a broken item (29), a map read (499), an enchanted item's
// powers (1016) and forbidden equipment (1068).
void AddInventoryTexts(fixtures::TextRscWriter& text);

} // namespace km::demo

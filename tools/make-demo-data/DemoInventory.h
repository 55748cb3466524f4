#pragma once

#include "fixtures/images/TextureFileWriter.h"

#include <vector>

namespace km::fixtures {
class TextRscWriter;
}

namespace km::demo {

// The texts the inventory shows in TEXT.RSC: no spells (12), the gold
// prompt (25), a broken item (29), a map read (499), an enchanted item's
// powers (1016) and forbidden equipment (1068).
void AddInventoryTexts(fixtures::TextRscWriter& text);

// The archive of the inventory's animations and their first record.
constexpr int InventoryAnimationArchive = 434;
constexpr int FirstInventoryAnimationRecord = 5;
constexpr int InventoryAnimationFrames = 4;

// Records 5 and 6 of that archive: the sparkle over an enchanted item and
// the glint behind a shop shelf's items, several frames each, clear but for
// a few moving dots.
std::vector<fixtures::TextureRecordLayout> InventoryAnimations();

} // namespace km::demo

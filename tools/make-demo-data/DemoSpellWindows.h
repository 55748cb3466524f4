#pragma once

namespace km::fixtures {
class TextRscWriter;
}

namespace km::demo {

// The spell maker's classic texts in TEXT.RSC: too little gold (1702), no
// spellbook (1703), no name (1704), inscribed (1705), slots full (1707),
// edit or delete (1708); the effects' spellbook (1200-1309) and spell maker
// (1500-1609) descriptions.
void AddSpellWindowTexts(fixtures::TextRscWriter& text);

} // namespace km::demo

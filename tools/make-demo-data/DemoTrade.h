#pragma once

namespace km::fixtures {
class TextRscWriter;
}

namespace km::demo {

// The texts the shops and the character sheet show in TEXT.RSC: no guild
// (19), the six deal offers (260 to 265) and too little gold (454).
void AddTradeTexts(fixtures::TextRscWriter& text);

} // namespace km::demo
